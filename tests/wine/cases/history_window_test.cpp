// The history window end to end: the real Ferrovane.exe started with --history (as the IDE's
// tool starts it) or from the main window's button, real git behind it, repositories made with
// git fast-import; its lists read as list views' items, its keys pressed by window messages.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_win.h"
#include "tests/wine/cases/diff_fixture.h"
#include "tests/wine/cases/history_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Lines = std::vector<std::string>;
using Args = std::vector<std::string>;

constexpr char kHistoryClass[] = "FerrovaneHistoryWindow";
constexpr char kHistoryTitle[] = "Ferrovane — Historique";
// The ids follow the order of the controls from top to bottom, which the first test compares with
// the window's children.
constexpr int kFilterLabel = 501, kFilterField = 502, kCommitList = 503, kDetails = 504, kFiles = 505,
              kDiffKind = 506, kDiffLines = 507;
constexpr int kHistoryButton = 27;
constexpr long long kT0 = kHistoryStart;
// As wide as Gutter's result, two columns of seven, because a hunk's header has no line numbers.
const std::string kHunkGutter(14, ' ');
// The arguments that must stand before the git command in a view's run. The first test checks this
// beginning, then cuts it off by its length to compare the rest.
const Args kViewOptions{"--no-pager", "--no-optional-locks", "--literal-pathspecs", "-c", "core.fsmonitor=false",
                        "-c", "core.quotePath=false", "-c", "color.ui=false", "-c", "diff.noprefix=false",
                        "-c", "diff.mnemonicPrefix=false", "-c", "log.showSignature=false"};
constexpr const char* kAlain = kHistoryAuthor;

// Two right-aligned columns of six characters with a space after each; 0 stands for no number and
// leaves its column blank. Gutter(0, 2) is seven spaces, five more, "2" and a space. A number may
// have six digits at most, as the padding is an unsigned subtraction.
std::string Gutter(int oldNumber, int newNumber) {
  std::string gutter;
  for (const int n : {oldNumber, newNumber}) {
    const std::string digits = n ? std::to_string(n) : std::string();
    gutter.append(6 - digits.size(), ' ').append(digits).push_back(' ');
  }
  return gutter;
}

// The time as the user's short date and time formats write it in the local time.
std::string LocalDateTime(long long seconds) {
  ULARGE_INTEGER ticks;
  // A FILETIME counts steps of 100 nanoseconds from 1601, a commit's time seconds from 1970: the
  // seconds between the two are added, then multiplied by ten million.
  ticks.QuadPart = static_cast<unsigned long long>(seconds + 11644473600LL) * 10000000ULL;
  const FILETIME universal{ticks.LowPart, ticks.HighPart};
  SYSTEMTIME utc, local;
  FileTimeToSystemTime(&universal, &utc);
  // Converts by the daylight saving rules for the commit's date, where FileTimeToLocalFileTime
  // would apply today's offset.
  SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
  wchar_t date[80] = L"", time[80] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &local, nullptr, time, 80);
  return platform::ToUtf8(std::wstring(date) + L" " + time);
}

// The ids of the branch, newest first, as git lists them.
Lines Ids(const std::string& work) {
  Lines ids;
  const std::string out = MustGit(work, {"log", "--format=%H"});
  // Each line is 40 digits and a line feed, hence steps of 41.
  for (size_t at = 0; at + 40 <= out.size(); at += 41) ids.push_back(out.substr(at, 40));
  return ids;
}

LaunchOptions HistoryOf(const std::string& folder) {
  LaunchOptions options;
  options.tail = FerrovaneTail({"--history", "--repo", folder});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  return options;
}

