#include "git/git_commands.h"

#include "base/argument_quoting.h"
#include "git/git_text.h"

namespace ferrovane {

std::string CommitArgs(const std::string& message) { return "commit -m " + QuoteArgument(message); }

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

std::optional<std::string> RefusedNameText(const std::string& remote, const std::string& branch) {
  const std::string r = TrimBlanks(remote);
  if (!r.empty() && r.front() == '-') return kFailurePrefix + (kBadRemotePrefix + r);
  const std::string b = TrimBlanks(branch);
  if (!b.empty() && b.front() == '-') return kFailurePrefix + (kBadBranchPrefix + b);
  return std::nullopt;
}

std::string WithGitText(const char* prefix, const std::string& gitText) {
  return prefix + TrimLineEnds(gitText);
}

std::string CommitFailureText(const std::string& errors, const std::string& output) {
  return kCommitFailurePrefix + TrimLineEnds(errors) + "\n" + TrimLineEnds(output);
}

}  // namespace ferrovane
