#include "git/git_commands.h"

#include <string_view>

#include "base/argument_quoting.h"
#include "base/ascii_text.h"
#include "base/message_text.h"
#include "git/branch_listing.h"
#include "git/first_day.h"
#include "git/git_text.h"
#include "git/repository_trust.h"

namespace ferrovane {

std::string RemoteBranchArgs(const std::string& verb, const std::string& remote, const std::string& branch) {
  std::string args = verb;
  for (const std::string* value : {&remote, &branch}) {
    const std::string trimmed = Trim(*value, kSpaces);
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
  // The ending is tested in each part, so "a.lock/b" is refused as well as "a.lock".
  if (part.size() >= kLock.size() && part.substr(part.size() - kLock.size()) == kLock) return false;
  char previous = '\0';
  for (const char c : part) {
    // Where char is signed, the bytes of an accented letter are negative and would pass for
    // control characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    switch (c) {
      case ' ': case '~': case '^': case ':': case '?': case '*': case '[': case '\\':
        return false;
      case '.':
        if (previous == '.') return false;
        break;
      // "@{" begins git's reflog notation, as in "main@{1}"; a brace elsewhere is allowed.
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
  // This rule holds for the whole name only: "a./b" passes, "a/b." does not.
  if (name.back() == '.') return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string_view part = std::string_view(name).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Slashes at either end or side by side leave an empty part, so "/a", "a/" and "a//b" are
    // refused here.
    if (!IsValidRefComponent(part)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> RefusedNameText(const std::string& remote, const std::string& branch) {
  const std::string r = Trim(remote, kSpaces);
  if (!r.empty() && r.front() == '-') return kFailurePrefix + (kBadRemotePrefix + r);
  const std::string b = Trim(branch, kSpaces);
  // Shown whole: a NUL or broken UTF-8 in the value must not hide the rest of it.
  if (!b.empty() && !IsValidBranchName(b)) return kFailurePrefix + (kBadBranchPrefix + ReplaceInvalidUtf8(b));
  return std::nullopt;
}

std::string WithGitText(const char* prefix, const std::string& gitText) {
  return prefix + KeepFirstLines(Trim(gitText, kLineEnds, TrimEnds::End));
}

GitCommand InitCommand(const std::string& branch) { return {InitArgs(branch), "init", kInitTitle}; }

GitCommand StatusCommand() {
  GitCommand command{kStatusArgs, "status", kStatusTitle};
  command.StopMayRemoveIndexLock = true;  // git status refreshes the index when it can take its lock
  return command;
}

GitCommand AddAllCommand() {
  GitCommand command{kAddAllArgs, "add", kAddTitle};
  command.StopMayRemoveIndexLock = true;
  return command;
}

GitCommand CommitCommand(const std::string& message) {
  GitCommand command{kCommitArgs, "commit", kCommitTitle};
  command.StopMayRemoveIndexLock = true;
  command.Input = message;
  command.StoppedAfterCommitText = kCommitRecordedCancelledText;
  return command;
}

namespace {

std::string FromFile(const std::string& pathspecFile) {
  std::string args = " ";
  args.append(QuoteArgument(std::string("--pathspec-from-file=").append(pathspecFile)));
  args.append(" --pathspec-file-nul");
  return args;
}

}  // namespace

// Every name a literal path, never a pattern: "[ab].txt", ":!x" and "*.pb" are file names here.
GitCommand ForChosenPaths(GitCommand command, const std::string& pathspecFile) {
  std::string args = "--literal-pathspecs ";
  args.append(command.Args);
  args.append(FromFile(pathspecFile));
  command.Args = std::move(args);
  return command;
}

GitCommand AddChosenCommand(const std::string& pathspecFile) { return ForChosenPaths(AddAllCommand(), pathspecFile); }

GitCommand CommitChosenCommand(const std::string& message, const std::string& pathspecFile) {
  return ForChosenPaths(CommitCommand(message), pathspecFile);
}

std::string PathspecFileBytes(const std::vector<std::string>& paths) {
  std::string bytes;
  for (const std::string& path : paths) {
    bytes += path;
    bytes += '\0';
  }
  return bytes;
}

GitCommand PushCommand(const std::string& remote, const std::string& branch, Tracking tracking) {
  // The verb for the progress window stays "push" even when the arguments say "push -u".
  GitCommand command{RemoteBranchArgs(tracking == Tracking::Set ? kPushTrackingVerb : "push", remote, branch), "push",
                     kPushTitle};
  command.StoppedText = kPushCancelledText;
  return command;
}

GitCommand PullCommand(const std::string& remote, const std::string& branch) {
  GitCommand command{RemoteBranchArgs(std::string(kNamesAsWritten) + " pull", remote, branch), "pull", kPullTitle};
  command.StopMayRemoveIndexLock = true;  // its merge
  command.StoppedText = kPullCancelledText;
  return command;
}

GitCommand TopLevelCommand() { return {kTopLevelArgs, "rev-parse"}; }

GitCommand VersionCommand() { return {kVersionArgs, "--version"}; }

GitCommand BranchListCommand() { return {kBranchListArgs, "for-each-ref", kStatusTitle}; }

GitCommand TrustRepositoryCommand(const std::string& path) { return {TrustRepositoryArgs(path), "config"}; }

GitCommand StoppedRunPathsCommand() { return {kStoppedRunPathsArgs, "rev-parse"}; }

namespace {

// C:/x, C:\x, /x, \\server\x: not to be taken in the run's folder.
bool IsAbsolute(std::string_view path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  // The separator after the colon is required: "C:x" is relative to the current folder of drive C.
  return path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

std::string InFolder(const std::string& workDir, std::string_view path) {
  if (path.empty() || workDir.empty() || IsAbsolute(path)) return std::string(path);
  const char last = workDir.back();
  // A separator is added only when the folder lacks one: "C:\proj" and ".git/index.lock" give
  // "C:\proj\.git/index.lock", and Windows accepts both slashes.
  return workDir + (last == '\\' || last == '/' ? "" : "\\") + std::string(path);
}

}  // namespace

StoppedRunPaths StoppedRunPathsFrom(const std::string& output, const std::string& workDir) {
  std::string_view rest = output;
  std::string_view lines[2];
  for (std::string_view& line : lines) {
    const size_t end = rest.find('\n');
    line = rest.substr(0, end);
    line = Trim(line, "\r", TrimEnds::End);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return {InFolder(workDir, lines[0]), InFolder(workDir, lines[1])};
}

std::string CommitDoneText(const std::string& output, const std::string& errors) {
  const std::string report = Trim(output, kLineEnds, TrimEnds::End);
  const std::string said = Trim(errors, kLineEnds, TrimEnds::End);
  if (said.empty()) return WithGitText(kOkPrefix, report);
  return WithGitText(kOkPrefix, report.empty() ? said : report + "\n" + said);
}

std::string CommitFailureText(const std::string& errors, const std::string& output) {
  return kCommitFailurePrefix + KeepFirstLines(Trim(errors, kLineEnds, TrimEnds::End) + "\n" + Trim(output, kLineEnds, TrimEnds::End));
}

}  // namespace ferrovane
