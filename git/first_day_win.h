// The questions of a user's first day, asked when git refuses a run for want of them; each is
// asked in a window of our own (AskInWindow), and what is typed reaches git as one argument, in
// runs owned by the window the operation runs from (GitCall::OwnerWindow).
#pragma once

#include <string>

#include "git/git_runner.h"

namespace ferrovane {

// What became of the question.
enum class FirstDayAnswer {
  Done,       // the values are in git's configuration: the run may be made again
  Cancelled,  // Annuler: nothing written; the run's failure is shown as it stands
  Failed,     // refused or failed, and already told in a box under the title
};

// After a commit refused for want of an identity: asks for the name and e-mail address and
// records both in git's global configuration.
FirstDayAnswer AskForIdentity(const char* title, const std::string& folder, void* ownerWindow);

// After a push or pull refused for want of the remote (trimmed name): asks for its address and
// adds it to the repository. An address that begins with "-" is refused as a remote is.
FirstDayAnswer AskForRemote(const char* title, const std::string& folder, void* ownerWindow,
                            const std::string& remote);

// After a push or pull refused because the address of the configured remote (trimmed name) leads
// nowhere: the failure's box (its text as shown, from the run's failure) asks whether to change
// it (Non by default); Oui opens the remote window on the present address, whose answer replaces
// it under the rules of AskForRemote. Cancelled for Non and Annuler: the box told the failure.
FirstDayAnswer AskToChangeRemoteAddress(const char* title, const std::string& folder, void* ownerWindow,
                                        const std::string& remote, const std::string& failureText);

}  // namespace ferrovane
