// A user's first day from git's own defaults (no init.defaultBranch, no identity, no remote):
// init, the first commit (the identity asked in a window of ours), the first push (the remote
// asked), a second clone that pulls; every Annuler; and what the boxes tell on the way.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "tests/wine/cases/first_day_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kIdentityText[] =
    "Git a besoin de votre nom et de votre adresse e-mail pour signer vos commits. Ils seront enregistrés dans votre "
    "configuration git globale.";
constexpr char kOriginQuestion[] =
    "Le dépôt distant « origin » n’est pas encore configuré dans ce dépôt. Entrez son adresse (par exemple https://… "
    "ou git@…) pour l’ajouter :";
constexpr char kNoOrigin[] = "Échec: \nfatal: 'origin' does not appear to be a git repository";
constexpr auto kWait = kQuestionWait;

class FirstDay : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so git runs logged while they were set up do not count
  // as the program's.
  void SetUp() override { ClearGitCalls(); }
  // Declared first, hence destroyed last: the global configuration is put back after the temporary
  // folder and the stored settings have been dealt with.
  GitsOwnDefaults defaults_;
  StoredSettings settings_;  // the stored defaults: origin and main
  TempDir dir_;
};

TEST_F(FirstDay, InitCommitPushThenASecondClonePulls) {
  const std::string work = dir_ / "projet";
  CreateFolder(work);
  WriteFileBytes(JoinPath(work, "données.pbi"), "; é\n");
  WriteFileBytes(JoinPath(work, "main.pb"), "Debug 1\n");
  // A bare repository on disk; named as git on either side of the bridge reads it.
  const std::string remote = "../partagé.git";
  MustGit(dir_.Path(), {"init", "-q", "--bare", "-b", "main", "partagé.git"});

  // Init: the branch that the buttons use, not git's own default.
  RunResult r = RunFerrovane(Options({"--init", "--repo", work}));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git init");
  EXPECT_EQ(CallArgs(), (std::vector<Args>{{"init", "-b", "main"}}));
  EXPECT_EQ(MustGit(work, {"symbolic-ref", "HEAD"}), "refs/heads/main\n");

  // The first commit: git has no identity; asked once, recorded globally, the commit made again.
  ClearGitCalls();
  {
    Session commit(Options({"--commit", "premier", "--repo", work}));
    const Question q = WaitForQuestion(commit, kIdentityTitle);
    ASSERT_TRUE(q.window) << commit.WaitForExit();
    EXPECT_EQ(q.text, kIdentityText);
    EXPECT_EQ(q.labels, (std::vector<std::string>{"Nom :", "E-mail :"}));
    EXPECT_EQ(q.buttons, (std::vector<std::string>{"OK", "Annuler"}));
    EXPECT_EQ(q.owner, nullptr) << "no window of ours to own it";
    EXPECT_EQ(GetForegroundWindow(), q.window) << "in front, as our boxes are";
    EXPECT_TRUE(commit.Boxes().empty()) << "no failure box before the answer";
    Answer(q, {"  Zoé \"Z\" d'Arc  ", " zoe@exemple.invalid "}, kAccept);
    r = commit.WaitForExit();
  }
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);
  EXPECT_TRUE(StartsWith(r.boxes[0].text, "OK:\n[main (root-commit) ")) << r.boxes[0];
  EXPECT_NE(r.boxes[0].text.find("\n create mode 100644 données.pbi\n"), std::string::npos)
      << "the name as written, no octal escapes: " << r.boxes[0];
  const Args commitArgs = WithNames({"commit", "-F", "-"});
  EXPECT_EQ(CallArgs(), (std::vector<Args>{kUnmergedLookup, WithNames({"add", "-A"}), commitArgs, kIdentityLookup,
                                           {"config", "--global", "user.name", "Zoé \"Z\" d'Arc"},
                                           {"config", "--global", "user.email", "zoe@exemple.invalid"}, commitArgs}));
  EXPECT_EQ(GlobalValue("user.name"), "Zoé \"Z\" d'Arc");
  EXPECT_EQ(MustGit(work, {"log", "-1", "--format=%an <%ae>"}), "Zoé \"Z\" d'Arc <zoe@exemple.invalid>\n");

  // The first push: no remote yet; its address asked, the remote added, the push made again
  // so that main tracks it.
  ClearGitCalls();
  {
    Session push(Options({"--push", "--repo", work}));
    const Question q = WaitForQuestion(push, kRemoteTitle);
    ASSERT_TRUE(q.window) << push.WaitForExit();
    EXPECT_EQ(q.text, kOriginQuestion);
    EXPECT_EQ(q.labels, std::vector<std::string>{""});
    EXPECT_EQ(q.buttons, (std::vector<std::string>{"OK", "Annuler"}));
    EXPECT_EQ(GetForegroundWindow(), q.window);
    Answer(q, {remote}, kAccept);
    r = push.WaitForExit();
  }
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);
  EXPECT_EQ(r.boxes[0].text, "OK:\nTo " + remote + "\n * [new branch]      main -> main\nbranch 'main' set up to track "
                             "'origin/main'.")
      << "git's report, then the tracking";
  EXPECT_EQ(CallArgs(), (std::vector<Args>{kCurrentBranch, {"push", "origin", "main"},
                                           {"remote", "add", "--", "origin", remote}, {"push", "-u", "origin", "main"}}));
  EXPECT_EQ(MustGit(work, {"rev-parse", "--abbrev-ref", "main@{upstream}"}), "origin/main\n");

  // From now on nothing is asked: a second commit and its push, with git's report.
  const std::string second = dir_ / "second";
  MustGit(dir_.Path(), {"clone", "-q", "partagé.git", "second"});
  WriteFileBytes(JoinPath(work, "écran.pbf"), "x\n");
  ClearGitCalls();
  r = RunFerrovane(Options({"--commit", "deuxième", "--push", "--repo", work}));
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_NE(r.boxes[0].text.find(" create mode 100644 écran.pbf"), std::string::npos) << r.boxes[0];
  EXPECT_TRUE(StartsWith(r.boxes[1].text, "OK:\nTo " + remote + "\n   ")) << r.boxes[1];
  EXPECT_NE(r.boxes[1].text.find("  main -> main"), std::string::npos) << r.boxes[1];
  EXPECT_EQ(CallArgs().size(), 5u) << "the branch's lookup, the look at the index, add, commit, push: no question";

  // The second clone pulls it.
  r = RunFerrovane(Options({"--pull", "--repo", second}));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git pull");
  EXPECT_TRUE(StartsWith(r.boxes[0].text, "OK:\nUpdating ")) << r.boxes[0];
  EXPECT_NE(r.boxes[0].text.find("écran.pbf"), std::string::npos) << "as written" << r.boxes[0];
  EXPECT_TRUE(PathExists(JoinPath(second, "écran.pbf")));
}

