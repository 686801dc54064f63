// The IDE integration end to end, as a new user meets it: Ferrovane.exe and the built
// Fenwold.prefs in a folder of their own, an IDE that already has tools of the user's, the
// assistant opened by a start without parameters, "Installer"; then the IDE, started as on any
// later day, runs our tools on a source of a real repository.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "integration/setup_assistant_layout.h"
#include "platform/text_win.h"
#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {


using Args = std::vector<std::string>;

// What the stand-in IDE logged about running one tool, and the boxes the tool showed.
struct ToolRun {
  std::vector<std::string> ran;  // "ran", process id, command line, working folder, PB_TOOL_Project
  std::string exitCode;
  std::vector<MessageBoxRecord> boxes;
};

// What the test does with the tool's window (the commit window), given the tool's process.
using WindowAction = std::function<void(DWORD processId)>;

// The IDE started without /A, reading its own tools file, asked to run one tool for the active
// source (and the open project, if any); the tool's boxes are answered with OK, its window is
// handled by `inWindow`.
ToolRun RunToolFromIde(const StandInIde& ide, const std::string& name, const std::string& source,
                       const std::string& project, const WindowAction& inWindow) {
  const size_t logged = ide.ToolsLog().size();
  ChildOptions options;
  options.program = ide.Exe();
  Args args{"/RUN", name, "/SOURCE", source};
  if (!project.empty()) args.insert(args.end(), {"/PROJECT", project});
  options.tail = CommandTail(args);
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  Child child(options);

  ToolRun run;
  std::optional<BoxWatcher> watcher;
  for (int i = 0; i < 3000 && !watcher; ++i) {
    const auto log = ide.ToolsLog();
    for (size_t k = logged; k < log.size(); ++k) {
      if (log[k].size() >= 5 && log[k][0] == "ran") {
        run.ran = log[k];
        watcher.emplace(static_cast<DWORD>(std::stoul(log[k][1])), DefaultAnswer);
      }
    }
    if (!watcher && !child.Running()) break;
    if (!watcher) Sleep(10);
  }
  EXPECT_TRUE(watcher) << "the IDE ran no tool";
  if (watcher) inWindow(static_cast<DWORD>(std::stoul(run.ran[1])));
  EXPECT_TRUE(child.Wait(std::chrono::seconds(60)));
  if (watcher) {
    watcher->Stop();
    run.boxes = watcher->Boxes();
  }
  const auto log = ide.ToolsLog();
  if (!log.empty() && log.back().size() == 2 && log.back()[0] == "ended") run.exitCode = log.back()[1];
  return run;
}

std::vector<ToolKeys> UsersTools() {
  ToolKeys format = IdeToolKeys("C:\\Outils\\Formater.exe", "\"%FILE\"", "Formater le source");
  ToolKeys help = IdeToolKeys("C:\\Outils\\Aide.exe", "%WORD", "Aide sur le mot");
  help.emplace_back("CleInconnue", "gardée");
  return {format, help};
}

// The tools file after the install: the user's tools, then the nine of the built file with
// their Command beside the program; the rest of their bytes as built.
std::string ExpectedIdeTools(const std::string& programFolder) {
  const std::string built = ReadFileBytes(BuiltToolsFile());
  const std::string countLine = "ToolCount = 9\r\n";
  std::string ours = built.substr(built.find(countLine) + countLine.size());
  for (int i = 8; i >= 0; --i) {
    const std::string from = "[Tool_" + std::to_string(i) + "]";
    ours.replace(ours.find(from), from.size(), "[Tool_" + std::to_string(i + 2) + "]");
  }
  const std::string bare = "Command = Ferrovane.exe\r\n";
  const std::string absolute = "Command = " + JoinPath(programFolder, "Ferrovane.exe") + "\r\n";
  for (size_t at; (at = ours.find(bare)) != std::string::npos;) ours.replace(at, bare.size(), absolute);
  std::string users = IdeToolsFileBytes(UsersTools());
  users.replace(users.find("ToolCount = 2"), 13, "ToolCount = 11");
  return users + ours;
}

