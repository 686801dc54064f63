// The IDE's tools file: the tools it lists, merging a file of tools into the IDE's own, and the bytes the IDE itself writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/preference_text.h"

namespace ferrovane {

// The IDE accepts no more tools than this.
inline constexpr size_t kMaxIdeTools = 100;

// A tool: the keys of its group, in file order, unknown keys included.
struct Tool {
  std::vector<PreferenceKey> keys;
};

// The value of the tool's first key of that name, without regard to ASCII case; empty when it
// has none.
std::string ToolValue(const Tool& tool, std::string_view key);

// The tools of a tools file's text: as many [Tool_i] groups as [ToolsInfo] ToolCount says, in
// the order of i; a missing group is skipped, names compare without regard to ASCII case, and
// the first of two groups of one name counts.
std::vector<Tool> ReadTools(std::string_view text);

// Lower-cases a name for comparison by the rules of the system the tools are for.
using NameFold = std::function<std::string(const std::string&)>;

// The IDE's tools with `ours` merged in, in order: a Command without any folder part is taken
// to be in `oursFolder` (which ends with a separator); then a tool replaces, in place, the
// first tool of the same MenuItemName (compared through `fold`), or is appended.
std::vector<Tool> MergeTools(std::vector<Tool> ide, std::vector<Tool> ours, const std::string& oursFolder,
                             const NameFold& fold);

// The file as the IDE writes it: UTF-8 byte-order mark, its header comment, [ToolsInfo] with
// ToolCount, then [Tool_0], [Tool_1]... each after two comment lines, "Key = Value" lines,
// every line ended by CR LF.
std::string ToolsFileBytes(const std::vector<Tool>& tools);

// True when the text holds something, yet no [ToolsInfo] group (names without regard to ASCII
// case): not a tools file that can be read, whose tools would silently be lost if it were
// replaced.
bool IsUnreadableToolsText(std::string_view text);

// What importing a tools file into the IDE's comes to.
struct ToolsImportPlan {
  enum class Outcome { Ready, OursUnreadable, NoTools, IdeUnreadable, TooManyTools } outcome = Outcome::Ready;
  std::string bytes;  // the IDE's new tools file, when Ready
};
// From the texts of the IDE's tools file (empty when it is missing) and of the file to import,
// whose full path gives the folder of a bare Command; each file is first checked to be
// readable (IsUnreadableToolsText).
ToolsImportPlan PlanToolsImport(std::string_view ideText, std::string_view oursText, const std::string& oursPath,
                                const NameFold& fold);

}  // namespace ferrovane
