#include "git/git_commands.h"

#include "git/git_text.h"

namespace ferrovane {

std::string CommitArgs(const std::string& message) { return "commit -m " + QuoteArgument(message); }

std::string RemoteBranchArgs(const std::string& verb, const std::string& remote, const std::string& branch) {
  std::string args = verb;
  for (const std::string* value : {&remote, &branch}) {
    if (value->empty()) continue;
    args += ' ';
    args += QuoteArgument(*value);
  }
  return args;
}

std::string WithGitText(const char* prefix, const std::string& gitText) {
  return prefix + TrimLineEnds(gitText);
}

std::string CommitFailureText(const std::string& errors, const std::string& output) {
  return kCommitFailurePrefix + TrimLineEnds(errors) + "\n" + TrimLineEnds(output);
}

}  // namespace ferrovane
