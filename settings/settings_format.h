// The settings file's text: what is written, and how a file of groups and keys is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ferrovane {

inline constexpr char kDefaultRemote[] = "origin";
inline constexpr char kDefaultBranch[] = "main";
inline constexpr char kSettingsGroup[] = "git";
inline constexpr char kRemoteKey[] = "remote";
inline constexpr char kBranchKey[] = "branch";

// The bytes of the file: UTF-8 byte-order mark, an empty first line, the group header and
// the two keys, every line ended by CR LF, values unchanged.
std::string SettingsFileBytes(const std::string& remote, const std::string& branch);

// The value of a key in a group of the file's text (UTF-8), a query on the preference reader:
// the first group of that name, then its first key of that name; names compare ignoring ASCII
// case. Nothing when the group or the key is missing.
std::optional<std::string> LookupSetting(std::string_view text, std::string_view group, std::string_view key);

}  // namespace ferrovane
