// What the first day's windows refuse before git sees it (an identity git would not use, an
// address with a password), a global configuration git cannot write, a remote whose address
// leads nowhere changed through the failure's question, and a box that stays within the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "platform/text_win.h"
#include "tests/wine/cases/first_day_fixture.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kNameCrudLine[] =
    "Git n’accepte pas ce nom : il ne contient que des blancs ou des signes que git retire (. , : ; < > \" ' \\).";
constexpr char kEmailBracketLine[] =
    "Git n’accepte pas < ni > dans une adresse e-mail : entrez l’adresse seule, par exemple zoe@exemple.fr.";
constexpr char kPasswordLine[] =
    "Cette adresse contient un mot de passe : il serait enregistré en clair dans .git/config. Retirez-le (le nom seul "
    "peut rester) : git demandera le mot de passe lui-même et le gardera dans le gestionnaire d’informations "
    "d’identification de Windows.";
constexpr char kChangeText[] =
    "Entrez la nouvelle adresse du dépôt distant « origin » (par exemple https://… ou git@…) :";
constexpr char kChangeQuestion[] = "\n\nChanger l’adresse du dépôt distant « origin » ?";

// The folder of a new repository with one file to commit and no remote.
std::string FreshRepository(const TempDir& dir) {
  const std::string work = dir / "w";
  CreateFolder(work);
  MustGit(work, {"init", "-q", "-b", "main"});
  WriteFileBytes(JoinPath(work, "a.pb"), "a\n");
  return work;
}

// The answer is refused where the user typed it: the line under the fields, the window open,
// no box, nothing run.
void ExpectRefusedInTheWindow(const Session& session, const Question& q, const std::string& line) {
  ASSERT_TRUE(WaitFor([&] { return Text(Control(q.window, kNote)) == line; }, kQuestionWait))
      << Text(Control(q.window, kNote));
  EXPECT_TRUE(IsWindow(q.window) && IsWindowVisible(q.window));
  EXPECT_TRUE(session.Boxes().empty());
}

class FirstDayRefusals : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }
  GitsOwnDefaults defaults_;
  StoredSettings settings_;
  TempDir dir_;
};

TEST_F(FirstDayRefusals, TheIdentityWindowKeepsANameOrAnAddressThatGitWouldNotUse) {
  const std::string work = FreshRepository(dir_);
  Session commit(Options({"--commit", "m", "--repo", work}));
  const Question q = WaitForQuestion(commit, kIdentityTitle);
  ASSERT_TRUE(q.window) << commit.WaitForExit();
  EXPECT_EQ(Text(Control(q.window, kNote)), "") << "nothing to say before an answer";
  const struct {
    std::vector<std::string> typed;
    const char* line;
  } cases[] = {
      {{".", "zoe@exemple.invalid"}, kNameCrudLine},
      {{"Zoé", "<zoe@exemple.invalid>"}, kEmailBracketLine},
      {{" . ", "zoe@exemple.invalid"}, kNameCrudLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed[0] + " " + c.typed[1]);
    Answer(q, c.typed, kAccept);
    ExpectRefusedInTheWindow(commit, q, c.line);
  }
  Click(Control(q.window, kRefuse));
  const RunResult r = commit.WaitForExit();
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_TRUE(StartsWith(r.boxes[0].text, "Échec ou rien à valider: \nAuthor identity unknown\n")) << r.boxes[0];
  EXPECT_EQ(CallArgs(), (std::vector<Args>{kUnmergedLookup, WithNames({"add", "-A"}), WithNames({"commit", "-F", "-"}),
                                           kIdentityLookup}))
      << "nothing written";
  EXPECT_EQ(GlobalValue("user.name"), std::nullopt);
  EXPECT_EQ(GlobalValue("user.email"), std::nullopt);
}

// git's global configuration file, from our side, as git names it.
struct GlobalConfigFile {
  std::string asGitSaysIt;
  std::string windowsPath;
};

GlobalConfigFile FindGlobalConfigFile() {
  const std::string listed = MustGit(TempFolder(), {"config", "--global", "--list", "--show-origin"});
  const std::string file = listed.substr(5, listed.find('\t') - 5);  // after "file:"
  std::string windows = file;
  if (!windows.empty() && windows.front() == '/') {
    windows = "Z:" + windows;
    for (char& c : windows) c = c == '/' ? '\\' : c;
  }
  return {file, windows};
}