TEST(IdeIntegration, InstallThenTheIdesToolsCommitAndPushTheActiveSource) {
  StoredSettings settings;  // origin and main
  const std::string before = IdeToolsFileBytes(UsersTools());
  StoredIdeConfiguration configuration(before);
  StandInIde ide;
  TempDir dir;
  const std::string program = dir / "Ferrovane é";
  CreateFolder(program);
  ASSERT_TRUE(CopyFileW(platform::ToWide(FerrovaneExe()).c_str(),
                        platform::ToWide(JoinPath(program, "Ferrovane.exe")).c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(platform::ToWide(BuiltToolsFile()).c_str(),
                        platform::ToWide(JoinPath(program, "Fenwold.prefs")).c_str(), FALSE));
  WriteFileBytes(JoinPath(program, "Larkspire.zip"), "PK theme");
  CopyBuiltPictures(program);

  {
    Session session(AssistantStart(JoinPath(program, "Ferrovane.exe")));
    HWND assistant = session.WaitForWindow({}, kAssistantTitle);
    ASSERT_NE(assistant, nullptr);
    SetText(Control(assistant, IdeExeField), ide.Exe());
    Click(Control(assistant, InstallButton));
    const RunResult& r = session.WaitForExit();
    ASSERT_EQ(r.boxes.size(), 2u) << r;
    EXPECT_EQ(r.boxes[1].text, "Intégration importée !\n- Thème copié dans: " + ide.Folder() +
                                   "\\Themes\\Larkspire.zip\n- Outils importés dans : " + RoamingIdeTools() + kButtonsAdded);
  }
  const std::string ideTools = RoamingIdeTools();
  EXPECT_EQ(ReadFileBytes(ideTools), ExpectedIdeTools(program));
  EXPECT_EQ(ReadFileBytes(ideTools + ".bak"), before);
  const auto starts = ide.Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].commandLine, "\"" + ide.Exe() + "\" /A \"" + ideTools + "\"");
  EXPECT_EQ(starts[0].show, "hidden");
  EXPECT_EQ(starts[0].gitTerminalPrompt, "<unset>") << "git's settings stay git's, not the IDE's";

  // A later day: the IDE, started as usual, commits and pushes the saved active source. The
  // commit window asks for the message and shows the file; the --push after --ask-message is a
  // switch.
  RepoWithRemote repo;
  const std::string source = repo / "main.pb";
  repo.Write("main.pb", "Debug \"é\"\n");
  ClearGitCalls();
  const std::string message = "Premier essai : « é »";
  std::vector<std::string> listed;
  ToolRun run = RunToolFromIde(ide, "Git - Valider et pousser", source, {}, [&](DWORD tool) {
    HWND window = WaitForTopLevel(tool, {}, kCommitWindowTitle, std::chrono::seconds(15));
    ASSERT_NE(window, nullptr);
    listed = ListViewItems(Control(window, 314));
    SetText(Control(window, 316), message);
    Click(Control(window, IDOK));
  });
  EXPECT_EQ(listed, std::vector<std::string>{"nouveau : main.pb"});
  ASSERT_EQ(run.ran.size(), 5u);
  EXPECT_EQ(run.ran[2], "\"" + JoinPath(program, "Ferrovane.exe") + "\" --commit \"\" --ask-message --push --project \"" +
                            source + "\"");
  EXPECT_EQ(run.ran[3], repo.Work() + "\\");
  EXPECT_EQ(run.ran[4], "<unset>");
  EXPECT_EQ(run.exitCode, "0");
  ASSERT_EQ(run.boxes.size(), 2u);
  EXPECT_EQ(run.boxes[0].title, "Git commit");
  EXPECT_EQ(run.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << run.boxes[0];
  EXPECT_EQ(run.boxes[1].title, "Git push");
  EXPECT_EQ(run.boxes[1].text.rfind("OK:\nTo ", 0), 0u) << run.boxes[1];
  // The commit window's opening starts the status and the lookup of the top level at once, then,
  // beside them, the lookup of the branch the push takes; its diff view's read-only runs aside.
  auto calls = WithoutViewRuns(OperationCalls(3));
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(std::multiset<Args>({calls[0].args, calls[1].args, calls[2].args}),
            std::multiset<Args>({{"rev-parse", "--show-toplevel"}, {"-c", "core.quotePath=false", "status", "--porcelain"},
                                 {"--no-pager", "symbolic-ref", "-q", "HEAD"}}));
  for (const GitCall& c : calls) EXPECT_TRUE(SamePath(c.folder, repo.Work())) << c;
  EXPECT_EQ(calls[3].args, (Args{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"}));
  EXPECT_EQ(calls[4].args, (Args{"-c", "core.quotePath=false", "add", "-A"}));
  EXPECT_EQ(calls[5].args, (Args{"-c", "core.quotePath=false", "commit", "-F", "-"}));
  EXPECT_EQ(calls[6].args, (Args{"push", "origin", "main"}));
  EXPECT_EQ(repo.RemoteLog(), (std::vector<std::string>{message, "first"}));

  // An unsaved source: %FILE is empty, and the open project names the repository. OK with the
  // empty field commits "update", --commit's own default.
  repo.Write("autre.pb", "x\n");
  ClearGitCalls();
  run = RunToolFromIde(ide, "Git - Valider tout", "", repo / "app.pbp", [](DWORD tool) {
    HWND window = WaitForTopLevel(tool, {}, kCommitWindowTitle, std::chrono::seconds(15));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(window) == Control(window, 316); }));
    Click(Control(window, IDOK));
  });
  ASSERT_EQ(run.ran.size(), 5u);
  EXPECT_EQ(run.ran[2], "\"" + JoinPath(program, "Ferrovane.exe") + "\" --commit \"\" --ask-message --project \"\"");
  EXPECT_EQ(run.ran[4], repo / "app.pbp");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].title, "Git commit");
  calls = WithoutViewRuns(OperationCalls(2));
  ASSERT_EQ(calls.size(), 5u);
  for (const GitCall& c : calls) EXPECT_TRUE(SamePath(c.folder, repo.Work())) << c;
  EXPECT_EQ(calls[4].args, (Args{"-c", "core.quotePath=false", "commit", "-F", "-"}));
  EXPECT_EQ(MustGit(repo.Work(), {"log", "-1", "--format=%s"}), "update\n");
}

}  // namespace
}  // namespace ferrovane::wine
