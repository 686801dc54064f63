// What a stop leaves behind and says: only a lock of the run's own goes, where git keeps it; a
// stopped commit that git had recorded says so and pushes nothing; what git left running on
// purpose outlives the program, while a stop, or the program's own end during a run, ends all
// that git started. Slow steps are real hooks that sleep; what git leaves behind comes from a
// stand-in git.exe that starts a process of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/cases/slow_git.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using platform::FileHandle;
using platform::Handle;

const std::string kCommitRecordedBox =
    "Échec: \nOpération annulée après l’enregistrement du commit : le commit est fait, la suite n’a pas été faite.";

// What a stop's box adds when the lock may be another git's.
std::string LockKept(const std::string& lock) {
  return "\n\nLe verrou « " + lock + " » est resté : un autre programme git est en cours.";
}
const std::vector<std::string> kStoppedRunPathsCall = {"rev-parse", "--git-path", "index.lock", "--git-path",
                                                      "logs/HEAD"};

LaunchOptions Command(const std::string& switches, const std::string& folder) {
  LaunchOptions options;
  options.tail = " " + switches + " --repo \"" + folder + "\"";
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  return options;
}


bool Called(const std::vector<std::string>& args) {
  const std::vector<GitCall> calls = ReadGitCalls();
  return std::any_of(calls.begin(), calls.end(), [&](const GitCall& c) { return c.args == args; });
}

bool Pushed() {
  for (const GitCall& call : ReadGitCalls())
    if (std::find(call.args.begin(), call.args.end(), "push") != call.args.end()) return true;
  return false;
}

