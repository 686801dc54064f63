// Push and pull against real servers on 127.0.0.1 (tests/wine/servers/servers.sh starts them):
// every question of git or ssh comes in our askpass window, run by the Linux git and ssh behind
// the bridge under this Wine, and is answered there by control number.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "platform/text_win.h"
#include "tests/wine/cases/askpass_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr auto kQuestionTimeout = std::chrono::seconds(30);
// Control numbers in the program's main window; they have to match the program's own.
constexpr int kRemoteField = 19;
constexpr int kPullButton = 25;

// What servers.sh wrote for the driver: addresses, folders and the secrets.
std::map<std::string, std::string> ReadServersConf() {
  const std::optional<std::string> conf = [] () -> std::optional<std::string> {
    char path[1024];
    const DWORD n = GetEnvironmentVariableA("FERROVANE_SERVERS", path, sizeof path);
    // The call returns the length without the final null on success, 0 for an unset or empty
    // variable, and the size needed when the buffer is too small. A path too long for the buffer
    // is therefore treated like a missing one.
    if (n == 0 || n >= sizeof path) return std::nullopt;
    return std::string(path, n);
  }();
  if (!conf) throw std::runtime_error("FERROVANE_SERVERS is not set: run under tests/wine/servers/servers.sh");
  std::map<std::string, std::string> values;
  const std::string text = ReadFileBytes(*conf);
  size_t start = 0;
  // One key=value per line, cut at the first '=', so "a=b=c" gives "a" the value "b=c". Lines
  // without '=' are skipped, a repeated key keeps its last value, and a last line without a
  // newline still counts.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
  return values;
}

// An unknown branch gives an empty string instead of a failure, so a before-and-after comparison
// also works on a server repository that has no main yet.
std::string Head(const std::string& repo, const std::string& branch = "main") {
  const GitResult r = Git(repo, {"rev-parse", "--verify", "-q", branch});
  return r.exitCode == 0 ? r.out : std::string();
}

// googletest builds a new fixture object for each test, so the work repository and remotes start
// fresh, but the server repositories and known_hosts outlive a test. Tests therefore compare a
// server's head with one read just before the push, not with a fixed value.
class Servers : public ::testing::Test {
 protected:
  void SetUp() override {
    MustGit(repo_.Work(), {"remote", "add", "origin", s_.at("ssh_url")});
    MustGit(repo_.Work(), {"remote", "add", "web", s_.at("http_url")});
  }
  // The name doubles as content and commit message. It must be new to the repository: writing the
  // same file again would leave nothing to commit, and MustGit would throw.
  void Commit(const std::string& name) {
    repo_.Write(name, name);
    MustGit(repo_.Work(), {"add", name});
    MustGit(repo_.Work(), {"commit", "-q", "-m", name});
  }
  // The pushes that reached git since the last launch, each checked for its arguments.
  size_t PushCalls() const {
    size_t pushes = 0;
    for (const GitCall& call : ReadGitCalls()) {
      if (call.args.empty() || call.args[0] != "push") continue;
      // A wrong argument list fails the test but is still counted, so the total stays the true
      // number of pushes.
      EXPECT_EQ(call.args, (std::vector<std::string>{"push", pushedTo_, "main"}));
      ++pushes;
    }
    return pushes;
  }
  // Clears the call log and notes the remote, which PushCalls needs for its check; call it before
  // each launch whose pushes are to be counted.
  LaunchOptions Push(const std::string& remote) {
    ClearGitCalls();
    pushedTo_ = remote;
    LaunchOptions options;
    options.tail = FerrovaneTail({"--push", "--repo", repo_.Work(), "--remote", remote, "--branch", "main"});
    options.env = {EnvChange::Unset("PB_TOOL_Project")};
    return options;
  }
  std::string HostPort(const char* url) const {
    const std::string& u = s_.at(url);
    const size_t host = u.find("127.0.0.1:");
    return u.substr(host, u.find('/', host) - host);
  }
  std::string HostQuestionStart() const {
    const std::string port = HostPort("ssh_url").substr(10);
    return "The authenticity of host '[127.0.0.1]:" + port + " ([127.0.0.1]:" + port + ")' can't be established.\n";
  }
  // ssh names the key by the path it was given: the Linux one, in the prefix's home.
  std::string PassphrasePrompt() const { return "Enter passphrase for key '" + s_.at("key_path") + "': "; }

  // Declared first, hence read first: a missing configuration throws before the stored settings
  // are put aside.
  const std::map<std::string, std::string> s_ = ReadServersConf();
  StoredSettings settings_;
  // Made without a remote, because SetUp adds its own "origin" and git refuses a name already
  // taken.
  RepoWithRemote repo_{false};
  std::string pushedTo_;
};