TEST_F(FirstDay, InitTakesTheBranchOfPushAndPullAndLeavesARepositoryAsItIs) {
  const struct {
    const char* what;
    Args extra;
    Args init;
    std::string head;
  } cases[] = {
      {"the stored default", {}, {"init", "-b", "main"}, "refs/heads/main\n"},
      {"--branch", {"--branch", "dévelop"}, {"init", "-b", "dévelop"}, "refs/heads/dévelop\n"},
      {"no branch name", {"--branch", "a b"}, {"init"}, "refs/heads/master\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir fresh;
    ClearGitCalls();
    Args args{"--init", "--repo", fresh.Path()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = RunFerrovane(Options(args));
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    EXPECT_EQ(r.boxes[0].icon, IconKind::Information) << r.boxes[0];
    EXPECT_EQ(CallArgs(), std::vector<Args>{c.init});
    EXPECT_EQ(MustGit(fresh.Path(), {"symbolic-ref", "HEAD"}), c.head);
  }
  TempDir existing;
  MustGit(existing.Path(), {"init", "-q", "-b", "dev"});
  WriteFileBytes(existing / "a.pb", "a\n");
  MustGit(existing.Path(), {"add", "a.pb"});
  MustGit(existing.Path(), {"-c", "user.name=T", "-c", "user.email=t@x", "commit", "-q", "-m", "first"});
  std::string top = MustGit(existing.Path(), {"rev-parse", "--show-toplevel"});
  top.pop_back();
  ClearGitCalls();
  const RunResult r = RunFerrovane(Options({"--init", "--repo", existing.Path()}));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].text, "Ce dossier est déjà dans un dépôt git : " + top + ".") << r.boxes[0];
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information) << r.boxes[0];
  EXPECT_TRUE(CallArgs().empty()) << "no init: nothing run but the lookup of the top level";
  EXPECT_EQ(MustGit(existing.Path(), {"symbolic-ref", "HEAD"}), "refs/heads/dev\n") << "left as it was";
  EXPECT_EQ(MustGit(existing.Path(), {"log", "--format=%s"}), "first\n");
}

