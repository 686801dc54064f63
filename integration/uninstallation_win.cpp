#include "integration/uninstallation_win.h"

#include <optional>

#include "base/path_parts.h"
#include "base/preference_text.h"
#include "integration/ide_file_win.h"
#include "integration/ide_tools_win.h"
#include "integration/installation.h"
#include "integration/toolbar_prefs.h"
#include "integration/uninstallation.h"
#include "platform/files_win.h"
#include "platform/message_box_win.h"
#include "platform/system_win.h"

namespace ferrovane {
namespace {

using platform::MessageKind;
using platform::PathInfo;

// A theme is well under this (the IDE takes none of 30 MiB or more).
constexpr unsigned long long kMaxThemeBytes = 32ull << 20;

bool Exists(const std::string& path) { return platform::GetPathInfo(path).kind != PathInfo::Kind::Missing; }

// What the removal did and what failed, in the box's order: tools, buttons, theme.
struct Outcome {
  std::vector<std::string> tools, buttons, theme;
  bool failed = false;

  void Fail(std::vector<std::string>& where, std::string line) {
    where.push_back(std::move(line));
    failed = true;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = tools;
    lines.insert(lines.end(), buttons.begin(), buttons.end());
    lines.insert(lines.end(), theme.begin(), theme.end());
    return lines;
  }
};

void RemoveTools(const std::string& toolsFile, Outcome& outcome) {
  if (toolsFile.empty() || !Exists(toolsFile)) return;
  std::string text;
  if (!ReadIdeFileText(toolsFile, text)) return outcome.Fail(outcome.tools, UnreadableLine(toolsFile));
  const ToolsRemovalPlan plan = PlanToolsRemoval(text, platform::LowerCase);
  switch (plan.outcome) {
    case ToolsRemovalPlan::Outcome::Nothing:
      return;
    case ToolsRemovalPlan::Outcome::Unreadable:
      return outcome.Fail(outcome.tools, NotToolsFileLine(toolsFile));
    case ToolsRemovalPlan::Outcome::Ready:
      break;
  }
  if (ReplaceIdeFile(toolsFile, plan.bytes) == IdeFileWrite::Failed)
    return outcome.Fail(outcome.tools, UnwritableLine(toolsFile));
  outcome.tools.push_back(ToolsRemovedLine(toolsFile, plan.removed));
}

// Our theme goes only when it is still the very archive beside this program; a theme the user
// changed, or the program's own archive itself (installed from the Themes folder), stays. True
// when it was removed.
bool RemoveTheme(const std::string& installed, const std::string& ours, Outcome& outcome) {
  if (!platform::IsFile(installed) || platform::SameFile(installed, ours)) return false;
  std::string installedBytes, ourBytes;
  if (!platform::ReadWholeFile(ours, ourBytes, kMaxThemeBytes)) return false;
  if (!platform::ReadWholeFile(installed, installedBytes, kMaxThemeBytes)) {
    outcome.Fail(outcome.theme, UnreadableLine(installed));
    return false;
  }
  if (installedBytes != ourBytes) return false;
  if (!platform::RemoveFile(installed)) {
    outcome.Fail(outcome.theme, NotRemovedLine(installed));
    return false;
  }
  outcome.theme.push_back(ThemeRemovedLine(installed));
  return true;
}

// Our buttons out of the toolbar and, when our theme has just been removed, the IDE's own theme
// chosen again; the file written back in the encoding it was read in, as the installation reads
// and writes it.
void EditPreferences(const std::string& preferences, bool themeRemoved, Outcome& outcome) {
  if (!Exists(preferences)) return;
  std::string bytes;
  if (!platform::ReadWholeFile(preferences, bytes, kMaxIdeFileBytes))
    return outcome.Fail(outcome.buttons, UnreadableLine(preferences));
  TextEncoding encoding = DetectTextEncoding(bytes);
  if (encoding == TextEncoding::Utf8) encoding = TextEncoding::Ansi;
  const std::string text = encoding == TextEncoding::Ansi ? platform::AnsiToUtf8(bytes)
                                                           : DecodeTextBytes(bytes, platform::AnsiToUtf8);
  const ToolbarRemoval removal = RemoveToolbarButtons(text, OurToolActions());
  std::string edited = removal.removed > 0 ? removal.text : text;
  std::optional<std::string> theme;
  if (themeRemoved) theme = ResetThemeChoice(edited, kOurThemeName, kIdeDefaultTheme);
  if (theme) edited = *theme;
  if (removal.removed == 0 && !theme) return;
  // Only those lines may change: the rest must come back byte for byte.
  const std::optional<std::string> same = EncodeText(text, encoding, platform::Utf8ToAnsi);
  const std::optional<std::string> written = EncodeText(edited, encoding, platform::Utf8ToAnsi);
  if (!same || *same != bytes || !written) return outcome.Fail(outcome.buttons, NotReEncodableLine(preferences));
  if (ReplaceIdeFile(preferences, *written) == IdeFileWrite::Failed)
    return outcome.Fail(outcome.buttons, UnwritableLine(preferences));
  if (removal.removed > 0) outcome.buttons.push_back(ButtonsRemovedLine(preferences, removal.removed));
  if (theme) outcome.buttons.push_back(ThemeChoiceResetLine(preferences));
}

int Refuse(const std::string& text) {
  platform::ShowMessage(kUninstallTitle, text, MessageKind::Error);
  return 0;
}

}  // namespace

int UninstallIntegration(const std::string& ideExe) {
  // The same checks as the installation's: a program, and no IDE that would rewrite its files.
  const PathInfo exe = platform::GetPathInfo(ideExe);
  if (exe.kind != PathInfo::Kind::File || exe.size == 0 || !platform::IsWindowsProgram(ideExe))
    return Refuse(kUninstallInvalidPath);
  if (platform::NamedMutexExists(kIdeRunningMutex)) return Refuse(kUninstallIdeRunning);
  if (!platform::ShowMessage(kUninstallTitle, kUninstallQuestion, MessageKind::QuestionNoByDefault)) return 0;
  // The IDE may have been started while the question waited.
  if (platform::NamedMutexExists(kIdeRunningMutex)) return Refuse(kUninstallIdeRunning);

  const std::string ourTheme = FolderPart(platform::ProgramPath()) + kOurThemeName;
  const InstallationPaths paths = DeriveInstallationPaths(ideExe, ourTheme);
  const std::string toolsFile = IdeToolsFile(paths);
  Outcome outcome;
  RemoveTools(toolsFile, outcome);
  const bool themeRemoved = RemoveTheme(paths.themeDestination, ourTheme, outcome);
  if (!toolsFile.empty()) EditPreferences(FolderPart(toolsFile) + kIdePreferencesName, themeRemoved, outcome);

  const std::vector<std::string> lines = outcome.Lines();
  platform::ShowMessage(kUninstallTitle, UninstallationText(lines),
                        outcome.failed ? MessageKind::Error : MessageKind::Information);
  return !outcome.failed && !lines.empty() ? 1 : 0;
}

}  // namespace ferrovane
