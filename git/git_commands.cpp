#include "git/git_commands.h"

#include <string_view>

#include "base/argument_quoting.h"
#include "base/message_text.h"
#include "git/git_text.h"

namespace ferrovane {

std::string CommitArgs(const std::string& message) {
  return std::string(kNamesAsWritten) + " commit -m " + QuoteArgument(message);
}

std::string TrimBlanks(const std::string& value) {
  const size_t first = value.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(' ') + 1 - first);
}

std::string RemoteBranchArgs(const std::string& verb, const std::string& remote, const std::string& branch) {
  std::string args = verb;
  for (const std::string* value : {&remote, &branch}) {
    const std::string trimmed = TrimBlanks(*value);
    if (trimmed.empty()) continue;
    args += ' ';
    args += QuoteArgument(trimmed);
  }
  return args;
}

namespace {

// One part of a name between slashes: not empty, not beginning with ".", not ending with
// ".lock", and none of git's forbidden characters or sequences.
bool IsValidRefComponent(std::string_view part) {
  if (part.empty() || part.front() == '.') return false;
  constexpr std::string_view kLock = ".lock";
  if (part.size() >= kLock.size() && part.substr(part.size() - kLock.size()) == kLock) return false;
  char previous = '\0';
  for (const char c : part) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    switch (c) {
      case ' ': case '~': case '^': case ':': case '?': case '*': case '[': case '\\':
        return false;
      case '.':
        if (previous == '.') return false;
        break;
      case '{':
        if (previous == '@') return false;
        break;
      default:
        break;
    }
    previous = c;
  }
  return true;
}

}  // namespace

bool IsValidBranchName(const std::string& name) {
  if (name.empty() || name == "@" || name.front() == '-' || name.front() == '+') return false;
  if (name.back() == '.') return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string_view part = std::string_view(name).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!IsValidRefComponent(part)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> RefusedNameText(const std::string& remote, const std::string& branch) {
  const std::string r = TrimBlanks(remote);
  if (!r.empty() && r.front() == '-') return kFailurePrefix + (kBadRemotePrefix + r);
  const std::string b = TrimBlanks(branch);
  // Shown whole: a NUL or broken UTF-8 in the value must not hide the rest of it.
  if (!b.empty() && !IsValidBranchName(b)) return kFailurePrefix + (kBadBranchPrefix + ReplaceInvalidUtf8(b));
  return std::nullopt;
}

std::optional<std::string> DubiousRepositoryPath(const std::string& errors) {
  constexpr std::string_view kRefusal = "fatal: detected dubious ownership in repository at '";
  const size_t found = errors.find(kRefusal);
  if (found == std::string::npos) return std::nullopt;
  const size_t start = found + kRefusal.size();
  const size_t lineEnd = errors.find('\n', start);
  const std::string_view line = std::string_view(errors).substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
  // The path ends at the line's last quote: a path may hold quotes of its own.
  const size_t end = line.rfind('\'');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  return std::string(line.substr(0, end));
}

std::string TrustRepositoryArgs(const std::string& path) {
  const bool share = path.size() >= 2 && (path[0] == '/' || path[0] == '\\') && (path[1] == '/' || path[1] == '\\');
  return "config --global --add safe.directory " + QuoteArgument(share ? "%(prefix)/" + path : path);
}

std::string WithGitText(const char* prefix, const std::string& gitText) {
  return prefix + KeepFirstLines(TrimLineEnds(gitText));
}

std::string CommitFailureText(const std::string& errors, const std::string& output) {
  return kCommitFailurePrefix + KeepFirstLines(TrimLineEnds(errors) + "\n" + TrimLineEnds(output));
}

}  // namespace ferrovane