TEST_F(FirstDay, TheIdentityWindowShowsWhatGitHoldsAndWritesOnlyWhatChanged) {
  const std::string work = dir_ / "projet";
  CreateFolder(work);
  MustGit(work, {"init", "-q", "-b", "main"});
  WriteFileBytes(JoinPath(work, "a.pb"), "a\n");
  SetGlobal("user.name", "Zoé Déjà");  // the e-mail is missing
  ClearGitCalls();
  RunResult r;
  {
    Session commit(Options({"--commit", "m", "--repo", work}));
    const Question q = WaitForQuestion(commit, kIdentityTitle);
    ASSERT_TRUE(q.window) << commit.WaitForExit();
    EXPECT_EQ(Text(Control(q.window, kFirstField)), "Zoé Déjà") << "git's current name";
    EXPECT_EQ(Text(Control(q.window, kFirstField + 2)), "");
    Answer(q, {"Zoé Déjà", "zoe@exemple.invalid"}, kAccept);
    r = commit.WaitForExit();
  }
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_TRUE(StartsWith(r.boxes[0].text, "OK:\n[main (root-commit) ")) << r.boxes[0];
  const Args commitArgs = WithNames({"commit", "-F", "-"});
  EXPECT_EQ(CallArgs(), (std::vector<Args>{kUnmergedLookup, WithNames({"add", "-A"}), commitArgs, kIdentityLookup,
                                           {"config", "--global", "user.email", "zoe@exemple.invalid"}, commitArgs}))
      << "the name kept as it was is not written again";
  EXPECT_EQ(GlobalValue("user.name"), "Zoé Déjà");
  EXPECT_EQ(MustGit(work, {"log", "-1", "--format=%an <%ae>"}), "Zoé Déjà <zoe@exemple.invalid>\n");
}

TEST_F(FirstDay, AnnulerShowsGitsFailureAsBeforeAndWritesNothing) {
  const std::string work = dir_ / "w";
  CreateFolder(work);
  MustGit(work, {"init", "-q", "-b", "main"});
  WriteFileBytes(JoinPath(work, "a.pb"), "a\n");

  // The identity: OK with a blank field keeps the window; Annuler gives git's failure.
  RunResult r;
  {
    Session commit(Options({"--commit", "m", "--repo", work}));
    const Question q = WaitForQuestion(commit, kIdentityTitle);
    ASSERT_TRUE(q.window) << commit.WaitForExit();
    Answer(q, {"Zoé", "   "}, kAccept);
    Sleep(500);
    EXPECT_TRUE(IsWindow(q.window) && IsWindowVisible(q.window)) << "an empty e-mail is no answer";
    EXPECT_TRUE(commit.Boxes().empty());
    Click(Control(q.window, kRefuse));
    r = commit.WaitForExit();
  }
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Warning);
  EXPECT_TRUE(StartsWith(r.boxes[0].text, "Échec ou rien à valider: \nAuthor identity unknown\n")) << r.boxes[0];
  EXPECT_EQ(CallArgs(), (std::vector<Args>{kUnmergedLookup, WithNames({"add", "-A"}), WithNames({"commit", "-F", "-"}),
                                           kIdentityLookup}));
  EXPECT_EQ(GlobalValue("user.name"), std::nullopt) << "nothing written";

  // The remote: Annuler, the close box, and an address that reads as an option.
  MustGit(work, {"-c", "user.name=T", "-c", "user.email=t@x", "commit", "-q", "-m", "m"});
  const struct {
    const char* what;
    std::optional<std::string> address;  // nothing: Annuler, "": the close box
    std::string text;
  } cases[] = {
      {"Annuler", std::nullopt, kNoOrigin},
      {"the close box", "", kNoOrigin},
      {"an option", " -oProxyCommand=calc", "Échec: \nNom de remote invalide : -oProxyCommand=calc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGitCalls();
    Session push(Options({"--push", "--repo", work}));
    const Question q = WaitForQuestion(push, kRemoteTitle);
    ASSERT_TRUE(q.window) << push.WaitForExit();
    if (!c.address) {
      Click(Control(q.window, kRefuse));
    } else if (c.address->empty()) {
      PostMessageW(q.window, WM_CLOSE, 0, 0);
    } else {
      Answer(q, {*c.address}, kAccept);
    }
    r = push.WaitForExit();
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    EXPECT_EQ(r.boxes[0].title, "Git push");
    EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
    EXPECT_TRUE(StartsWith(r.boxes[0].text, c.text)) << r.boxes[0];
    EXPECT_EQ(CallArgs(), (std::vector<Args>{kCurrentBranch, {"push", "origin", "main"}})) << "nothing added";
    EXPECT_EQ(MustGit(work, {"remote"}), "");
  }
}