// The question, read, checked and answered; false when none came.
struct Expected {
  std::string promptStart;
  std::string promptEnd;
  // No value is not a wildcard: it is compared like the others, and the host question expects
  // exactly that.
  std::optional<bool> hidden;
  std::vector<std::string> buttons;
  int press;
  std::string typed;
};

// `last` is the window answered before, null at first, and is passed to the next wait. A failed
// ASSERT_TRUE leaves only this helper; the calling test goes on.
void ExpectAndAnswer(const Expected& e, HWND owner, HWND& last) {
  const std::optional<AskpassSeen> seen = WaitForAskpass(kQuestionTimeout, last);
  ASSERT_TRUE(seen) << "no question: " << e.promptStart;
  last = seen->window;
  EXPECT_EQ(seen->prompt.substr(0, e.promptStart.size()), e.promptStart);
  EXPECT_GE(seen->prompt.size(), e.promptEnd.size());
  // The min keeps the subtraction from wrapping round: for a prompt of 3 characters and an ending
  // of 10 it starts at 0 and compares the whole prompt, where substr would otherwise throw. An
  // empty ending matches whatever the prompt is.
  EXPECT_EQ(seen->prompt.substr(seen->prompt.size() - std::min(seen->prompt.size(), e.promptEnd.size())), e.promptEnd);
  EXPECT_EQ(seen->hidden, e.hidden) << seen->prompt;
  EXPECT_EQ(seen->buttons, e.buttons) << seen->prompt;
  EXPECT_EQ(seen->owner, owner) << seen->prompt;
  AnswerAskpass(*seen, e.press, e.typed);
}

const std::vector<std::string> kYesNo{"Oui", "Non"};
const std::vector<std::string> kOkCancel{"OK", "Annuler"};
constexpr char kHostQuestionEnd[] = "Are you sure you want to continue connecting (yes/no/[fingerprint])? ";

TEST_F(Servers, SshAsksTheHostThenThePassphraseInOurWindow) {
  // Without known_hosts ssh has to ask about the host. The order of the steps rests on this: a
  // refusal records nothing, so the second step is asked again; its Oui records the host, so the
  // third goes straight to the passphrase.
  DeleteFileW(platform::ToWide(s_.at("known_hosts")).c_str());
  const struct {
    const char* what;
    bool hostQuestion;
    int hostPress;
    int passphrasePress;
    bool lands;
    const char* failure;  // ssh's line in git's failure box; empty when it lands
    std::string cause;    // the line the box adds after a blank line, with it
  } steps[] = {
      {"host question Non", true, kAskpassRefuse, 0, false, "Host key verification failed.", ""},
      {"first push: Oui, then the passphrase", true, kAskpassAccept, kAskpassAccept, true, "", ""},
      {"passphrase Annuler", false, 0, kAskpassRefuse, false, "root@127.0.0.1: Permission denied (publickey).",
       "\n\nLe serveur refuse votre clé ssh : ajoutez votre clé publique à votre compte sur le serveur."},
  };
  constexpr char kCouldNotRead[] =
      "fatal: Could not read from remote repository.\nPlease make sure you have the correct access rights\n"
      "and the repository exists.";
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // The first two letters of each step's name keep the files distinct: "fho.txt", "ffi.txt" and
    // "fpa.txt". A refused step's commit stays local and goes up with the next push that lands.
    Commit(std::string("f") + step.what[0] + step.what[1] + ".txt");
    const std::string before = Head(s_.at("ssh_repo"));
    Session push(Push("origin"));
    HWND last = nullptr;
    if (step.hostQuestion) {
      ExpectAndAnswer({HostQuestionStart(), kHostQuestionEnd, std::nullopt, kYesNo, step.hostPress, ""}, nullptr, last);
    }
    // A press of 0 means that no passphrase question is due: once the host is refused, ssh gives
    // up before it comes to the key.
    if (step.passphrasePress) {
      ExpectAndAnswer({PassphrasePrompt(), "", true, kOkCancel, step.passphrasePress, s_.at("passphrase")}, nullptr,
                      last);
    }
    const RunResult& r = push.WaitForExit();
    EXPECT_FALSE(r.timedOut) << r;
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    EXPECT_EQ(r.boxes[0].title, "Git push");
    if (step.lands) {
      EXPECT_EQ(r.boxes[0].icon, IconKind::Information) << r;
      // rfind from position 0 can match only at the start, so this tests a prefix.
      EXPECT_EQ(r.boxes[0].text.rfind("OK:\n", 0), 0u) << r;
      EXPECT_NE(r.boxes[0].text.find("\nTo ssh://"), std::string::npos) << "git's report, from its standard error" << r;
      EXPECT_EQ(Head(s_.at("ssh_repo")), Head(repo_.Work())) << "the push landed";
    } else {
      EXPECT_EQ(r.boxes[0].icon, IconKind::Error) << r;
      EXPECT_EQ(r.boxes[0].text, std::string("Échec: \n") + step.failure + "\n" + kCouldNotRead + step.cause) << r;
      EXPECT_EQ(Head(s_.at("ssh_repo")), before) << "nothing landed";
    }
    EXPECT_EQ(PushCalls(), 1u) << "one push, never again";
  }
}

