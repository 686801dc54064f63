// Which changed PureBasic sources differ from the last commit only inside the options block that
// the IDE writes at the end of every source it saves (cursor position, folding, markers…), so
// that a list of changes can say so before the user commits such a file for nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "git/git_commands.h"

namespace ferrovane {

// A source of the IDE (.pb, .pbi, .pbf, whatever their case): the only files with that block.
bool IsPureBasicSource(std::string_view path);

// One read-only run for all the paths: the last commit against the files on disk, without
// context lines, so that each hunk's header says where its change lies in the file on disk.
GitCommand IdeOptionsDiffCommand(const std::vector<std::string>& paths);

// The paths of that run's patch whose every change lies in the options block of the file on disk,
// which begins at the line `blockStartOf(path)` gives (1-based; 0: the file has none).
std::vector<std::string> PathsChangedInIdeOptionsOnly(std::string_view patch,
                                                      const std::function<uint32_t(const std::string&)>& blockStartOf);

}  // namespace ferrovane
