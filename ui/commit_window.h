// The commit window: before a commit that the IDE's tools ask for with --ask-message, the
// repository, where the push after it goes, what the commit will hold, and a field for its
// message.
#pragma once

#include <string>

#include "git/repo_resolution_win.h"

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
  std::string message;  // the field's text as it stands
};

// Finishes the lookup of the top level, runs the status while the window is built, then shows
// the window until the user chooses; it is closed when this returns. A status that fails shows
// its box and no window.
CommitAnswer AskForCommit(StartedTopLevel& topLevel, const CommitRequest& request);

}  // namespace ferrovane