TEST_F(FirstDayRefusals, AGlobalConfigurationGitCannotWriteIsToldInOneBoxWithItsCause) {
  const std::string work = FreshRepository(dir_);
  const GlobalConfigFile config = FindGlobalConfigFile();
  ASSERT_TRUE(StartsWith(config.asGitSaysIt, "/")) << config.asGitSaysIt;
  // Another git's lock on it, as an editor or a read-only file makes git fail alike.
  const std::string lock = config.windowsPath + ".lock";
  WriteFileBytes(lock, "");
  RunResult r;
  {
    Session commit(Options({"--commit", "m", "--repo", work}));
    const Question q = WaitForQuestion(commit, kIdentityTitle);
    ASSERT_TRUE(q.window) << commit.WaitForExit();
    Answer(q, {"Zoé", "zoe@exemple.invalid"}, kAccept);
    r = commit.WaitForExit();
  }
  DeleteFileW(platform::ToWide(lock).c_str());
  ASSERT_EQ(r.boxes.size(), 1u) << "no second box with git's commands to type: " << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_EQ(r.boxes[0].text, "Échec: \nerror: could not lock config file " + config.asGitSaysIt +
                                 ": File exists\n\nLe fichier de configuration de git (" + config.asGitSaysIt +
                                 ") est verrouillé par un autre programme ou en lecture seule.");
  EXPECT_EQ(CallArgs(), (std::vector<Args>{kUnmergedLookup, WithNames({"add", "-A"}), WithNames({"commit", "-F", "-"}),
                                           kIdentityLookup, {"config", "--global", "user.name", "Zoé"}}));
  EXPECT_EQ(GlobalValue("user.name"), std::nullopt);
}

TEST_F(FirstDayRefusals, TheRemoteWindowRefusesAnAddressWithAPasswordAndTakesANameAlone) {
  const std::string work = FreshRepository(dir_);
  MustGit(work, {"add", "-A"});
  MustGit(work, {"-c", "user.name=T", "-c", "user.email=t@x", "commit", "-q", "-m", "m"});
  // Port 1 of the loopback: nothing listens, so git fails at once without asking anything.
  const std::string nameAlone = "https://zoe@127.0.0.1:1/r.git";
  RunResult r;
  {
    Session push(Options({"--push", "--repo", work}));
    const Question q = WaitForQuestion(push, kRemoteTitle);
    ASSERT_TRUE(q.window) << push.WaitForExit();
    Answer(q, {"https://zoe:motdepasse@127.0.0.1:1/r.git"}, kAccept);
    ExpectRefusedInTheWindow(push, q, kPasswordLine);
    EXPECT_EQ(CallArgs(), (std::vector<Args>{kCurrentBranch, {"push", "origin", "main"}})) << "nothing added";
    Answer(q, {nameAlone}, kAccept);
    r = push.WaitForExit();
  }
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error) << "nothing listens there";
  EXPECT_EQ(CallArgs(), (std::vector<Args>{kCurrentBranch, {"push", "origin", "main"},
                                           {"remote", "add", "--", "origin", nameAlone},
                                           {"push", "-u", "origin", "main"}}));
  EXPECT_EQ(MustGit(work, {"remote", "get-url", "origin"}), nameAlone + "\n");
  EXPECT_EQ(ReadFileBytes(JoinPath(work, ".git\\config")).find("motdepasse"), std::string::npos);
}

