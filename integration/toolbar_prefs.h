// The IDE's toolbar in PureBasic.prefs (group [ToolbarNew]): our git buttons, added to the
// user's toolbar by editing that group's lines where they stand, every other byte untouched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane {

// True when the IDE reads the text as its preferences: it has a [Global] group with a Version
// key. The IDE takes any other file for none, and writes its own when it ends.
bool IsIdePreferencesText(std::string_view text);

// The IDE shows no more toolbar items than this.
inline constexpr size_t kMaxToolbarItems = 50;

// One item as the IDE stores it: Icon_k and Action_k.
struct ToolbarItem {
  std::string icon;    // "Separator", "Space", "Menu:<name>" or "External:<PNG path>"
  std::string action;  // "Menu:<name>", "Tool:<menu name>", empty for a separator or a space
  friend bool operator==(const ToolbarItem&, const ToolbarItem&) = default;
};

// The IDE's own toolbar when its file has no toolbar group at all.
const std::vector<ToolbarItem>& DefaultToolbar();

// The size of the pictures for the display: the IDE shows an External: picture as it is, not
// scaled, so 16 px at 96 DPI, 20 at 120, 24 at 144, 32 from 192 on.
int ToolbarPictureSize(int dpi);

// Our buttons, in the order of our tools (kOurTools, those with a picture): each runs one of our
// tools ("Tool:" + its menu name) and shows our picture of that size from the folder (which ends
// with a separator).
std::vector<ToolbarItem> OurToolbarButtons(const std::string& picturesFolder, int size);

// The file name of one of our pictures at one size, such as "git-push-24.png".
std::string PictureFileName(std::string_view picture, int size);

// The file's text (UTF-8) with our buttons in its [ToolbarNew] group: an item whose action is
// one of ours gets our picture in place; the missing ones are appended, after a separator when
// the last item is neither one nor one of ours. Without [ToolbarNew], a new group is appended with the items of the
// old [Toolbar] group (left as it is), or with the default toolbar, then ours. Full, and no
// text, when the toolbar would hold more than kMaxToolbarItems items.
struct ToolbarEdit {
  enum class Outcome { Ready, Full } outcome = Outcome::Ready;
  std::string text;
};
ToolbarEdit AddToolbarButtons(std::string_view text, const std::vector<ToolbarItem>& ours);

// Removing our buttons never edits a toolbar group that says it holds more items than this.
inline constexpr size_t kMaxEditedToolbarItems = 1000;

// The file's text (UTF-8) without our buttons in its [ToolbarNew] group: each item whose action
// is one of `ourActions` goes, and with it a separator right before one of them (the one the
// installation put there); the other items keep their order. The group's ItemCount, Icon_k and
// Action_k lines are written again, in the IDE's order, where its first such line stood; every
// other line of the file stays as it was. `removed` counts our buttons; none: no text.
struct ToolbarRemoval {
  size_t removed = 0;
  std::string text;
};
ToolbarRemoval RemoveToolbarButtons(std::string_view text, const std::vector<std::string>& ourActions);

// The text with [Global] CurrentTheme set to `defaultTheme` when it names `theme` (without
// regard to ASCII case), the rest as it was; nothing when it does not.
std::optional<std::string> ResetThemeChoice(std::string_view text, std::string_view theme,
                                            const std::string& defaultTheme);

}  // namespace ferrovane
