/*
 * Turns the text of a tools file into an ordered list of tools, merges two such lists, and turns a
 * list back into the bytes of a file. PlanToolsImport runs the whole path: it checks both texts,
 * reads them, merges them and writes the result into a plan. Nothing here touches the disk, and no
 * state is kept between calls. A tool's number in the file is not stored, since its place in the
 * vector stands for it.
 */
#include "integration/tools_file.h"

#include <map>

#include "base/ascii_text.h"
#include "base/preference_text.h"

namespace ferrovane {
namespace {

constexpr char kToolsInfoGroup[] = "toolsinfo";
constexpr char kToolCountKey[] = "ToolCount";
constexpr char kToolGroupPrefix[] = "tool_";
constexpr char kCommandKey[] = "Command";
constexpr char kMenuItemNameKey[] = "MenuItemName";

// The i of a group named "Tool_<i>" exactly as the IDE names it (no sign, no leading zero);
// -1 for any other name.
long long ToolIndex(const std::string& lowerName) {
  // The comparison is case-sensitive, so the caller must pass the name already lower-cased.
  // "tool_12" gives 12, while "tool_" and "tool_07" give -1.
  const std::string_view prefix = kToolGroupPrefix;
  if (lowerName.size() <= prefix.size() || lowerName.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string_view digits = std::string_view(lowerName).substr(prefix.size());
  // Twelve digits at most keep n below 10^12, so the multiplication below cannot overflow a long
  // long.
  if (digits.size() > 12 || (digits.size() > 1 && digits.front() == '0')) return -1;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

PreferenceKey* FindKey(Tool& tool, std::string_view key) {
  for (PreferenceKey& k : tool.keys) {
    if (SameAsciiName(k.name, key)) return &k;
  }
  return nullptr;
}

}  // namespace

std::string ToolValue(const Tool& tool, std::string_view key) {
  const PreferenceKey* k = FindPreferenceKey(tool.keys, key);
  return k ? k->value : std::string();
}

std::vector<Tool> ReadTools(std::string_view text) {
  const std::vector<PreferenceGroup> groups = ReadPreferenceGroups(text);
  long long count = 0;
  if (const PreferenceGroup* info = FindPreferenceGroup(groups, kToolsInfoGroup)) {
    // Without the group or its ToolCount key, count stays 0 and no tool is read.
    if (const PreferenceKey* k = FindPreferenceKey(info->keys, kToolCountKey)) count = PreferenceNumber(k->value);
  }
  // By index rather than by looking up each of ToolCount names: a count far beyond the groups
  // present costs nothing.
  std::map<long long, const PreferenceGroup*> byIndex;
  for (const PreferenceGroup& g : groups) {
    const long long i = ToolIndex(AsciiLower(g.name));
    // emplace ignores an index already present, which is how the first of two equal groups wins.
    // With ToolCount = 3, Tool_0 and Tool_2 are kept and Tool_3 is left out.
    if (i >= 0 && i < count) byIndex.emplace(i, &g);
  }
  std::vector<Tool> tools;
  for (const auto& [index, group] : byIndex) tools.push_back({group->keys});
  return tools;
}

std::vector<Tool> MergeTools(std::vector<Tool> ide, std::vector<Tool> ours, const std::string& oursFolder,
                             const NameFold& fold) {
  for (Tool& tool : ours) {
    // The IDE runs Command as it stands, so a file beside the program can only name the
    // program once the folder it was installed from is known.
    if (PreferenceKey* command = FindKey(tool, kCommandKey)) {
      if (!command->value.empty() && command->value.find_first_of("\\/") == std::string::npos)
        command->value = oursFolder + command->value;
    }
    const std::string name = fold(ToolValue(tool, kMenuItemNameKey));
    bool replaced = false;
    for (Tool& existing : ide) {
      if (fold(ToolValue(existing, kMenuItemNameKey)) == name) {
        // The whole key list is replaced, so keys that only the IDE's tool had are gone, but its
        // position stays.
        existing = tool;
        replaced = true;
        break;
      }
    }
    // Once appended, this tool is seen by the next rounds, so a later one of ours with the same
    // name replaces it.
    if (!replaced) ide.push_back(std::move(tool));
  }
  return ide;
}

std::string ToolsFileBytes(const std::vector<Tool>& tools) {
  std::string bytes(kUtf8Mark);
  bytes += "; PureBasic IDE ToolsMenu Configuration\r\n;\r\n[ToolsInfo]\r\n";
  bytes += std::string(kToolCountKey) + " = " + std::to_string(tools.size()) + "\r\n";
  for (size_t i = 0; i < tools.size(); ++i) {
    // Numbers come from the position, so gaps close: tools read from Tool_0 and Tool_2 are written
    // as Tool_0 and Tool_1, in step with ToolCount.
    bytes += ";\r\n;\r\n[Tool_" + std::to_string(i) + "]\r\n";
    for (const PreferenceKey& k : tools[i].keys) bytes += k.name + " = " + k.value + "\r\n";
  }
  return bytes;
}

bool IsUnreadableToolsText(std::string_view text) {
  bool holdsText = false;
  for (std::string_view line : PreferenceLines(text)) {
    if (Trim(line, kSpacesAndTabs).empty()) continue;
    holdsText = true;
    const PreferenceLine classified = ClassifyPreferenceLine(line);
    if (classified.kind == PreferenceLine::Kind::Header && SameAsciiName(classified.name, kToolsInfoGroup)) return false;
  }
  // Empty or blank text gives false: it has no tools to lose.
  return holdsText;
}

ToolsImportPlan PlanToolsImport(std::string_view ideText, std::string_view oursText, const std::string& oursPath,
                                const NameFold& fold) {
  using Outcome = ToolsImportPlan::Outcome;
  ToolsImportPlan plan;
  if (IsUnreadableToolsText(oursText)) {
    plan.outcome = Outcome::OursUnreadable;
    return plan;
  }
  std::vector<Tool> ours = ReadTools(oursText);
  if (ours.empty()) {
    plan.outcome = Outcome::NoTools;
    return plan;
  }
  if (IsUnreadableToolsText(ideText)) {
    plan.outcome = Outcome::IdeUnreadable;
    return plan;
  }
  const size_t separator = oursPath.find_last_of("\\/");
  const std::string folder = separator == std::string::npos ? std::string() : oursPath.substr(0, separator + 1);
  const std::vector<Tool> merged = MergeTools(ReadTools(ideText), std::move(ours), folder, fold);
  // Counted after merging, because a replacement adds nothing: 99 tools and 3 of ours, 2 of them
  // replacing, make 100 and still fit.
  if (merged.size() > kMaxIdeTools) {
    plan.outcome = Outcome::TooManyTools;
    return plan;
  }
  plan.bytes = ToolsFileBytes(merged);
  return plan;
}

}  // namespace ferrovane
