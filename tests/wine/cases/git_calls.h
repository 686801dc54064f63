// The git calls of a run of Ferrovane.exe as the operations made them: the start-up check of git
// ("--version") runs beside the first of them, and either may reach git first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/driver/git_world.h"

namespace ferrovane::wine {

inline bool IsTheCheck(const GitCall& call) { return call.args == std::vector<std::string>{"--version"}; }

// Every call logged, the check left out; the check must be among them exactly once, and among
// the first `startedWith` + 1 (it is started beside the runs that come first: one for an
// operation, the opening's for a window).
inline std::vector<GitCall> OperationCalls(std::ptrdiff_t startedWith = 1) {
  std::vector<GitCall> calls = ReadGitCalls();
  const auto check = std::find_if(calls.begin(), calls.end(), IsTheCheck);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), IsTheCheck), 1) << "one check of git";
  if (check == calls.end()) return calls;
  EXPECT_LE(check - calls.begin(), startedWith) << "the check runs beside the first git runs";
  calls.erase(check);
  return calls;
}

// The calls without the runs of a diff view, which are read-only and take no lock (their first
// argument says so).
inline std::vector<GitCall> WithoutViewRuns(std::vector<GitCall> calls) {
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](const GitCall& call) {
                               return call.args.size() > 1 && call.args[0] == "--no-pager" &&
                                      call.args[1] == "--no-optional-locks";
                             }),
              calls.end());
  return calls;
}

}  // namespace ferrovane::wine
