#include "integration/toolbar_prefs.h"

#include <optional>

#include "base/ascii_text.h"
#include "base/preference_text.h"
#include "integration/our_tools.h"
#include "integration/prefs_lines.h"

namespace ferrovane {
namespace {

constexpr char kToolbarGroup[] = "ToolbarNew";
constexpr char kOldToolbarGroup[] = "Toolbar";
constexpr char kItemCountKey[] = "ItemCount";
constexpr char kSeparator[] = "Separator";

using Line = PrefsLine;
using Group = PrefsGroup;

std::optional<Group> FindGroup(const std::vector<Line>& lines, std::string_view name) {
  return FindPrefsGroup(lines, name);
}
std::optional<size_t> FindKey(const std::vector<Line>& lines, const Group& group, std::string_view key) {
  return FindPrefsKey(lines, group, key);
}

std::string IconKey(size_t k) { return "Icon_" + std::to_string(k); }
std::string ActionKey(size_t k) { return "Action_" + std::to_string(k); }

// The number of items a toolbar group says it has: its ItemCount, or the default toolbar's
// without one.
size_t ItemCount(const std::vector<Line>& lines, const Group& group) {
  const auto countLine = FindKey(lines, group, kItemCountKey);
  const long long read = countLine ? PreferenceNumber(PrefsValue(lines[*countLine])) : 0;
  return !countLine ? DefaultToolbar().size() : read > 0 ? static_cast<size_t>(read) : 0;
}

// The items the IDE reads from a toolbar group: ItemCount, then Icon_k and Action_k for k = 1...;
// a missing key keeps the default item at that position. At most `limit` of them: one beyond
// the most the IDE shows is enough to tell that nothing more fits.
std::vector<ToolbarItem> ReadItems(const std::vector<Line>& lines, const Group& group,
                                   size_t limit = kMaxToolbarItems + 1) {
  const auto& defaults = DefaultToolbar();
  const size_t count = ItemCount(lines, group);
  std::vector<ToolbarItem> items;
  for (size_t k = 1; k <= count && k <= limit; ++k) {
    ToolbarItem item = k <= defaults.size() ? defaults[k - 1] : ToolbarItem{};
    if (const auto icon = FindKey(lines, group, IconKey(k))) item.icon = ClassifyPreferenceLine(lines[*icon].body).value;
    if (const auto action = FindKey(lines, group, ActionKey(k))) item.action = ClassifyPreferenceLine(lines[*action].body).value;
    items.push_back(item);
  }
  return items;
}

bool IsOneOf(const ToolbarItem& item, const std::vector<ToolbarItem>& ours) {
  for (const ToolbarItem& button : ours) {
    if (item.action == button.action) return true;
  }
  return false;
}

// Our buttons that the items lack, after a separator unless the last item is one, or is one of
// ours (an older installation's, which the new buttons join).
std::vector<ToolbarItem> MissingButtons(const std::vector<ToolbarItem>& items, const std::vector<ToolbarItem>& ours) {
  std::vector<ToolbarItem> added;
  for (const ToolbarItem& button : ours) {
    if (!IsOneOf(button, items)) added.push_back(button);
  }
  if (!added.empty() && !items.empty() && items.back().icon != kSeparator && !IsOneOf(items.back(), ours))
    added.insert(added.begin(), ToolbarItem{kSeparator, ""});
  return added;
}

std::vector<Line> ItemLines(const std::vector<ToolbarItem>& items, size_t firstK, const std::string& end) {
  std::vector<Line> lines;
  for (size_t i = 0; i < items.size(); ++i) {
    lines.push_back({IconKey(firstK + i) + " = " + items[i].icon, end});
    lines.push_back({ActionKey(firstK + i) + " = " + items[i].action, end});
  }
  return lines;
}

}  // namespace

bool IsIdePreferencesText(std::string_view text) {
  const std::vector<Line> lines = SplitPrefsLines(text);
  const std::optional<Group> global = FindGroup(lines, "Global");
  return global && FindKey(lines, *global, "Version");
}

const std::vector<ToolbarItem>& DefaultToolbar() {
  static const std::vector<ToolbarItem> items = [] {
    std::vector<ToolbarItem> list;
    for (const char* name : {"New", "Open", "Save", "", "Close", "", "Cut", "Copy", "Paste", "", "Undo", "Redo", "",
                             "Compile", "CompilerOptions", "", "Debugger", "Stop", "Run", "Step", "StepOver",
                             "StepOut", "Kill"}) {
      const std::string menu = std::string("Menu:") + name;
      list.push_back(*name ? ToolbarItem{menu, menu} : ToolbarItem{kSeparator, ""});
    }
    return list;
  }();
  return items;
}

int ToolbarPictureSize(int dpi) {
  if (dpi >= 192) return 32;
  if (dpi >= 144) return 24;
  if (dpi >= 120) return 20;
  return 16;
}

std::string PictureFileName(std::string_view picture, int size) {
  return std::string(picture) + "-" + std::to_string(size) + ".png";
}

std::vector<ToolbarItem> OurToolbarButtons(const std::string& picturesFolder, int size) {
  std::vector<ToolbarItem> buttons;
  for (const OurTool& tool : kOurTools) {
    if (tool.picture)
      buttons.push_back({"External:" + picturesFolder + PictureFileName(tool.picture, size), std::string("Tool:") + tool.name});
  }
  return buttons;
}

ToolbarEdit AddToolbarButtons(std::string_view text, const std::vector<ToolbarItem>& ours) {
  std::vector<Line> lines = SplitPrefsLines(text);
  const std::string end = lines.empty() || lines.front().end.empty() ? "\r\n" : lines.front().end;
  ToolbarEdit edit;

  const std::optional<Group> group = FindGroup(lines, kToolbarGroup);
  if (!group) {
    // The IDE reads the old group, or has its default toolbar; it saves [ToolbarNew] only.
    const std::optional<Group> old = FindGroup(lines, kOldToolbarGroup);
    std::vector<ToolbarItem> items = old ? ReadItems(lines, *old) : DefaultToolbar();
    const std::vector<ToolbarItem> added = MissingButtons(items, ours);
    items.insert(items.end(), added.begin(), added.end());
    if (items.size() > kMaxToolbarItems) {
      edit.outcome = ToolbarEdit::Outcome::Full;
      return edit;
    }
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = end;
    lines.push_back({std::string("[") + kToolbarGroup + "]", end});
    lines.push_back({std::string(kItemCountKey) + " = " + std::to_string(items.size()), end});
    const std::vector<Line> itemLines = ItemLines(items, 1, end);
    lines.insert(lines.end(), itemLines.begin(), itemLines.end());
    edit.text = JoinPrefsLines(lines);
    return edit;
  }

  const std::vector<ToolbarItem> items = ReadItems(lines, *group);
  const std::vector<ToolbarItem> added = MissingButtons(items, ours);
  if (items.size() + added.size() > kMaxToolbarItems) {
    edit.outcome = ToolbarEdit::Outcome::Full;
    return edit;
  }
  // Ours already there get our picture, on their own Icon_k line.
  std::vector<Line> insertedIcons;
  for (size_t k = 1; k <= items.size(); ++k) {
    for (const ToolbarItem& button : ours) {
      if (items[k - 1].action != button.action || items[k - 1].icon == button.icon) continue;
      if (const auto icon = FindKey(lines, *group, IconKey(k))) {
        lines[*icon].body = WithPrefsValue(lines[*icon].body, button.icon);
      } else {
        insertedIcons.push_back({IconKey(k) + " = " + button.icon, end});
      }
    }
  }
  std::vector<Line> appended = insertedIcons;
  // A key already in the group beyond its ItemCount (left by a hand) gets the value in place:
  // the IDE would read that first line of the key.
  auto set = [&](const std::string& key, const std::string& value) {
    if (const auto line = FindKey(lines, *group, key)) {
      lines[*line].body = WithPrefsValue(lines[*line].body, value);
    } else {
      appended.push_back({key + " = " + value, end});
    }
  };
  for (size_t i = 0; i < added.size(); ++i) {
    set(IconKey(items.size() + 1 + i), added[i].icon);
    set(ActionKey(items.size() + 1 + i), added[i].action);
  }
  // After the group's last key line, so that its trailing blank or comment lines stay after it.
  size_t at = group->header + 1;
  for (size_t i = group->header + 1; i < group->last; ++i)
    if (ClassifyPreferenceLine(lines[i].body).kind == PreferenceLine::Kind::Key) at = i + 1;
  if (!appended.empty() && lines[at - 1].end.empty()) lines[at - 1].end = end;
  if (!added.empty()) {
    const std::string count = std::to_string(items.size() + added.size());
    if (const auto countLine = FindKey(lines, *group, kItemCountKey)) {
      lines[*countLine].body = WithPrefsValue(lines[*countLine].body, count);
    } else {
      appended.insert(appended.begin(), {std::string(kItemCountKey) + " = " + count, end});
    }
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), appended.begin(), appended.end());
  edit.text = JoinPrefsLines(lines);
  return edit;
}