// The window's first day: opened on a folder that is no repository (its status failure says
// what to do), "Init repo", then "Pull": the question belongs to the window, owned by it, which
// stays disabled meanwhile; the pull is made again once the remote is added.
TEST_F(FirstDay, TheWindowInitsThenItsPullAsksOverItAndPullsOnceTheRemoteIsAdded) {
  constexpr int kInitButton = 23, kPullButton = 25;
  // Relative to the working folder, where git resolves it; "w" and "r.git" lie side by side in the
  // temporary folder.
  const std::string remote = "../r.git";
  const std::string other = dir_ / "other";
  MustGit(dir_.Path(), {"init", "-q", "--bare", "-b", "main", "r.git"});
  MustGit(dir_.Path(), {"clone", "-q", "r.git", "other"});
  // The other clone supplies the commit that the window's pull must bring; its file appearing in
  // "w" at the end proves the second pull really ran.
  WriteFileBytes(JoinPath(other, "leur fichier.pb"), "t\n");
  MustGit(other, {"add", "-A"});
  MustGit(other, {"-c", "user.name=T", "-c", "user.email=t@x", "commit", "-q", "-m", "leur"});
  MustGit(other, {"push", "-q", "origin", "main"});
  const std::string work = dir_ / "w";
  CreateFolder(work);

  Session session(Options({"--repo", work}));
  const HWND main = session.WaitForWindow({}, kMainWindowTitle, kWait);
  ASSERT_TRUE(main);
  ASSERT_TRUE(session.WaitForBoxes(1, kWait));
  EXPECT_EQ(session.Boxes()[0].text,
            "Échec: \nfatal: not a git repository (or any of the parent directories): .git\n\nCe dossier n’est pas un "
            "dépôt git : « Init repo » (ou l’outil « Git - Init ») en crée un.");
  // A recorded box does not mean the window takes input again. The click waits until the window is
  // enabled, or it could be lost.
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }, kWait));
  Click(Control(main, kInitButton));
  // Boxes are counted from the start of the session: 1 is the failed status at the opening, 2 the
  // init, 3 the pull.
  ASSERT_TRUE(session.WaitForBoxes(2, kWait));
  EXPECT_EQ(session.Boxes()[1].title, "Git init");
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }, kWait));
  EXPECT_EQ(MustGit(work, {"symbolic-ref", "HEAD"}), "refs/heads/main\n");
  // Drops the runs of the opening and of init, so that the comparisons below see those of the pull
  // alone.
  ClearGitCalls();
  Click(Control(main, kPullButton));
  const Question q = WaitForQuestion(session, kRemoteTitle);
  ASSERT_TRUE(q.window);
  EXPECT_EQ(q.owner, main);
  EXPECT_FALSE(IsWindowEnabled(main)) << "no click reaches the window meanwhile";
  Answer(q, {remote}, kAccept);
  ASSERT_TRUE(session.WaitForBoxes(3, kWait));
  const MessageBoxRecord box = session.Boxes()[2];
  EXPECT_EQ(box.title, "Git pull");
  EXPECT_EQ(box.icon, IconKind::Information) << box;
  EXPECT_EQ(box.owner, main);
  // A first pull into the new branch checks it out and says so only on standard error.
  EXPECT_TRUE(StartsWith(box.text, "OK:\nFrom ../r\n")) << box;
  // Unlike the push, the pull is repeated with the same arguments once the remote has been added.
  EXPECT_EQ(CallArgs(), (std::vector<Args>{WithNames({"pull", "origin", "main"}),
                                           {"remote", "add", "--", "origin", remote},
                                           WithNames({"pull", "origin", "main"})}));
  // Reads the full log, so the auxiliary queries that CallArgs leaves out must belong to the
  // window too.
  for (const GitCall& c : ReadGitCalls()) EXPECT_EQ(c.ownerWindow, OwnedBy(main)) << "the window's run " << c;
  EXPECT_TRUE(PathExists(JoinPath(work, "leur fichier.pb")));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(session.WaitForExit().timedOut);
}

