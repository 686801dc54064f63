#include "integration/ide_toolbar_win.h"

#include <algorithm>

#include "base/preference_text.h"
#include "integration/ide_file_win.h"
#include "integration/installation.h"
#include "integration/toolbar_prefs.h"
#include "platform/display_win.h"
#include "platform/files_win.h"
#include "platform/system_win.h"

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

  // The IDE opens the file with its preference library and no flags (Preferences.pb,
  // LoadPreferences): a mark says how it is encoded, and a file without one is read in the ANSI
  // code page, whatever bytes it holds. So that file is read, and our pictures' paths written,
  // in that code page, for the IDE to read them back as written.
  TextEncoding encoding = DetectTextEncoding(bytes);
  if (encoding == TextEncoding::Utf8) encoding = TextEncoding::Ansi;
  const std::string text = encoding == TextEncoding::Ansi ? platform::AnsiToUtf8(bytes)
                                                           : DecodeTextBytes(bytes, platform::AnsiToUtf8);
  const ToolbarEdit edit = AddToolbarButtons(text, ours);
  if (edit.outcome == ToolbarEdit::Outcome::Full) return kToolbarFull;
  // Only the group's lines may change: the rest must come back byte for byte.
  const std::optional<std::string> same = EncodeText(text, encoding, platform::Utf8ToAnsi);
  if (!same || *same != bytes) return unchanged + kToolbarUnwritable + preferencesFile;
  const std::optional<std::string> edited = EncodeText(edit.text, encoding, platform::Utf8ToAnsi);
  if (!edited) return unchanged + kToolbarUnwritablePaths;
  if (ReplaceIdeFile(preferencesFile, *edited) == IdeFileWrite::Failed)
    return unchanged + kToolbarUnwritable + preferencesFile;
  return ToolbarButtonsAddedLine(ours.size());
}

bool IdeReadsPreferences(const std::string& preferencesFile) {
  std::string text;
  return ReadIdeFileText(preferencesFile, text) && IsIdePreferencesText(text);
}

}  // namespace ferrovane
