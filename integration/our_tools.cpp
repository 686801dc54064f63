/*
 * Recognises an installed tool by two folded comparisons that must both hold: its command's file
 * name and its menu name.
 */
#include "integration/our_tools.h"

#include "base/path_parts.h"

namespace ferrovane {

bool IsOurTool(const Tool& tool, const NameFold& fold) {
  if (fold(FileNamePart(ToolValue(tool, "Command"))) != fold(kProgramFileName)) return false;
  const std::string name = fold(ToolValue(tool, "MenuItemName"));
  for (const OurTool& ours : kOurTools) {
    if (fold(ours.name) == name) return true;
  }
  return false;
}

}  // namespace ferrovane
