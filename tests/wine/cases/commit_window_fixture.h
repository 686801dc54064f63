// What the commit window's suites share: the tools' starts as the IDE makes them, the window's
// control numbers, the git calls of the operations (the diff view's read-only runs aside), and a
// fixture that opens the window.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

inline constexpr char kCommitTool[] = "Git - Valider tout";
inline constexpr char kPushTool[] = "Git - Valider et pousser";
inline const Args kStatus{"-c", "core.quotePath=false", "status", "--porcelain"};
inline const Args kTopLevel{"rev-parse", "--show-toplevel"};
inline const Args kAddAll{"-c", "core.quotePath=false", "add", "-A"};
inline const Args kUnmerged{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"};
inline const Args kCommit{"-c", "core.quotePath=false", "commit", "-F", "-"};

enum CommitNumber {
  Accept = 1,
  Refuse = 2,
  RepoLabel = 310,
  RepoText = 311,
  PushLine = 312,
  ChangesLabel = 313,
  ChangesList = 314,
  MessageLabel = 315,
  MessageField = 316,
  PushAnyway = 317,
  AllCheck = 318,
  ChoiceLine = 319,
  DiffKind = 320,
  DiffLines = 321,
};

// The IDE's start of that tool of the built tools file for an active source: %FILE becomes the
// source's path, the working folder is the source's, no project is open.
LaunchOptions ToolStart(const std::string& menuName, const std::string& source);

// The operations' git runs, the check and the view's runs left out: the opening's first two
// (the status and the lookup of the top level, which may reach git in either order) sorted. The
// push tool's opening has a third: the lookup of the branch its push takes, started beside them.
std::vector<Args> OperationArgs(std::ptrdiff_t opening = 2);
inline const Args kOpening[] = {std::min(kStatus, kTopLevel), std::max(kStatus, kTopLevel)};
inline const Args kCurrentBranch{"--no-pager", "symbolic-ref", "-q", "HEAD"};
// The push tool's opening, sorted, followed by what runs after it.
std::vector<Args> PushToolRuns(std::vector<Args> after = {});

std::string TopLevelOf(const std::string& folder);
Lines Subjects(const std::string& work);

class CommitWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }

  // The tool started for the source, and its window once it shows.
  HWND Open(const std::string& menuName, const std::string& source);
  HWND operator[](int number) const { return Control(window_, number); }
  // True once the focus is on that control of the window.
  bool FocusOn(int number) const {
    return WaitFor([&] { return FocusOf(window_) == (*this)[number]; });
  }
  const RunResult& Exit() { return session_->WaitForExit(); }
  // Ctrl+Enter in the control.
  void PressCtrlEnter(int number);

  StoredSettings settings_;  // origin and main
  std::optional<Session> session_;
  HWND window_ = nullptr;
};

}  // namespace ferrovane::wine