// Another program's lock, held open while the guard lives, as a git that writes the index holds
// its lock. It lets others read, write and even remove it: only an opening that shares nothing
// sees that it is held.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path)
      : file_(CreateFileW(platform::ToWide(path).c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  explicit operator bool() const { return static_cast<bool>(file_); }

 private:
  FileHandle file_;
};

class StoppedRun : public ::testing::Test {
 protected:
  // A commit that the remote does not have, so that a push runs the remote's pre-receive hook.
  StoppedRun() {
    repo_.Write("more.txt", "more\n");
    MustGit(repo_.Work(), {"add", "more.txt"});
    MustGit(repo_.Work(), {"commit", "-q", "-m", "second"});
    WriteFileBytes(JoinPath(GitFolder(), "info\\exclude"), "hook.pid\n");
  }
  std::string GitFolder() const { return JoinPath(repo_.Work(), ".git"); }
  std::string Lock() const { return JoinPath(GitFolder(), "index.lock"); }
  std::string WorkPidFile() const { return repo_ / "hook.pid"; }
  std::string Subject(const std::string& folder) const { return MustGit(folder, {"log", "-1", "--format=%s"}); }

  // Starts Ferrovane, waits for its progress window and for the hook that writes `pidFile`,
  // does `meanwhile`, presses "Annuler" and waits for the end.
  template <typename Meanwhile>
  RunResult StopDuringHook(const LaunchOptions& options, const char* title, const std::string& pidFile,
                           Meanwhile meanwhile) {
    Session session(options);
    HWND progress = session.WaitForWindow(kProgressWindowClass, title, kStepTimeout);
    EXPECT_NE(progress, nullptr) << "no progress window " << title;
    EXPECT_TRUE(WaitFor([&] { return HookPid(pidFile).has_value(); })) << "the hook did not start";
    meanwhile();
    if (progress) Click(Control(progress, kProgressCancelButton));
    return session.WaitForExit();
  }

  StoredSettings settings_;  // none: the push goes to origin main
  RepoWithRemote repo_;
};

TEST_F(StoppedRun, AnotherProgramsLockOutlivesAStoppedPush) {
  InstallHook(repo_.Remote(), "hooks", "pre-receive", Hook("exec sleep 60"));
  ClearGitCalls();
  const RunResult r =
      StopDuringHook(Command("--push", repo_.Work()), "Git push", JoinPath(repo_.Remote(), "hook.pid"),
                     [&] { WriteFileBytes(Lock(), "another git's\n"); });  // made while the push waits
  ExpectStopped(r, "Git push", kPushCancelledBox, IconKind::Error);
  ASSERT_TRUE(PathExists(Lock())) << "a push removed a lock it never takes";
  EXPECT_EQ(ReadFileBytes(Lock()), "another git's\n");
  EXPECT_FALSE(Called(kStoppedRunPathsCall)) << "a push has no lock to look for";
}

TEST_F(StoppedRun, ACommitStoppedInItsPostCommitHookIsMadeSaysSoAndPushesNothing) {
  InstallHook(repo_.Work(), ".git/hooks", "post-commit", Hook("exec sleep 60"));
  repo_.Write("change.txt", "change\n");
  ClearGitCalls();
  std::optional<HeldFile> another;
  const RunResult r = StopDuringHook(Command("--commit \"fait avant\" --push", repo_.Work()), "Git commit",
                                     WorkPidFile(), [&] { another.emplace(Lock()); });
  ASSERT_TRUE(another && *another) << "the test could not take the lock";
  ExpectStopped(r, "Git commit", (kCommitRecordedBox + LockKept(Lock())).c_str(), IconKind::Warning);
  EXPECT_FALSE(Pushed());
  EXPECT_EQ(Subject(repo_.Work()), "fait avant\n");
  another.reset();  // a removal asked while it was held would happen now
  EXPECT_TRUE(PathExists(Lock())) << "the lock another program held was removed";
  RemoveTree(Lock());
}

TEST_F(StoppedRun, ACommitStoppedBeforeItWasRecordedSaysItWasCancelled) {
  InstallHook(repo_.Work(), ".git/hooks", "pre-commit", Hook("exec sleep 60"));
  repo_.Write("change.txt", "change\n");
  ClearGitCalls();
  const RunResult r = StopDuringHook(Command("--commit \"pas fait\" --push", repo_.Work()), "Git commit",
                                     WorkPidFile(), [] {});
  ExpectStopped(r, "Git commit", kCancelledBox, IconKind::Warning);
  EXPECT_FALSE(Pushed());
  EXPECT_EQ(Subject(repo_.Work()), "second\n");
  EXPECT_TRUE(Called(kStoppedRunPathsCall));
}

TEST_F(StoppedRun, ALockOlderThanTheRunOutlivesAStoppedStatus) {
  // git status asks the file-system monitor, here a hook that takes its time.
  InstallHook(repo_.Work(), ".git/hooks", "slow-monitor", Hook("exec sleep 60"));
  MustGit(repo_.Work(), {"config", "core.fsmonitor", ".git/hooks/slow-monitor"});
  WriteFileBytes(Lock(), "");  // left by some git before the run
  ClearGitCalls();
  const RunResult r = StopDuringHook(Command("--status", repo_.Work()), "Git status", WorkPidFile(), [] {});
  ExpectStopped(r, "Git status", kCancelledBox, IconKind::Error);
  EXPECT_TRUE(PathExists(Lock())) << "a lock older than the run was removed";
  EXPECT_TRUE(Called(kStoppedRunPathsCall));
}

TEST_F(StoppedRun, AStoppedPullSaysThatPartOfItMayHaveArrived) {
  // The remote gets a commit from elsewhere; the pull brings it and stops in its post-merge hook.
  const std::string other = JoinPath(repo_.Root(), "other");
  MustGit(repo_.Work(), {"push", "-q", "origin", "main"});
  MustGit(repo_.Root(), {"clone", "-q", "remote.git", "other"});
  WriteFileBytes(JoinPath(other, "from-elsewhere.txt"), "x\n");
  MustGit(other, {"add", "from-elsewhere.txt"});
  MustGit(other, {"-c", "user.name=Autre", "-c", "user.email=autre@example.invalid", "commit", "-q", "-m", "ailleurs"});
  MustGit(other, {"push", "-q", "origin", "HEAD:main"});
  InstallHook(repo_.Work(), ".git/hooks", "post-merge", Hook("exec sleep 60"));
  ClearGitCalls();
  const RunResult r = StopDuringHook(Command("--pull", repo_.Work()), "Git pull", WorkPidFile(), [] {});
  ExpectStopped(r, "Git pull",
                "Échec: \nOpération annulée. Une partie des changements a pu être reçue ou appliquée avant l’arrêt.",
                IconKind::Error);
  EXPECT_TRUE(Called(kStoppedRunPathsCall)) << "a pull can leave the index's lock";
}

// git commit -a of a terminal closes its index.lock and keeps it while its editor is open (here a
// script that waits for the file "go"): a pull stopped meanwhile leaves it, says so, and the
// commit then goes through.
TEST_F(StoppedRun, AStoppedPullLeavesTheLockOfACommitWaitingInItsEditor) {
  const std::string other = JoinPath(repo_.Root(), "other");
  MustGit(repo_.Work(), {"push", "-q", "origin", "main"});
  MustGit(repo_.Root(), {"clone", "-q", "remote.git", "other"});
  WriteFileBytes(JoinPath(other, "from-elsewhere.txt"), "x\n");
  MustGit(other, {"add", "from-elsewhere.txt"});
  MustGit(other, {"-c", "user.name=Autre", "-c", "user.email=autre@example.invalid", "commit", "-q", "-m", "ailleurs"});
  MustGit(other, {"push", "-q", "origin", "HEAD:main"});
  InstallHook(repo_.Work(), ".git/hooks", "post-merge", Hook("exec sleep 60"));
  InstallHook(repo_.Work(), ".git/hooks", "waiting-editor",
              "#!/bin/sh\nwhile [ ! -e \"$(dirname \"$1\")/go\" ]; do sleep 0.05; done\n");
  std::optional<Child> terminal;
  const RunResult r = StopDuringHook(Command("--pull", repo_.Work()), "Git pull", WorkPidFile(), [&] {
    repo_.Write("more.txt", "changed in the terminal\n");
    terminal.emplace(ChildOptions{GitExe(), CommandTail({"commit", "-a", "-e", "-m", "depuis le terminal"}),
                                  repo_.Work(), {EnvChange::Set("GIT_EDITOR", ".git/hooks/waiting-editor")}});
    EXPECT_TRUE(WaitFor([&] { return PathExists(Lock()); })) << "the terminal's commit took no lock";
  });
  ExpectStopped(r, "Git pull",
                ("Échec: \nOpération annulée. Une partie des changements a pu être reçue ou appliquée avant l’arrêt." +
                 LockKept(Lock()))
                    .c_str(),
                IconKind::Error);
  EXPECT_TRUE(PathExists(Lock())) << "the terminal's lock was removed";
  WriteFileBytes(JoinPath(GitFolder(), "go"), "");
  ASSERT_TRUE(terminal->Wait(std::chrono::seconds(30)));
  EXPECT_EQ(terminal->ExitCode(), 0u) << terminal->TakeStderr();
  EXPECT_EQ(Subject(repo_.Work()), "depuis le terminal\n");
  EXPECT_FALSE(PathExists(Lock()));
}

// In a worktree the index and its lock are in the main repository's .git\worktrees\<name>.
TEST_F(StoppedRun, AStoppedCommitInAWorktreeRemovesItsOwnLockWhereGitKeepsIt) {
  MustGit(repo_.Work(), {"worktree", "add", "-q", "../wt"});
  const std::string worktree = JoinPath(repo_.Root(), "wt");
  const std::string lock = JoinPath(JoinPath(JoinPath(GitFolder(), "worktrees"), "wt"), "index.lock");
  InstallHook(repo_.Work(), ".git/hooks", "pre-commit",
              Hook(": >\"$(git rev-parse --git-path index.lock)\"; exec sleep 60"));
  WriteFileBytes(JoinPath(worktree, "change.txt"), "change\n");
  ClearGitCalls();
  const RunResult r =
      StopDuringHook(Command("--commit \"dans l'arbre\"", worktree), "Git commit", JoinPath(worktree, "hook.pid"),
                     [&] { EXPECT_TRUE(WaitFor([&] { return PathExists(lock); })) << "the hook made no lock"; });
  ExpectStopped(r, "Git commit", kCancelledBox, IconKind::Warning);
  EXPECT_FALSE(PathExists(lock));
  EXPECT_EQ(Subject(worktree), "second\n");
}

// From a subfolder the commit runs there, and git's hooks at the top level: the lock the stop
// leaves is where git says for that folder, and goes.
TEST_F(StoppedRun, AStoppedCommitInASubfolderRemovesItsOwnLock) {
  const std::string sub = repo_ / "src";
  CreateFolder(sub);
  InstallHook(repo_.Work(), ".git/hooks", "pre-commit",
              Hook(": >\"$(git rev-parse --git-path index.lock)\"; exec sleep 60"));
  WriteFileBytes(JoinPath(sub, "change.txt"), "change\n");
  ClearGitCalls();
  const RunResult r =
      StopDuringHook(Command("--commit \"dans le sous-dossier\"", sub), "Git commit", WorkPidFile(),
                     [&] { EXPECT_TRUE(WaitFor([&] { return PathExists(Lock()); })) << "the hook made no lock"; });
  ExpectStopped(r, "Git commit", kCancelledBox, IconKind::Warning);
  EXPECT_FALSE(PathExists(Lock()));
  EXPECT_EQ(Subject(repo_.Work()), "second\n");
  const std::vector<GitCall> calls = ReadGitCalls();
  const auto question = std::find_if(calls.begin(), calls.end(), [](const GitCall& c) { return c.args == kStoppedRunPathsCall; });
  ASSERT_NE(question, calls.end());
  EXPECT_TRUE(SamePath(question->folder, sub)) << *question << ": asked where the commit ran";
}

// The stand-in git in place of the bridge, and the processes it leaves, each found by the id it
// wrote and ended when the test ends (before the bridge is put back).
class LeavingGit {
 public:
  LeavingGit() : replaced_(JoinPath(DriverFolder(), "leaving_git.exe")) {
    for (const char* verb : kVerbs) DeleteFileW(platform::ToWide(PidFile(verb)).c_str());
  }
  ~LeavingGit() {
    for (const char* verb : kVerbs) {
      if (Handle left = Left(verb)) TerminateProcess(left.Get(), 1);
      DeleteFileW(platform::ToWide(PidFile(verb)).c_str());
    }
  }
  LeavingGit(const LeavingGit&) = delete;
  LeavingGit& operator=(const LeavingGit&) = delete;

  // The process that the run of that verb left, while it can be opened.
  static Handle Left(const char* verb) {
    if (!PathExists(PidFile(verb))) return Handle();
    const DWORD id = static_cast<DWORD>(std::stoul(ReadFileBytes(PidFile(verb))));
    return Handle(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id));
  }

 private:
  static constexpr const char* kVerbs[] = {"status", "push"};
  static std::string PidFile(const std::string& verb) {
    const std::string git = GitExe();
    return JoinPath(git.substr(0, git.find_last_of('\\')), "left-by-" + verb + ".pid");
  }
  GitReplacedBy replaced_;
};

