/*
 * Builds the run that asks git for HEAD's ref and cuts the branch name out of its answer, with a
 * stored name to fall back on.
 */
#include "git/current_branch.h"

#include <string_view>

#include "base/ascii_text.h"
#include "git/git_commands.h"

namespace ferrovane {

GitCommand CurrentBranchCommand(const std::string& title) { return {kCurrentBranchArgs, "symbolic-ref", title}; }

std::optional<std::string> CurrentBranchFrom(const GitCall& finished) {
  if (finished.ExitCode != 0 || finished.Cancelled) return std::nullopt;
  const std::string_view ref = Trim(std::string_view(finished.Output), kLineEnds, TrimEnds::End);
  constexpr std::string_view kBranches = "refs/heads/";
  // Only the prefix is cut, so "refs/heads/feature/x" gives "feature/x"; a ref shorter than the
  // prefix compares unequal.
  if (ref.substr(0, kBranches.size()) != kBranches) return std::nullopt;
  std::string name(ref.substr(kBranches.size()));
  if (!IsValidBranchName(name)) return std::nullopt;
  return name;
}

std::string BranchToUse(const GitCall& finished, const std::string& stored) {
  return CurrentBranchFrom(finished).value_or(stored);
}

}  // namespace ferrovane
