/*
 * Works out what the removal needs without touching a file: the new bytes of the tools file, the
 * toolbar actions to look for, and the French lines that report each result. The caller does the
 * reading and writing, then joins its lines with UninstallationText.
 */
#include "integration/uninstallation.h"

#include "integration/our_tools.h"

namespace ferrovane {

std::string ToolsRemovedLine(const std::string& file, size_t count) {
  return "- Outils retirés de : " + file + " (" + std::to_string(count) + ")";
}

std::string ButtonsRemovedLine(const std::string& file, size_t count) {
  return "- Boutons retirés de : " + file + " (" + std::to_string(count) + ")";
}

std::string ThemeChoiceResetLine(const std::string& file) {
  return std::string("- Thème de l’IDE remis à ") + kIdeDefaultTheme + " dans : " + file;
}

std::string ThemeRemovedLine(const std::string& file) { return "- Thème retiré : " + file; }

std::string UnreadableLine(const std::string& file) { return "- Lecture impossible : " + file; }

std::string UnwritableLine(const std::string& file) {
  return "- Écriture impossible : " + file + " (fichier en lecture seule, verrouillé ou disque plein)";
}

std::string NotToolsFileLine(const std::string& file) {
  return "- Fichier d’outils illisible : " + file + " (pas de groupe [ToolsInfo])";
}

std::string NotReEncodableLine(const std::string& file) {
  return "- Écriture impossible : " + file + " (son encodage ne se réécrit pas à l’identique)";
}

std::string NotRemovedLine(const std::string& file) {
  return "- Suppression impossible : " + file + " (fichier en lecture seule ou verrouillé)";
}

std::string UninstallationText(const std::vector<std::string>& lines) {
  if (lines.empty()) return kNothingInstalled;
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

ToolsRemovalPlan PlanToolsRemoval(std::string_view ideText, const NameFold& fold) {
  using Outcome = ToolsRemovalPlan::Outcome;
  ToolsRemovalPlan plan;
  if (IsUnreadableToolsText(ideText)) {
    plan.outcome = Outcome::Unreadable;
    return plan;
  }
  std::vector<Tool> kept;
  // The vector returned by ReadTools lives until the loop ends, so its tools can be moved out.
  for (Tool& tool : ReadTools(ideText)) {
    if (IsOurTool(tool, fold)) {
      ++plan.removed;
    } else {
      kept.push_back(std::move(tool));
    }
  }
  // The outcome is still Nothing here and bytes is empty, so the caller leaves the file as it is.
  if (plan.removed == 0) return plan;
  plan.outcome = Outcome::Ready;
  // When every tool was ours, this still writes a [ToolsInfo] group with ToolCount = 0, which
  // later reads accept as a tools file.
  plan.bytes = ToolsFileBytes(kept);
  return plan;
}

std::vector<std::string> OurToolActions() {
  std::vector<std::string> actions;
  // Tools without a picture are included too, though OurToolbarButtons makes no button for them.
  // The prefix must stay the same as there, since RemoveToolbarButtons compares actions exactly.
  for (const OurTool& tool : kOurTools) actions.push_back(std::string("Tool:") + tool.name);
  return actions;
}

}  // namespace ferrovane
