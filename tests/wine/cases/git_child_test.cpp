// What git gets from RunGit besides its arguments: an empty standard input, none of our other
// handles, and the arguments themselves as the C run-time library of git.exe splits them.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "git/git_commands.h"
#include "git/git_runner.h"
#include "platform/handle_win.h"
#include "tests/support/hostile_messages.h"
#include "base/argument_quoting.h"
#include "base/argument_splitting.h"
#include "tests/wine/driver/driver.h"
#include "tests/wine/driver/win_error.h"

namespace ferrovane::wine {
namespace {

using platform::Handle;

// A git that waits on what we hold is given this long before the test lets it go and fails.
constexpr DWORD kGiveUpMs = 20000;

std::string ShellAlias(const std::string& command) { return "-c \"alias.x=!" + command + "\" x"; }

struct Pipe {
  Handle read;
  Handle write;
};

// A pipe of which one end is inheritable, as the pipes a program such as the IDE hands the
// tools it starts.
Pipe InheritablePipe(bool readEndInheritable) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  Pipe p;
  if (!CreatePipe(p.read.Put(), p.write.Put(), &sa, 0)) ThrowLastError("CreatePipe");
  SetHandleInformation(readEndInheritable ? p.write.Get() : p.read.Get(), HANDLE_FLAG_INHERIT, 0);
  return p;
}

// While it lives, our standard input is the given handle.
class StandardInput {
 public:
  explicit StandardInput(HANDLE in) : saved_(GetStdHandle(STD_INPUT_HANDLE)) { SetStdHandle(STD_INPUT_HANDLE, in); }
  ~StandardInput() { SetStdHandle(STD_INPUT_HANDLE, saved_); }
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;

 private:
  HANDLE saved_;
};

TEST(GitChild, ReadingItsStandardInputGivesEndOfFileAtOnce) {
  // Our standard input is a pipe that nobody ends: a git reading ours would wait on it.
  Pipe stdinPipe = InheritablePipe(true);
  StandardInput swap(stdinPipe.read.Get());
  Handle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread rescue([&] {
    if (WaitForSingleObject(done.Get(), kGiveUpMs) == WAIT_OBJECT_0) return;
    const char text[] = "git waited on our standard input\n";
    DWORD written = 0;
    WriteFile(stdinPipe.write.Get(), text, sizeof text - 1, &written, nullptr);
    stdinPipe.write.Reset();
  });

  ferrovane::GitCall call;
  call.Command.Args = ShellAlias("cat; echo end of input");
  RunGit(call);
  SetEvent(done.Get());
  rescue.join();
  EXPECT_EQ(call.ExitCode, 0) << call.Errors;
  EXPECT_EQ(call.Output, "end of input\n");
  EXPECT_EQ(call.Errors, "");
}

TEST(GitChild, NoInheritableHandleOfOursReachesGit) {
  TempDir dir;
  ClearGitCalls();
  // git holds what it inherited until it ends; this one waits for the file "go" to end.
  Pipe held = InheritablePipe(false);
  ferrovane::GitCall call;
  call.Command.Args = ShellAlias("while [ ! -e go ]; do sleep 0.05; done");
  call.WorkDir = dir.Path();
  std::thread run([&] { RunGit(call); });

  for (int i = 0; i < 1000 && ReadGitCalls().empty(); ++i) Sleep(10);
  const bool gitRan = !ReadGitCalls().empty();
  // With our write end closed, the pipe breaks at once unless git holds a copy.
  held.write.Reset();
  bool broken = false;
  for (DWORD waited = 0; gitRan && !broken && waited < kGiveUpMs; waited += 10) {
    DWORD available = 0;
    broken = !PeekNamedPipe(held.read.Get(), nullptr, 0, nullptr, &available, nullptr) &&
             GetLastError() == ERROR_BROKEN_PIPE;
    if (!broken) Sleep(10);
  }
  WriteFileBytes(dir / "go", "");
  run.join();
  ASSERT_TRUE(gitRan) << "git did not start";
  EXPECT_TRUE(broken) << "git held our pipe while it ran";
  EXPECT_EQ(call.ExitCode, 0) << call.Errors;
}

// The quoting oracle: git.exe splits its command line with its own C run-time library, not
// with the tests' splitter; the bridge logs the argv that library gives it.
TEST(GitChild, EveryHostileCommitMessageReachesGitAsOneArgument) {
  TempDir dir;
  ClearGitCalls();
  for (const char* message : testing::kHostileMessages) {
    ferrovane::GitCall call;
    call.Command.Args = std::string(kNamesAsWritten) + " commit -m " + QuoteArgument(message);
    call.WorkDir = dir.Path();
    RunGit(call);
  }
  const std::vector<GitCall> calls = ReadGitCalls();
  ASSERT_EQ(calls.size(), std::size(testing::kHostileMessages));
  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string message = testing::kHostileMessages[i];
    EXPECT_EQ(calls[i].args, (std::vector<std::string>{"-c", "core.quotePath=false", "commit", "-m", message})) << calls[i];
    EXPECT_EQ(SplitArguments(calls[i].commandLine), calls[i].args)
        << "the tests' splitter differs from the run-time library: " << calls[i];
  }
}

// A commit's message on git's standard input: every hostile message, and one far beyond what a
// command line holds, reaches git byte for byte (verbatim: git's own clean-up left out here).
std::string MustRunGit(const std::string& workDir, const std::vector<std::string>& args) {
  const GitResult r = Git(workDir, args);
  EXPECT_EQ(r.exitCode, 0u) << r;
  return r.out;
}

TEST(GitChild, TheCommitMessageReachesGitOnStandardInputExactly) {
  TempDir dir;
  MustRunGit(dir.Path(), {"init", "-q", "-b", "main"});
  std::vector<std::string> messages(std::begin(testing::kHostileMessages), std::end(testing::kHostileMessages));
  std::string big = "sujet\n\n";
  while (big.size() < 70000) big += "corps de ligne é " + std::to_string(big.size()) + "\n";
  messages.push_back(big);
  for (const std::string& message : messages) {
    ferrovane::GitCall call;
    call.Command.Args = "-c user.name=T -c user.email=t@x commit -q --allow-empty --allow-empty-message --cleanup=verbatim -F -";
    call.Command.Input = message;
    call.WorkDir = dir.Path();
    ASSERT_EQ(RunGit(call), 0) << call.Errors;
    EXPECT_EQ(MustRunGit(dir.Path(), {"log", "-1", "--format=%B"}), message + "\n") << message.substr(0, 80);
  }
}

}  // namespace
}  // namespace ferrovane::wine
