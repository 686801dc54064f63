#include "integration/ide_toolbar_win.h"

#include <algorithm>

#include "base/preference_text.h"
#include "integration/ide_file_win.h"
#include "integration/installation.h"
#include "integration/toolbar_prefs.h"
#include "platform/files_win.h"
#include "platform/system_win.h"
#include "platform/window_win.h"

namespace ferrovane {

std::string AddIdeToolbarButtons(const std::string& preferencesFile, const std::string& picturesFolder) {
  const std::string unchanged = kToolbarUnchanged;
  if (platform::GetPathInfo(preferencesFile).kind == platform::PathInfo::Kind::Missing)
    return unchanged + preferencesFile + kToolbarNoFile;
  std::string bytes;
  if (!platform::ReadWholeFile(preferencesFile, bytes, kMaxIdeFileBytes))
    return unchanged + kToolbarUnreadable + preferencesFile;

  const std::vector<ToolbarItem> ours =
      OurToolbarButtons(picturesFolder, ToolbarPictureSize(platform::DisplayDpi().x));
  // A picture that fails to load would bring up an error box at every start of the IDE.
  for (const ToolbarItem& button : ours) {
    const std::string picture = button.icon.substr(button.icon.find(':') + 1);
    if (!platform::IsFile(picture)) return unchanged + kToolbarNoPicture + picture;
  }

  TextEncoding encoding = DetectTextEncoding(bytes);
  const std::string text = DecodeTextBytes(bytes, platform::AnsiToUtf8);
  // The IDE reads a file without a mark in the ANSI code page: an ASCII file stays one it reads.
  if (encoding == TextEncoding::Utf8 &&
      std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    encoding = TextEncoding::Ansi;
  const ToolbarEdit edit = AddToolbarButtons(text, ours);
  if (edit.outcome == ToolbarEdit::Outcome::Full) return kToolbarFull;
  // Only the group's lines may change: the rest must come back byte for byte.
  const std::optional<std::string> same = EncodeText(text, encoding, platform::Utf8ToAnsi);
  const std::optional<std::string> edited = EncodeText(edit.text, encoding, platform::Utf8ToAnsi);
  if (!same || *same != bytes || !edited) return unchanged + kToolbarUnwritable + preferencesFile;
  if (ReplaceIdeFile(preferencesFile, *edited) == IdeFileWrite::Failed)
    return unchanged + kToolbarUnwritable + preferencesFile;
  return ToolbarButtonsAddedLine(ours.size());
}

bool IdeReadsPreferences(const std::string& preferencesFile) {
  std::string text;
  return ReadIdeFileText(preferencesFile, text) && IsIdePreferencesText(text);
}

}  // namespace ferrovane
