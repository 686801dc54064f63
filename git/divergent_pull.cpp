/*
 * Recognises git's refusal to choose between merge and rebase, and builds the pull again as a
 * merge.
 */
#include "git/divergent_pull.h"

namespace ferrovane {

bool IsDivergentPull(std::string_view errors) {
  return errors.find("Need to specify how to reconcile divergent branches") != std::string_view::npos;
}

GitCommand MergingPullCommand(const std::string& remote, const std::string& branch) {
  // Starting from PullCommand keeps its other fields; only the arguments change.
  GitCommand command = PullCommand(remote, branch);
  command.Args = RemoteBranchArgs(std::string(kNamesAsWritten) + " pull --no-rebase", remote, branch);
  return command;
}

}  // namespace ferrovane
