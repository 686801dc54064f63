// The nine tools of the companion tools file, by menu name and arguments, in the file's order:
// the native check of the file and the Wine suites of its import take this one table.
#pragma once

namespace ferrovane::testing {

struct CompanionTool {
  const char* name;
  const char* arguments;
};

inline constexpr CompanionTool kCompanionTools[] = {
    {"Ferrovane", "--project \"%FILE\""},
    {"Git - Valider tout", "--commit \"\" --ask-message --project \"%FILE\""},
    {"Git - Valider et pousser", "--commit \"\" --ask-message --push --project \"%FILE\""},
    {"Git - Pousser", "--push --project \"%FILE\""},
    {"Git - Tirer", "--pull --project \"%FILE\""},
    {"Git - Init", "--init --project \"%FILE\""},
    {"Git - Différences", "--diff --project \"%FILE\""},
    {"Git - Historique", "--history --project \"%FILE\""},
    {"Git - Branches", "--branches --project \"%FILE\""},
};

}  // namespace ferrovane::testing
