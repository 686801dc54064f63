#include "git/git_environment.h"

#include <algorithm>
#include <string_view>

#include "base/ascii_text.h"

namespace ferrovane {
namespace {

// Inherited, these make git work on another repository, index or object store than the folder's,
// or read another configuration: set by a shell or a tool the IDE was started from, they are
// not the user's wish for this folder.
constexpr std::string_view kRedirecting[] = {
    "GIT_DIR",
    "GIT_WORK_TREE",
    "GIT_INDEX_FILE",
    "GIT_INDEX_VERSION",
    "GIT_OBJECT_DIRECTORY",
    "GIT_ALTERNATE_OBJECT_DIRECTORIES",
    "GIT_NAMESPACE",
    "GIT_DISCOVERY_ACROSS_FILESYSTEM",
    "GIT_COMMON_DIR",
    "GIT_DEFAULT_HASH",
    "GIT_CONFIG",
    "GIT_CONFIG_GLOBAL",
    "GIT_CONFIG_SYSTEM",
    "GIT_CONFIG_NOSYSTEM",
    "GIT_CONFIG_COUNT",
    "GIT_ATTR_NOSYSTEM",
    "GIT_ATTR_SOURCE",
    "GIT_SHALLOW_FILE",
    "GIT_GRAFT_FILE",
};

// The name of an entry: up to its first "=" after the first character (a drive's entry, "=C:=C:\x",
// has a name that begins with "=").
std::string_view NameOf(std::string_view entry) {
  const size_t equals = entry.find('=', 1);
  return entry.substr(0, equals == std::string_view::npos ? entry.size() : equals);
}

// Windows compares names as their upper-case forms ("_" sorts after the letters).
std::string SortKey(std::string_view entry) {
  std::string key(NameOf(entry));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

void Remove(std::vector<std::string>& entries, std::string_view name) {
  std::erase_if(entries, [&](const std::string& entry) { return SameAsciiName(NameOf(entry), name); });
}

bool Has(const std::vector<std::string>& entries, std::string_view name) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& entry) { return SameAsciiName(NameOf(entry), name); });
}

void Set(std::vector<std::string>& entries, std::string_view name, const std::string& value) {
  Remove(entries, name);
  entries.push_back(std::string(name) + "=" + value);
}

// The user's own choice stays theirs.
void SetUnlessSet(std::vector<std::string>& entries, std::string_view name, const std::string& value) {
  if (!Has(entries, name)) entries.push_back(std::string(name) + "=" + value);
}

}  // namespace

std::vector<std::string> GitEnvironment(std::vector<std::string> inherited, const GitEnvironmentSetting& ours) {
  for (const std::string_view name : kRedirecting) Remove(inherited, name);
  Set(inherited, kNoTerminalPromptName, kNoTerminalPromptValue);
  Set(inherited, kAskpassMarkerName, kAskpassMarkerValue);
  SetUnlessSet(inherited, "SSH_ASKPASS", ours.programPath);
  SetUnlessSet(inherited, "GIT_ASKPASS", ours.programPath);
  // OpenSSH 8.4 and later then ask the askpass program even with a console; older ones only
  // when a display is named.
  Set(inherited, "SSH_ASKPASS_REQUIRE", "force");
  SetUnlessSet(inherited, "DISPLAY", "needs-to-be-defined");  // as Git Bash sets it
  // Git for Windows' "Should I try again?" after a file it could not delete or rename.
  Set(inherited, "GIT_ASK_YESNO", ours.programPath);
  // No editor, the user's own neither: no run of ours asks for one (the commit's message comes on
  // standard input, a merge is --no-edit), and the one a rebase continued would open keeps git's
  // message so.
  Set(inherited, "GIT_EDITOR", ":");
  // The credential manager's window is then owned by ours; one named elsewhere is not ours.
  if (ours.parentWindow.empty()) {
    Remove(inherited, "GCM_MODAL_PARENTHWND");
  } else {
    Set(inherited, "GCM_MODAL_PARENTHWND", ours.parentWindow);
  }
  std::stable_sort(inherited.begin(), inherited.end(), [](const std::string& a, const std::string& b) {
    return SortKey(a) < SortKey(b);
  });
  return inherited;
}

}  // namespace ferrovane