size_t Count(HWND list) { return static_cast<size_t>(Send(list, LVM_GETITEMCOUNT, 0, 0)); }
// The index of the focused row, or -1 when no row has the focus.
int Focused(HWND list) { return static_cast<int>(Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }

// The history window of a session, once its list holds `atLeast` lines.
HWND WaitForHistory(const Session& session, size_t atLeast) {
  const HWND window = session.WaitForWindow(kHistoryClass, kHistoryTitle, std::chrono::seconds(20));
  if (!window) return nullptr;
  WaitFor([&] { return Count(Control(window, kCommitList)) >= atLeast; }, std::chrono::seconds(20));
  return window;
}

// The details' text once it is the one expected (or the time is up): what it shows then.
std::string DetailsOnceThere(HWND window, const std::string& expected) {
  std::string text;
  WaitFor([&] { return (text = Text(Control(window, kDetails))) == expected; });
  return text;
}

Lines FilesOnceThere(HWND window, const Lines& expected) {
  Lines lines;
  WaitFor([&] { return (lines = ListViewItems(Control(window, kFiles))) == expected; });
  return lines;
}

// The diff's lines once the first of them is the one expected.
Lines DiffOnceThere(HWND window, const std::string& first) {
  // Waits for the first line alone and reads at most 50. The expected header must therefore differ
  // from that of the diff shown before, or the old lines could be taken for the new ones.
  Lines lines;
  WaitFor([&] {
    lines = ListViewItems(Control(window, kDiffLines), 0, 50);
    return !lines.empty() && lines.front() == first;
  });
  return lines;
}

// Works where the history window is the whole program: Esc must end the process, with no message
// box on the way.
void CloseHistoryByEscape(Session& session, HWND window) {
  PostKeyPress(Control(window, kCommitList), VK_ESCAPE);
  const RunResult& result = session.WaitForExit();
  EXPECT_FALSE(result.timedOut) << "Esc closes the window, and the program ends";
  EXPECT_TRUE(result.boxes.empty()) << result;
}

// ---------------------------------------------------------------------------------------------

TEST(HistoryWindow, ColumnsDetailsFilesAndDiffOfEachKindOfCommit) {
  // Walks from the merge to the two-line commit and on to the first commit, and checks the
  // details, files and diff on the way. The git calls are read at the end, once the program has
  // ended.
  const std::string& work = RichRepository();
  const Lines ids = Ids(work);
  ASSERT_EQ(ids.size(), 5u);
  // Must follow the making of the repository and Ids, which run git themselves, and precede the
  // session, so that the log read at the end holds the program's calls.
  ClearGitCalls();
  Session session(HistoryOf(work));
  const HWND window = WaitForHistory(session, 5);
  ASSERT_NE(window, nullptr) << session.WaitForExit();
  const HWND list = Control(window, kCommitList);

  std::vector<int> created;
  for (HWND c : Children(window)) created.push_back(GetDlgCtrlID(c));
  EXPECT_EQ(created, (std::vector<int>{kFilterLabel, kFilterField, kCommitList, kDetails, kFiles, kDiffKind, kDiffLines}))
      << "the window's own children, from top to bottom";
  EXPECT_EQ(Text(Control(window, kFilterLabel)), "Filtrer :");
  EXPECT_TRUE(Style(window) & WS_THICKFRAME) << "resizable";
  const RECT client = ClientRect(window);
  EXPECT_GE(client.right, 680);
  EXPECT_GE(client.bottom, 520);
  // A virtual list asks for a row's text when it needs it and does not store the rows, which is
  // what makes a very long history bearable.
  EXPECT_TRUE(Style(list) & LVS_OWNERDATA);

  // Newest first. The merge gets " (fusion)" in the list only; the details and the copied text
  // below keep the bare subject. The two lines of a subject are joined by a space.
  EXPECT_EQ(ListViewCells(list, 0, 0, 10), (Lines{"Merge branch 'side' (fusion)", "Suite", "Côté",
                                                  "Ligne un ligne deux", "Premier commit"}));
  EXPECT_EQ(ListViewCells(list, 1, 0, 10), (Lines{"Alain Martin", "Alain Martin", "Alain Martin", "Zoé Ærøskøbing",
                                                  "Alain Martin"}));
  EXPECT_EQ(ListViewCells(list, 2, 0, 10), (Lines{LocalDateTime(kT0 + 14400), LocalDateTime(kT0 + 10800),
                                                  LocalDateTime(kT0 + 7200), LocalDateTime(kT0 + 3600),
                                                  LocalDateTime(kT0)}));
  Lines shortIds;
  for (const std::string& id : ids) shortIds.push_back(id.substr(0, 8));
  EXPECT_EQ(ListViewCells(list, 3, 0, 10), shortIds);

  // The merge, focused first: its files against its first parent.
  const std::string side = MustGit(work, {"rev-parse", "side"}).substr(0, 40);
  EXPECT_EQ(DetailsOnceThere(window, "Merge branch 'side'\r\n\r\nAuteur : " + std::string(kAlain) + "\r\nCommit : " +
                                         ids[0] + "\r\nParents : " + ids[1] + " " + side + "\r\n"),
            "Merge branch 'side'\r\n\r\nAuteur : " + std::string(kAlain) + "\r\nCommit : " + ids[0] +
                "\r\nParents : " + ids[1] + " " + side + "\r\n");
  // side.txt is new against the first parent, "Suite", though the side branch already had it.
  EXPECT_EQ(FilesOnceThere(window, {"ajouté : side.txt"}), Lines{"ajouté : side.txt"});

  // The two-line subject, by someone committed by someone else.
  for (int i = 0; i < 3; ++i) PostKeyPress(list, VK_DOWN);
  // The posted keys are handled later, so the focus is awaited before anything that depends on the
  // row is read.
  ASSERT_TRUE(WaitFor([&] { return Focused(list) == 3; }));
  // "Validé par" appears here because the committer is not the author; the merge's details above
  // have no such line.
  const std::string details = "Ligne un\r\nligne deux\r\n\r\nCorps du message.\r\n\r\nAuteur : Zoé Ærøskøbing "
                              "<zoe@exemple.fr>\r\nValidé par : Léo Petit <leo@exemple.fr>\r\nCommit : " +
                              ids[3] + "\r\nParents : " + ids[4] + "\r\n";
  EXPECT_EQ(DetailsOnceThere(window, details), details);
  const Lines files{"modifié : a.txt", "supprimé : gone.txt", "ajouté : new.txt", "renommé de old.txt : renamed.txt"};
  EXPECT_EQ(FilesOnceThere(window, files), files);
  EXPECT_EQ(DiffOnceThere(window, kHunkGutter + "@@ -1 +1,2 @@"),
            (Lines{kHunkGutter + "@@ -1 +1,2 @@", Gutter(1, 1) + " un", Gutter(0, 2) + "+deux"}));
  const HWND fileList = Control(window, kFiles);
  // Moves from a.txt to gone.txt, whose single line is removed and so has an old number but no new
  // one.
  PostKeyPress(fileList, VK_DOWN);
  EXPECT_EQ(DiffOnceThere(window, kHunkGutter + "@@ -1 +0,0 @@"),
            (Lines{kHunkGutter + "@@ -1 +0,0 @@", Gutter(1, 0) + "-adieu"}));
  EXPECT_TRUE(WaitFor([&] { return Text(Control(window, kDiffKind)) == "Fichier supprimé"; }));

  // The first commit: against nothing.
  PostKeyPress(list, VK_END);
  ASSERT_TRUE(WaitFor([&] { return Focused(list) == 4; }));
  const std::string first = "Premier commit\r\n\r\nAuteur : " + std::string(kAlain) + "\r\nCommit : " + ids[4] +
                            "\r\nParents : aucun\r\n";
  EXPECT_EQ(DetailsOnceThere(window, first), first);
  // The first commit has no parent to compare with, so its three files count as added.
  const Lines added{"ajouté : a.txt", "ajouté : gone.txt", "ajouté : old.txt"};
  EXPECT_EQ(FilesOnceThere(window, added), added);
  EXPECT_EQ(DiffOnceThere(window, kHunkGutter + "@@ -0,0 +1 @@"), (Lines{kHunkGutter + "@@ -0,0 +1 @@", Gutter(0, 1) + "+un"}));
  EXPECT_TRUE(WaitFor([&] { return Text(Control(window, kDiffKind)) == "Nouveau fichier"; }));

  // Ctrl+A, Ctrl+C: every commit's id and subject, one a line.
  {
    // A posted key message carries no state of Ctrl, so it is held separately while A and C are
    // handled. The inner block lets it go before Esc is posted.
    ShiftHeld ctrl(list, VK_CONTROL);
    ASSERT_TRUE(ctrl.Attached());
    PostKeyPress(list, 'A');
    PostKeyPress(list, 'C');
    // Full ids, not the eight digits of the column, and lines ended by CR LF as clipboard text has
    // them.
    const std::string copied = ids[0] + " Merge branch 'side'\r\n" + ids[1] + " Suite\r\n" + ids[2] + " Côté\r\n" +
                               ids[3] + " Ligne un ligne deux\r\n" + ids[4] + " Premier commit\r\n";
    EXPECT_TRUE(WaitFor([&] { return ClipboardText() == copied; })) << ClipboardText();
  }
  CloseHistoryByEscape(session, window);

  // What reached git: view runs only, ids from git's own list after --end-of-options.
  std::vector<Args> runs;
  for (const GitCall& call : ReadGitCalls()) {
    // The search for the repository's top folder and the start-up check of git are left out, as
    // they are not runs of the view.
    if (std::find(call.args.begin(), call.args.end(), "--show-toplevel") != call.args.end() ||
        std::find(call.args.begin(), call.args.end(), "--version") != call.args.end())
      continue;
    EXPECT_TRUE(std::equal(kViewOptions.begin(), kViewOptions.end(), call.args.begin())) << call;
    runs.push_back(Args(call.args.begin() + static_cast<std::ptrdiff_t>(kViewOptions.size()), call.args.end()));
  }
  const Args log{"log", "-z", "--format=%H%x00%P%x00%an%x00%at%x00%s", "--no-show-signature", "--no-color",
                 "--no-notes", "--encoding=UTF-8", "--"};
  const Args details3{"log", "-1", "-z", "--format=%H%x00%P%x00%an%x00%ae%x00%cn%x00%ce%x00%B", "--no-show-signature",
                      "--no-color", "--no-notes", "--encoding=UTF-8", "--end-of-options", ids[3], "--"};
  // The parent comes before the commit: the other way round, added files would be listed as
  // deleted. The first commit has no parent, so its run below names one id and needs --root,
  // without which diff-tree shows nothing for it.
  const Args files3{"diff-tree", "-r", "-z", "-M", "--no-commit-id", "--no-ext-diff", "--no-textconv",
                    "--name-status", "--end-of-options", ids[4], ids[3], "--"};
  const Args filesRoot{"diff-tree", "-r", "-z", "-M", "--no-commit-id", "--no-ext-diff", "--no-textconv",
                       "--name-status", "--root", "--end-of-options", ids[4], "--"};
  const Args diff3{"diff-tree", "-r", "-M", "-p", "--full-index", "--no-commit-id", "--no-ext-diff", "--no-textconv",
                   "--end-of-options", ids[4], ids[3], "--", "a.txt"};
  Args firstScreen = log;
  // The same log cut to 100 commits: "-n" and "100" go in right after "log".
  firstScreen.insert(firstScreen.begin() + 1, {"-n", "100"});
  ASSERT_GE(runs.size(), 2u);
  // The two runs start together and may be logged in either order, so the pair is compared sorted.
  // They first differ at their second argument, where "-n" comes before "-z", so the smaller one
  // is the run of 100.
  EXPECT_EQ(std::min(runs[0], runs[1]), std::min(log, firstScreen)) << "the log, and a screen's worth beside it";
  EXPECT_EQ(std::max(runs[0], runs[1]), std::max(log, firstScreen));
  // The other runs depend on which row was focused when, so they are looked for anywhere in the
  // log and further ones are allowed.
  for (const Args& expected : {details3, files3, filesRoot, diff3})
    EXPECT_NE(std::find(runs.begin(), runs.end(), expected), runs.end()) << ::testing::PrintToString(expected);
}

TEST(HistoryWindow, TheFilterKeepsTheCommitsWhoseSubjectAuthorOrIdHoldsTheText) {
  const std::string& work = RichRepository();
  const Lines ids = Ids(work);
  // As the IDE's tool starts it: --project with the active source.
  LaunchOptions options;
  // The path is a file in the repository, not a folder; the program must find the repository from
  // it.
  options.tail = FerrovaneTail({"--history", "--project", JoinPath(work, "a.txt")});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  Session session(options);
  const HWND window = WaitForHistory(session, 5);
  ASSERT_NE(window, nullptr) << session.WaitForExit();
  const HWND list = Control(window, kCommitList);
  // The rows build on one another, as each text replaces the last in the same window. Capitals do
  // not count, even accented ones: "ZOÉ" finds the author Zoé and "ôTÉ" the subject "Côté". Ten
  // digits of an id match although the column shows eight, and the empty text at the end brings
  // back the five commits.
  const struct {
    std::string typed;
    Lines subjects;
  } cases[] = {
      {"ZOÉ", {"Ligne un ligne deux"}},
      {"merge", {"Merge branch 'side' (fusion)"}},
      {"ôTÉ", {"Côté"}},
      {ids[1].substr(0, 10), {"Suite"}},
      {"absent", {}},
      {"", {"Merge branch 'side' (fusion)", "Suite", "Côté", "Ligne un ligne deux", "Premier commit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetText(Control(window, kFilterField), c.typed);
    Lines shown;
    // The assignment inside the comparison keeps the last rows read for the failure message.
    EXPECT_TRUE(WaitFor([&] { return (shown = ListViewCells(list, 0, 0, 10)) == c.subjects; }))
        << ::testing::PrintToString(shown);
  }
  // The details follow the first commit kept.
  SetText(Control(window, kFilterField), "côté");
  EXPECT_TRUE(WaitFor([&] { return Text(Control(window, kDetails)).rfind("Côté\r\n", 0) == 0; }));
  CloseHistoryByEscape(session, window);
}

TEST(HistoryWindow, ARepositoryWithoutCommitsSaysSoAndAFolderOutsideAnyGetsTheStatusFailure) {
  {
    Session session(HistoryOf(EmptyRepository()));
    // The sentence about the missing commits is itself a row of the list, so one line is awaited
    // and not none.
    const HWND window = WaitForHistory(session, 1);
    ASSERT_NE(window, nullptr) << session.WaitForExit();
    EXPECT_EQ(ListViewItems(Control(window, kCommitList)), Lines{"Aucun commit pour l’instant."});
    EXPECT_EQ(Text(Control(window, kDetails)), "");
    CloseHistoryByEscape(session, window);
  }
  TempDir outside;
  const RunResult r = RunFerrovane(HistoryOf(outside.Path()));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git status");
  // Compares the beginning only, because the rest of git's sentence may vary.
  EXPECT_EQ(r.boxes[0].text.rfind("Échec: \nfatal: not a git repository", 0), 0u) << r.boxes[0];
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
}

TEST(HistoryWindow, NoConfiguredProgramRunsAndTextStaysRightWhateverTheConfigurationAsks) {
  const std::string& work = HostileRepository();
  // The marker writes to the folder above the repository, which is the suite's folder.
  const std::string ran = JoinPath(SuiteFolder(), "ran-marker.sh");
  {
    // The block ends the session before the marker's file is looked for, so a program started late
    // would not be missed.
    Session session(HistoryOf(work));
    const HWND window = WaitForHistory(session, 3);
    ASSERT_NE(window, nullptr) << session.WaitForExit();
    const HWND list = Control(window, kCommitList);
    EXPECT_EQ(ListViewCells(list, 0, 0, 10), (Lines{"Signé, accentué", "Été à Paris", "Base"}))
        << "UTF-8 whatever the output encoding; Latin-1 bytes read in the ANSI code page";
    EXPECT_EQ(ListViewCells(list, 1, 0, 10), (Lines{"Alain Martin", "René Dupré", "Alain Martin"}));
    EXPECT_TRUE(WaitFor([&] { return Text(Control(window, kDetails)).rfind("Signé, accentué\r\n\r\n", 0) == 0; }));
    PostKeyPress(list, VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return Text(Control(window, kDetails)).rfind("Été à Paris\r\n\r\nAuteur : René Dupré", 0) == 0; }))
        << Text(Control(window, kDetails));
    // diff.external would replace this patch and diff.marked.textconv would change its text, so
    // the plain lines show that neither was used.
    EXPECT_EQ(DiffOnceThere(window, kHunkGutter + "@@ -1 +1,2 @@"),
              (Lines{kHunkGutter + "@@ -1 +1,2 @@", Gutter(1, 1) + " un", Gutter(0, 2) + "+deux"}))
        << "git's own patch, no external diff, no text converter, no colour";
    CloseHistoryByEscape(session, window);
  }
  EXPECT_FALSE(PathExists(ran)) << "no configured program ran";
  // The fixture holds: git's own log does run the signature check.
  Git(work, {"log", "-1"});
  EXPECT_TRUE(PathExists(ran)) << "the marker is what log.showSignature runs";
  // Removed so that the test can run again in the same driver without finding this file.
  DeleteFileW(platform::ToWide(ran).c_str());
}

TEST(HistoryWindow, FromTheMainWindowsButtonOverItUntilEsc) {
  const std::string& work = RichRepository();
  StoredSettings settings;
  LaunchOptions options;
  options.tail = FerrovaneTail({"--repo", work});
  Session session(options);
  const HWND main = session.WaitForWindow({}, kMainWindowTitle, std::chrono::seconds(20));
  ASSERT_NE(main, nullptr) << session.WaitForExit();
  const HWND button = Control(main, kHistoryButton);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Text(button), "Historique…");
  // The click is posted once the main window takes input, so that it is not made during start-up.
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }));
  // Posted, not sent: a sent click would return only when its handler does, and the test has to go
  // on while the history window is open.
  PostMessageW(button, BM_CLICK, 0, 0);
  const HWND window = WaitForHistory(session, 5);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), main);
  EXPECT_FALSE(IsWindowEnabled(main)) << "the main window takes no input meanwhile";
  PostKeyPress(Control(window, kCommitList), VK_ESCAPE);
  // The history window must go first and the main window take input again; then WM_CLOSE can end
  // the program, which Esc alone does not do here.
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(session.WaitForExit().timedOut);
}