ToolbarRemoval RemoveToolbarButtons(std::string_view text, const std::vector<std::string>& ourActions) {
  ToolbarRemoval removal;
  std::vector<Line> lines = SplitPrefsLines(text);
  const std::optional<Group> group = FindGroup(lines, kToolbarGroup);
  if (!group) return removal;
  const size_t count = ItemCount(lines, *group);
  // Far beyond anything the IDE shows or an installation writes: not a toolbar of ours to edit.
  if (count > kMaxEditedToolbarItems) return removal;
  const std::vector<ToolbarItem> items = ReadItems(lines, *group, count);
  auto ours = [&](size_t i) {
    for (const std::string& action : ourActions) {
      if (i < items.size() && items[i].action == action) return true;
    }
    return false;
  };
  std::vector<ToolbarItem> kept;
  for (size_t i = 0; i < items.size(); ++i) {
    if (ours(i)) {
      ++removal.removed;
    } else if (!(items[i].icon == kSeparator && ours(i + 1))) {
      kept.push_back(items[i]);  // a separator goes with the button of ours after it
    }
  }
  if (removal.removed == 0) return removal;

  // The group's item lines are written again in the IDE's order where its first one stood;
  // its other lines (comments, blank lines, keys of its own) stay where they are.
  auto isItemKey = [&](const Line& line) {
    const PreferenceLine key = ClassifyPreferenceLine(line.body);
    if (key.kind != PreferenceLine::Kind::Key) return false;
    if (SameAsciiName(key.name, kItemCountKey)) return true;
    for (size_t k = 1; k <= count; ++k) {
      if (SameAsciiName(key.name, IconKey(k)) || SameAsciiName(key.name, ActionKey(k))) return true;
    }
    return false;
  };
  const std::string end = lines[group->header].end.empty() ? "\r\n" : lines[group->header].end;
  std::vector<Line> edited(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(group->header) + 1);
  std::optional<size_t> at;
  for (size_t i = group->header + 1; i < group->last; ++i) {
    if (!isItemKey(lines[i])) {
      edited.push_back(lines[i]);
      continue;
    }
    if (at) continue;
    at = edited.size();
  }
  std::vector<Line> itemLines{{std::string(kItemCountKey) + " = " + std::to_string(kept.size()), end}};
  const std::vector<Line> keptLines = ItemLines(kept, 1, end);
  itemLines.insert(itemLines.end(), keptLines.begin(), keptLines.end());
  edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(at ? *at : edited.size()), itemLines.begin(),
                itemLines.end());
  edited.insert(edited.end(), lines.begin() + static_cast<std::ptrdiff_t>(group->last), lines.end());
  // Only the file's last line may lack a line end, as it did before.
  for (Line& line : edited) {
    if (line.end.empty()) line.end = end;
  }
  edited.back().end = lines.back().end;
  removal.text = JoinPrefsLines(edited);
  return removal;
}

std::optional<std::string> ResetThemeChoice(std::string_view text, std::string_view theme,
                                            const std::string& defaultTheme) {
  std::vector<Line> lines = SplitPrefsLines(text);
  const std::optional<Group> global = FindGroup(lines, "Global");
  if (!global) return std::nullopt;
  const std::optional<size_t> key = FindKey(lines, *global, "CurrentTheme");
  if (!key || !SameAsciiName(PrefsValue(lines[*key]), theme)) return std::nullopt;
  lines[*key].body = WithPrefsValue(lines[*key].body, defaultTheme);
  return JoinPrefsLines(lines);
}

}  // namespace ferrovane
