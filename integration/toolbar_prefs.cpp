#include "integration/toolbar_prefs.h"

#include <optional>

#include "base/ascii_text.h"
#include "base/preference_text.h"
#include "integration/our_tools.h"

namespace ferrovane {
namespace {

constexpr char kToolbarGroup[] = "ToolbarNew";
constexpr char kOldToolbarGroup[] = "Toolbar";
constexpr char kItemCountKey[] = "ItemCount";
constexpr char kSeparator[] = "Separator";

// A line as it stands in the file: its text and its line end (empty on a last line without one).
struct Line {
  std::string body;
  std::string end;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.push_back({std::string(text.substr(at)), ""});
      break;
    }
    const size_t endLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({std::string(text.substr(at, end - at)), std::string(text.substr(end, endLength))});
    at = end + endLength;
  }
  return lines;
}

bool IsHeader(std::string_view body) { return ClassifyPreferenceLine(body).kind == PreferenceLine::Kind::Header; }

// The same key line with another value; the key and the blanks around "=" stay as written.
std::string WithValue(const std::string& body, const std::string& value) {
  size_t at = body.find('=') + 1;
  while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) ++at;
  return body.substr(0, at) + value;
}

// The lines [first, last) of a group: the one after its header up to the next header.
struct Group {
  size_t header = 0;
  size_t last = 0;
};

std::optional<Group> FindGroup(const std::vector<Line>& lines, std::string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const PreferenceLine line = ClassifyPreferenceLine(lines[i].body);
    if (line.kind != PreferenceLine::Kind::Header || !SameAsciiName(line.name, name)) continue;
    size_t last = i + 1;
    while (last < lines.size() && !IsHeader(lines[last].body)) ++last;
    return Group{i, last};
  }
  return std::nullopt;
}

// The first line of the group whose key is that one.
std::optional<size_t> FindKey(const std::vector<Line>& lines, const Group& group, std::string_view key) {
  for (size_t i = group.header + 1; i < group.last; ++i) {
    const PreferenceLine line = ClassifyPreferenceLine(lines[i].body);
    if (line.kind == PreferenceLine::Kind::Key && SameAsciiName(line.name, key)) return i;
  }
  return std::nullopt;
}

std::string IconKey(size_t k) { return "Icon_" + std::to_string(k); }
std::string ActionKey(size_t k) { return "Action_" + std::to_string(k); }

// The items the IDE reads from a toolbar group: ItemCount, then Icon_k and Action_k for k = 1...;
// a missing key keeps the default item at that position.
std::vector<ToolbarItem> ReadItems(const std::vector<Line>& lines, const Group& group) {
  const auto& defaults = DefaultToolbar();
  const auto countLine = FindKey(lines, group, kItemCountKey);
  const long long read = countLine ? PreferenceNumber(ClassifyPreferenceLine(lines[*countLine].body).value) : 0;
  const size_t count = !countLine ? defaults.size() : read > 0 ? static_cast<size_t>(read) : 0;
  std::vector<ToolbarItem> items;
  // One beyond the most the IDE shows is enough to tell that nothing more fits.
  for (size_t k = 1; k <= count && k <= kMaxToolbarItems + 1; ++k) {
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

std::string Joined(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines) text += line.body + line.end;
  return text;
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
  const std::vector<Line> lines = SplitLines(text);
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
  std::vector<Line> lines = SplitLines(text);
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
    edit.text = Joined(lines);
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
        lines[*icon].body = WithValue(lines[*icon].body, button.icon);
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
      lines[*line].body = WithValue(lines[*line].body, value);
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
      lines[*countLine].body = WithValue(lines[*countLine].body, count);
    } else {
      appended.insert(appended.begin(), {std::string(kItemCountKey) + " = " + count, end});
    }
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), appended.begin(), appended.end());
  edit.text = Joined(lines);
  return edit;
}

}  // namespace ferrovane
