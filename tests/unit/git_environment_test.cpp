#include "git/git_environment.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

using Entries = std::vector<std::string>;

constexpr char kExe[] = "C:\\Outils\\Ferrovane\\Ferrovane.exe";

// An empty parentWindow means that there is no window to name, and then no GCM_MODAL_PARENTHWND
// entry is expected.
GitEnvironmentSetting Ours(std::string parentWindow = {}) { return {kExe, std::move(parentWindow)}; }

// Everything we set, when nothing was inherited, in Windows' order.
Entries OursAlone(const std::string& parentWindow) {
  // Entries are appended already in sorted order, because the tests compare whole vectors; the
  // optional window entry therefore has to go in here, between FERROVANE_ASKPASS and GIT_ASKPASS.
  Entries e{"DISPLAY=needs-to-be-defined", "FERROVANE_ASKPASS=1"};
  if (!parentWindow.empty()) e.push_back("GCM_MODAL_PARENTHWND=" + parentWindow);
  for (const char* entry : {"GIT_ASKPASS=", "GIT_ASK_YESNO=", "GIT_EDITOR=:", "GIT_TERMINAL_PROMPT=0",
                            "SSH_ASKPASS=", "SSH_ASKPASS_REQUIRE=force"}) {
    std::string s = entry;
    // An entry ending in '=' is completed with the program's path; "GIT_EDITOR=:" ends in ':' and
    // stays as written.
    if (s.back() == '=') s += kExe;
    e.push_back(s);
  }
  return e;
}

TEST(GitEnvironment, SetsOursOverWhatWasInheritedAndSortsAsWindowsDoes) {
  const std::string exe = kExe;
  // Names match without regard to case, so git_terminal_prompt=1 gives way to
  // GIT_TERMINAL_PROMPT=0 in our spelling. Sorting is by upper-case letters: '_' comes after 'T',
  // which puts _X last and GIT_ASKPASS before GIT_ASK_YESNO. "=C:=C:\\work" has a name that itself
  // begins with '=' and must survive.
  EXPECT_EQ(GitEnvironment({"Path=C:\\bin", "=C:=C:\\work", "git_terminal_prompt=1", "TEMP=C:\\t", "_X=1", "A==",
                            "ssh_askpass_require=never", "Ferrovane_Askpass=0", "GIT_ASK_YESNO=C:\\other.exe"},
                           Ours()),
            (Entries{"=C:=C:\\work", "A==", "DISPLAY=needs-to-be-defined", "FERROVANE_ASKPASS=1", "GIT_ASKPASS=" + exe,
                     "GIT_ASK_YESNO=" + exe, "GIT_EDITOR=:", "GIT_TERMINAL_PROMPT=0", "Path=C:\\bin",
                     "SSH_ASKPASS=" + exe, "SSH_ASKPASS_REQUIRE=force", "TEMP=C:\\t", "_X=1"}));
  EXPECT_EQ(GitEnvironment({}, Ours()), OursAlone(""));
}

TEST(GitEnvironment, NamesOurOpenWindowForTheCredentialManagerAndNoOtherOne) {
  EXPECT_EQ(GitEnvironment({}, Ours("1234567")), OursAlone("1234567"));
  // An inherited window number is dropped even when we have none to put in its place.
  EXPECT_EQ(GitEnvironment({"GCM_MODAL_PARENTHWND=99"}, Ours()), OursAlone(""));
  EXPECT_EQ(GitEnvironment({"GCM_MODAL_PARENTHWND=99"}, Ours("65810")), OursAlone("65810"));
}

TEST(GitEnvironment, KeepsTheAskpassAndDisplayTheUserSet) {
  for (const char* own : {"SSH_ASKPASS=C:\\mine\\ask.exe", "git_askpass=C:\\mine\\ask.exe", "DISPLAY=:0",
                          "GIT_ASKPASS="}) {
    const Entries env = GitEnvironment({own}, Ours());
    EXPECT_NE(std::find(env.begin(), env.end(), own), env.end()) << own;
    EXPECT_EQ(env.size(), OursAlone("").size()) << own << ": theirs instead of ours, nothing added";
  }
}

// A rebase continued after its conflicts would open the user's editor, hidden or not: ours
// keeps git's message.
TEST(GitEnvironment, NamesNoEditorEvenWhereTheUserSetOne) {
  EXPECT_EQ(GitEnvironment({"GIT_EDITOR=notepad"}, Ours()), OursAlone(""));
}

TEST(GitEnvironment, RemovesWhatPointsGitAtAnotherRepositoryIndexOrConfiguration) {
  const Entries inherited{"GIT_DIR=C:\\a\\.git", "git_work_tree=C:\\a", "GIT_INDEX_FILE=C:\\i", "GIT_INDEX_VERSION=4",
                          "GIT_OBJECT_DIRECTORY=C:\\o", "GIT_ALTERNATE_OBJECT_DIRECTORIES=C:\\p",
                          "GIT_NAMESPACE=n", "GIT_DISCOVERY_ACROSS_FILESYSTEM=1",
                          "GIT_COMMON_DIR=C:\\c", "GIT_DEFAULT_HASH=sha256", "GIT_CONFIG=C:\\g",
                          "GIT_CONFIG_GLOBAL=C:\\g", "GIT_CONFIG_SYSTEM=C:\\s", "GIT_CONFIG_NOSYSTEM=1",
                          "GIT_CONFIG_COUNT=1", "GIT_ATTR_NOSYSTEM=1", "GIT_ATTR_SOURCE=HEAD",
                          "GIT_SHALLOW_FILE=C:\\s", "GIT_GRAFT_FILE=C:\\g"};
  EXPECT_EQ(GitEnvironment(inherited, Ours()), OursAlone(""));
  // GIT_DIRECTORY begins with GIT_DIR, so removal by prefix would lose it; both entries must
  // remain, hence the 2.
  EXPECT_EQ(GitEnvironment({"GIT_DIRECTORY=x", "GIT_AUTHOR_NAME=A"}, Ours()).size(), OursAlone("").size() + 2)
      << "only those names";
  // The user's protection against a repository planted above their folders stays.
  const Entries ceiling = GitEnvironment({"GIT_CEILING_DIRECTORIES=C:\\Work;D:\\"}, Ours());
  EXPECT_NE(std::find(ceiling.begin(), ceiling.end(), "GIT_CEILING_DIRECTORIES=C:\\Work;D:\\"), ceiling.end());
}

}  // namespace
}  // namespace ferrovane
