// The commit window: before a commit that the IDE's tools ask for with --ask-message, the
// repository, where the push after it goes, the changed files with a check box each and the
// change of the focused one, and a field for its message (several lines).
#pragma once

#include <optional>
#include <string>

#include "git/commit_entries.h"
#include "git/startup_check_win.h"
#include "ui/window_start.h"

namespace ferrovane {

// What the window is opened for.
struct CommitRequest {
  bool pushAfter = false;
  std::string remote;   // the push's remote and branch, as the command line and the settings give them
  std::string branch;
  std::string message;  // the field's first text (--commit's message)
};

// What the user chose.
struct CommitAnswer {
  enum class Choice {
    Nothing,   // Annuler, Esc, the close box; or no window: a stopped lookup, a failed status
    Commit,    // OK: the commit with the message (and the push after it, if asked)
    PushOnly,  // "Pousser quand même": nothing to commit, the push alone
  } choice = Choice::Nothing;
  std::string folder;   // the repository's top level
  std::string message;  // the field's text, its line ends LF; empty when it holds only blanks
  std::optional<ChosenFiles> chosen;  // the files chosen; nothing: every one (the whole commit)
};

// The window's opening starts its runs first (WindowStart, WindowRuns::StatusAndTopLevel): the
// status, then, beside the loading of the window libraries, the lookup of the top level for the
// window's repository line, and the check of git.
// Builds the window hidden while the runs go on, settles the check of git, then shows the window
// once the status is in, until the user chooses; it is closed when this returns. A status that
// fails shows its box and no window; a stopped check or lookup shows nothing.
CommitAnswer AskForCommit(WindowStart& start, StartupCheck& check, const CommitRequest& request);

}  // namespace ferrovane