// A configured remote whose address leads nowhere: the failure's box asks (Non by default);
// Non leaves it, Oui opens the remote window on the present address, and its OK changes it and
// makes the operation again once.
TEST(FirstDayRemoteAddress, APushOrPullWhereNothingIsAsksToChangeTheAddressThenIsMadeThere) {
  StoredSettings settings;
  const struct Case {
    const char* what;
    const char* operation;
    const char* title;
    std::string wrong;      // the remote's address before
    std::string cause;      // the French line of the failure
    int answer;             // to the question
    std::optional<std::string> typed;  // nothing: Annuler in the remote window
  } cases[] = {
      {"Non", "--push", "Git push", "../nowhere.git",
       "Aucun dépôt git à l’adresse « ../nowhere.git » : vérifiez l’adresse du dépôt distant.", IDNO, std::nullopt},
      {"Oui then Annuler", "--push", "Git push", "../nowhere.git",
       "Aucun dépôt git à l’adresse « ../nowhere.git » : vérifiez l’adresse du dépôt distant.", IDYES, std::nullopt},
      {"Oui then OK", "--push", "Git push", "../nowhere.git",
       "Aucun dépôt git à l’adresse « ../nowhere.git » : vérifiez l’adresse du dépôt distant.", IDYES, "../remote.git"},
      {"a transport git refuses", "--pull", "Git pull", "ext::sh -c false",
       "Git refuse le protocole « ext » de l’adresse du dépôt distant : utilisez une adresse https://…, ssh://… ou "
       "git@….",
       IDYES, "../remote.git"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RepoWithRemote repo;
    MustGit(repo.Work(), {"push", "-q", "origin", "main"});
    MustGit(repo.Work(), {"remote", "set-url", "origin", c.wrong});
    ClearGitCalls();
    LaunchOptions options = Options({c.operation, "--repo", repo.Work()});
    options.answer = [&c](const MessageBoxRecord& box) {
      return box.buttons == std::vector<int>{IDYES, IDNO} ? c.answer : DefaultAnswer(box);
    };
    Session session(options);
    std::string present;
    if (c.answer == IDYES) {
      const Question q = WaitForQuestion(session, kRemoteTitle);
      ASSERT_TRUE(q.window) << session.WaitForExit();
      EXPECT_EQ(q.text, kChangeText);
      present = Text(Control(q.window, kFirstField));
      if (c.typed) {
        Answer(q, {*c.typed}, kAccept);
      } else {
        Click(Control(q.window, kRefuse));
      }
    }
    const RunResult r = session.WaitForExit();
    ASSERT_EQ(r.boxes.size(), c.typed ? 2u : 1u) << r;
    const MessageBoxRecord& question = r.boxes[0];
    EXPECT_EQ(question.title, c.title);
    EXPECT_EQ(question.icon, IconKind::None);
    EXPECT_EQ(question.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(question.defaultButton, IDNO);
    EXPECT_TRUE(StartsWith(question.text, "Échec: \n")) << question;
    EXPECT_TRUE(question.text.ends_with("\n\n" + c.cause + kChangeQuestion)) << question;
    const Args verb = c.title == std::string("Git push") ? Args{"push", "origin", "main"}
                                                           : WithNames({"pull", "origin", "main"});
    std::vector<Args> calls{kCurrentBranch, verb};
    if (c.answer == IDYES) {
      EXPECT_EQ(present, c.wrong) << "the window opens on the present address";
      calls.push_back({"remote", "get-url", "--", "origin"});
    }
    if (c.typed) {
      calls.push_back({"remote", "set-url", "--", "origin", *c.typed});
      calls.push_back(verb);
      EXPECT_EQ(r.boxes[1].title, c.title);
      EXPECT_EQ(r.boxes[1].icon, IconKind::Information) << r.boxes[1];
    }
    EXPECT_EQ(CallArgs(), calls);
    EXPECT_EQ(MustGit(repo.Work(), {"remote", "get-url", "origin"}), c.typed.value_or(c.wrong) + "\n");
  }
}

TEST(FirstDayRemoteAddress, AnAddressGivenAsTheRemoteAndARemoteNotConfiguredAreNotAsked) {
  StoredSettings settings;
  RepoWithRemote repo;
  RunResult r = RunFerrovane(Options({"--push", "--remote", "../nowhere.git", "--repo", repo.Work()}));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].buttons, std::vector<int>{IDOK}) << "no remote to change: " << r.boxes[0];
  EXPECT_TRUE(r.boxes[0].text.ends_with(
      "\n\nAucun dépôt git à l’adresse « ../nowhere.git » : vérifiez l’adresse du dépôt distant."))
      << r.boxes[0];
}

// A line of 2,000 characters (the commit's subject in git's report) is cut at 300 with "…", and
// the box, which wraps the rest at its blanks, stays on the screen.
TEST(FirstDayBoxes, ALineOf2000CharactersIsCutAt300AndTheBoxFitsTheScreen) {
  StoredSettings settings;
  RepoWithRemote repo(false);
  repo.Write("b.pb", "b\n");
  std::string subject;
  while (subject.size() < 1998) subject += "essai ";
  subject += "ab";
  ASSERT_EQ(subject.size(), 2000u);
  LaunchOptions options = Options({"--commit", subject, "--repo", repo.Work()});
  RECT box{};
  options.answer = [&box](const MessageBoxRecord& seen) {
    box = ScreenRect(seen.window);
    return DefaultAnswer(seen);
  };
  const RunResult r = RunFerrovane(options);
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information) << r.boxes[0];
  const std::string& text = r.boxes[0].text;
  ASSERT_TRUE(StartsWith(text, "OK:\n[main ")) << text;
  const size_t start = 4, end = text.find('\n', start);
  const std::string line = text.substr(start, end - start);
  const std::string ellipsis = "…";
  ASSERT_TRUE(line.ends_with(ellipsis)) << line;
  EXPECT_EQ(line.size() - ellipsis.size(), 300u) << "300 characters, all of them ASCII here";
  EXPECT_EQ(line.substr(line.find("] ") + 2, 12), "essai essai ") << line;
  EXPECT_NE(text.find("\n 1 file changed"), std::string::npos) << "the next lines as they are: " << text;
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.right, GetSystemMetrics(SM_CXSCREEN)) << "no wider than the screen";
  EXPECT_GT(box.right, box.left);
}

}  // namespace
}  // namespace ferrovane::wine