TEST(HistoryWindow, AHundredThousandCommitsShowTheirFirstScreenThenTheirEndAndTheWindowAnswers) {
  const std::string& work = LargeRepository();
  Session session(HistoryOf(work));
  // One line is enough: waiting for the whole list would hide whether the first commits appear
  // early.
  const HWND window = WaitForHistory(session, 1);
  ASSERT_NE(window, nullptr) << session.WaitForExit();
  const HWND list = Control(window, kCommitList);
  EXPECT_EQ(ListViewCells(list, 0, 0, 1), Lines{"Commit 100000"});
  // Stays false once a single poll has failed, because the && then skips later ones. Each poll
  // gives the window two seconds to handle an empty message, so a user interface blocked by
  // reading git's output would be caught.
  bool answered = true;
  ASSERT_TRUE(WaitFor(
      [&] {
        DWORD_PTR result = 0;
        answered = answered && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
        return Count(list) == 100000;
      },
      std::chrono::seconds(120)));
  EXPECT_TRUE(answered) << "the window answered while git wrote";
  PostKeyPress(list, VK_END);
  // Rows count from 0 and the newest is on top, so "Commit 1" is at 99,999.
  EXPECT_TRUE(WaitFor([&] { return Focused(list) == 99999; }));
  EXPECT_EQ(ListViewCells(list, 0, 99999, 1), Lines{"Commit 1"});
  EXPECT_TRUE(WaitFor([&] { return Text(Control(window, kDetails)).rfind("Commit 1\r\n\r\nAuteur : C <c@x>", 0) == 0; }));
  CloseHistoryByEscape(session, window);
}

}  // namespace
}  // namespace ferrovane::wine