TEST_F(FirstDay, AFirstCommitOf300FilesHasABoxThatFitsTheScreen) {
  const std::string work = dir_ / "w";
  CreateFolder(work);
  MustGit(work, {"init", "-q", "-b", "main"});
  // A local identity keeps the identity question out of this test, which is about the size of the
  // box.
  MustGit(work, {"config", "user.name", "T"});
  MustGit(work, {"config", "user.email", "t@x"});
  for (int i = 0; i < 300; ++i) {
    char name[32];
    snprintf(name, sizeof name, "fichier-%03d.pb", i);
    WriteFileBytes(JoinPath(work, name), std::to_string(i) + "\n");
  }
  LaunchOptions options = Options({"--commit", "trois cents", "--repo", work});
  // Starts as an empty rectangle and is filled when the box is answered, because the box's window
  // exists only until then; after the run there would be nothing left to measure.
  RECT box{};
  options.answer = [&box](const MessageBoxRecord& seen) {
    box = ScreenRect(seen.window);
    return DefaultAnswer(seen);
  };
  const RunResult r = RunFerrovane(options);
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  const std::string& text = r.boxes[0].text;
  // "[main (root-commit) …]", the summary, then one line per file: 302 lines, 40 shown.
  EXPECT_TRUE(StartsWith(text, "OK:\n[main (root-commit) ")) << text;
  // The 40 lines shown are 2 of heading and 38 files, numbered 000 to 037; 302 - 40 = 262 are left
  // for the closing line, and file 038 must be absent.
  EXPECT_NE(text.find("\n create mode 100644 fichier-037.pb\n… (262 lignes de plus)"), std::string::npos) << text;
  EXPECT_EQ(text.find("fichier-038.pb"), std::string::npos) << text;
  EXPECT_GE(box.top, 0);
  EXPECT_LE(box.bottom, GetSystemMetrics(SM_CYSCREEN)) << "title and OK on the screen";
  // Fails if the rectangle was never filled, in which case the two checks above would pass with
  // zeros.
  EXPECT_GT(box.bottom, box.top);
}

// Two rows of the table of causes end to end: the push that the remote rejects, and the pull
// that conflicts (git for Windows' installer sets pull.rebase=false, which its pull then follows).
TEST(FirstDayCauses, ARejectedPushAndAConflictingPullSayWhatToDo) {
  StoredSettings settings;
  RepoWithRemote repo;
  MustGit(repo.Work(), {"config", "user.name", "T"});
  MustGit(repo.Work(), {"config", "user.email", "t@x"});
  // Without a setting, recent versions of git refuse to pull diverged branches at all, and no
  // conflict would arise.
  MustGit(repo.Work(), {"config", "pull.rebase", "false"});
  // Gives the remote its first commit, the common ancestor of the two edits made below.
  MustGit(repo.Work(), {"push", "-q", "origin", "main"});
  const std::string other = repo.Root() + "\\other";
  MustGit(repo.Root(), {"clone", "-q", "remote.git", "other"});
  WriteFileBytes(JoinPath(other, "readme.txt"), "theirs\n");
  MustGit(other, {"-c", "user.name=T", "-c", "user.email=t@x", "commit", "-q", "-am", "theirs"});
  MustGit(other, {"push", "-q", "origin", "main"});
  // The same file as in the other clone, with different content and from the same ancestor: that
  // is what makes the merge conflict, and the unfetched commit on the remote is what makes the
  // push fail.
  repo.Write("readme.txt", "mine\n");
  MustGit(repo.Work(), {"commit", "-q", "-am", "mine"});

  // The push has to come before the pull: "(fetch first)" is what git says while the remote's
  // commit is still unknown here.
  RunResult r = RunFerrovane(Options({"--push", "--repo", repo.Work()}));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_TRUE(StartsWith(r.boxes[0].text, "Échec: \nTo ../remote.git\n ! [rejected]        main -> main (fetch first)\n"))
      << r.boxes[0];
  // Start and end are checked separately, leaving free the hints that git prints in between.
  EXPECT_TRUE(r.boxes[0].text.ends_with(
      "\n\nLe dépôt distant a des commits que vous n’avez pas : faites « Pull », puis poussez de nouveau."))
      << r.boxes[0];

  r = RunFerrovane(Options({"--pull", "--repo", repo.Work()}));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_NE(r.boxes[0].text.find("\nCONFLICT (content): Merge conflict in readme.txt\n"), std::string::npos)
      << "the merge's own lines, from its standard output" << r.boxes[0];
  EXPECT_TRUE(r.boxes[0].text.ends_with("\n\nConflit : corrigez les fichiers marqués dans l’éditeur, puis « Add + Commit »."))
      << r.boxes[0];
}

}  // namespace
}  // namespace ferrovane::wine