// gpg-agent, the file-system monitor's daemon, a credential cache: started by git, they outlive it,
// and the program too, as after a git run from a console.
TEST(GitLeftovers, WhatGitLeftRunningOutlivesTheProgram) {
  LeavingGit git;
  TempDir dir;
  const RunResult r = RunFerrovane(Command("--status", dir.Path()));
  EXPECT_FALSE(r.timedOut) << r;
  EXPECT_TRUE(r.boxes.empty()) << r;
  const Handle left = LeavingGit::Left("status");
  ASSERT_TRUE(left) << "git left nothing running, or it ended with the program";
  EXPECT_EQ(WaitForSingleObject(left.Get(), 2000), static_cast<DWORD>(WAIT_TIMEOUT))
      << "what git left running ended with the program";
}

TEST(GitLeftovers, AStopOrTheProgramsEndDuringARunEndsAllThatGitStarted) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopped" : "the program ended from outside");
    StoredSettings none;
    LeavingGit git;
    TempDir dir;
    Session session(Command("--push", dir.Path()));
    ASSERT_TRUE(WaitFor([] { return static_cast<bool>(LeavingGit::Left("push")); })) << "git left nothing";
    const Handle left = LeavingGit::Left("push");
    if (stop) {
      HWND progress = session.WaitForWindow(kProgressWindowClass, "Git push", kStepTimeout);
      ASSERT_NE(progress, nullptr);
      Click(Control(progress, kProgressCancelButton));
      ExpectStopped(session.WaitForExit(), "Git push", kPushCancelledBox, IconKind::Error);
    } else {
      Handle program(OpenProcess(PROCESS_TERMINATE, FALSE, session.ProcessId()));
      ASSERT_TRUE(program);
      TerminateProcess(program.Get(), 1);
      session.WaitForExit();
    }
    EXPECT_EQ(WaitForSingleObject(left.Get(), 10000), WAIT_OBJECT_0) << "what git started outlived it";
    EXPECT_TRUE(WaitFor([] { return GitProcesses() == 0; })) << GitProcesses() << " git.exe left";
  }
}

}  // namespace
}  // namespace ferrovane::wine