TEST_F(Servers, HttpAsksTheUserShownThenThePasswordHidden) {
  const std::string host = HostPort("http_url");
  const struct {
    const char* what;
    std::string password;
    bool lands;
  } steps[] = {
      {"the right password", s_.at("http_password"), true},
      {"a wrong password", "pas-le-bon", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // The third character tells the steps apart: "he.txt" for the right password, "hw.txt" for the
    // wrong one.
    Commit(std::string("h") + step.what[2] + ".txt");
    const std::string before = Head(s_.at("http_repo"));
    Session push(Push("web"));
    HWND last = nullptr;
    ExpectAndAnswer({"Username for 'http://" + host + "': ", "", false, kOkCancel, kAskpassAccept, "ana"}, nullptr,
                    last);
    // git repeats the user name just typed in its password question, so "ana@" shows that the
    // first answer arrived.
    ExpectAndAnswer({"Password for 'http://ana@" + host + "': ", "", true, kOkCancel, kAskpassAccept, step.password},
                    nullptr, last);
    const RunResult& r = push.WaitForExit();
    EXPECT_FALSE(r.timedOut) << r;
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    if (step.lands) {
      EXPECT_EQ(r.boxes[0].icon, IconKind::Information) << r;
      EXPECT_EQ(r.boxes[0].text.rfind("OK:\nTo ", 0), 0u) << r;
      EXPECT_EQ(Head(s_.at("http_repo")), Head(repo_.Work()));
    } else {
      EXPECT_EQ(r.boxes[0].icon, IconKind::Error) << r;
      EXPECT_EQ(r.boxes[0].text, "Échec: \nfatal: Authentication failed for '" + s_.at("http_url") +
                                     "/'\n\nLe serveur a refusé l’identification : pour https, utilisez un jeton "
                                     "d’accès à la place du mot de passe du compte.")
          << r;
      EXPECT_EQ(Head(s_.at("http_repo")), before);
    }
    EXPECT_EQ(PushCalls(), 1u);
  }
}

// The server is brought level through its folder path, which raises no question. The force is
// needed because other tests may have pushed commits that this fresh work repository lacks. With
// both sides equal, the pull can only report that it is up to date.
TEST_F(Servers, TheWindowsPullAsksInAWindowOwnedByOurs) {
  // The remote's main is the work's, whatever the other tests pushed there.
  MustGit(repo_.Work(), {"push", "-q", "--force", s_.at("http_repo_path"), "main"});
  LaunchOptions options;
  options.tail = FerrovaneTail({"--repo", repo_.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  Session session(options);
  const HWND main = session.WaitForWindow({}, kMainWindowTitle, kQuestionTimeout);
  ASSERT_TRUE(main);
  // The window can appear before it is ready, so the test waits until it is enabled and has its
  // Pull button.
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main) && Control(main, kPullButton); }));
  const std::wstring web = L"web";
  // "origin" is the ssh remote here; the field must say "web" before the click for the questions
  // to be those of http.
  Send(Control(main, kRemoteField), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(web.c_str()));
  Click(Control(main, kPullButton));
  const std::string host = HostPort("http_url");
  HWND last = nullptr;
  ExpectAndAnswer({"Username for 'http://" + host + "': ", "", false, kOkCancel, kAskpassAccept, "ana"}, main, last);
  ExpectAndAnswer({"Password for 'http://ana@" + host + "': ", "", true, kOkCancel, kAskpassAccept,
                   s_.at("http_password")},
                  main, last);
  ASSERT_TRUE(session.WaitForBoxes(1, kQuestionTimeout));
  const MessageBoxRecord box = session.Boxes().front();
  EXPECT_EQ(box.title, "Git pull") << box;
  EXPECT_EQ(box.text, "OK:\nAlready up to date.") << box;
  // Posted, not sent, so the test does not block on the window's handling of it; WaitForExit does
  // the waiting.
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(session.WaitForExit().timedOut);
}

}  // namespace
}  // namespace ferrovane::wine
