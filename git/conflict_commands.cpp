/*
 * Reads the files a stopped pull left in conflict, describes them in French and builds the git
 * commands that settle them, finish the pull or abort it. PullStop runs through most of it,
 * because a rebase swaps git's two sides while the user's view of "mine" and "remote" must stay
 * the same. A caller reads the status into ConflictFile values, takes a side or marks a file
 * resolved, then finishes or aborts. Nothing here runs git or keeps state.
 */
#include "git/conflict_commands.h"

#include "base/argument_quoting.h"
#include "git/diff_model.h"
#include "git/git_text.h"

namespace ferrovane {
namespace {

// git's letter of the user's side and of the remote's, for that kind of pull.
char MineLetter(std::string_view code, PullStop stop) { return stop == PullStop::Rebase ? code[1] : code[0]; }
char RemoteLetter(std::string_view code, PullStop stop) { return stop == PullStop::Rebase ? code[0] : code[1]; }

// A rebase replays the user's commits on top of the remote's, so git's "ours" is then the remote
// side. Side::Mine gives "--theirs" for a rebase and "--ours" for any other stop.
const char* Stage(Side side, PullStop stop) {
  const bool ours = (side == Side::Mine) == (stop != PullStop::Rebase);
  return ours ? "--ours" : "--theirs";
}

}  // namespace

std::vector<ConflictFile> ConflictFilesFrom(const std::string& status) {
  std::vector<ConflictFile> files;
  for (std::string_view rest = status; !rest.empty();) {
    const size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Ordinary changes appear in the same status; only conflict codes pass.
    if (line.size() < 4 || line[2] != ' ' || !IsConflictCode(line.substr(0, 2))) continue;
    files.push_back({UnquotedGitPath(line.substr(3)), std::string(line.substr(0, 2))});
  }
  return files;
}

std::string SidesText(std::string_view code, PullStop stop) {
  if (code == "UU") return "modifié des deux côtés";
  if (code == "AA") return "ajouté des deux côtés";
  if (code == "DD") return "supprimé des deux côtés";
  // "UD" in a merge reads "modifié chez vous, supprimé à distance"; in a rebase the letters trade
  // places and it reads the other way round. The U falls to the default word.
  const char mine = MineLetter(code, stop), remote = RemoteLetter(code, stop);
  auto word = [](char letter) {
    switch (letter) {
      case 'D': return "supprimé";
      case 'A': return "ajouté";
      default: return "modifié";
    }
  };
  // AU and UA: added on one side only, the other side's letter says nothing of its own.
  if (code == "AU" || code == "UA") return mine == 'A' ? "ajouté chez vous" : "ajouté à distance";
  return std::string(word(mine)) + " chez vous, " + word(remote) + " à distance";
}

std::string ConflictLineText(const ConflictFile& file, PullStop stop, bool resolved) {
  std::string text = file.path + " — " + SidesText(file.code, stop);
  if (resolved) text += kResolvedMark;
  return text;
}

bool TakeSideRemoves(const ConflictFile& file, Side side, PullStop stop) {
  // The result is the same as the letter test would give, whichever side is asked for.
  if (file.code == "DD") return true;
  const char letter = side == Side::Mine ? MineLetter(file.code, stop) : RemoteLetter(file.code, stop);
  return letter == 'D';
}

GitCommand TakeSideCommand(const ConflictFile& file, Side side, PullStop stop) {
  GitCommand command;
  // A side that deleted the file has no version to restore, so taking it means removing the file.
  // --literal-pathspecs keeps a name holding "*" or "[" from matching other files.
  if (TakeSideRemoves(file, side, stop)) {
    command = {"--literal-pathspecs rm -q -- " + QuoteArgument(file.path), "rm", kConflictsTitle};
  } else {
    command = {std::string("--literal-pathspecs restore ") + Stage(side, stop) + " -- " + QuoteArgument(file.path),
               "restore", kConflictsTitle};
  }
  command.StopMayRemoveIndexLock = true;
  return command;
}

// git's restore from a side writes only the file on the disk and leaves the conflict in the index;
// this add is what settles it there. After the rm of TakeSideCommand the index is already settled.
GitCommand MarkResolvedCommand(const std::string& path) {
  GitCommand command{"--literal-pathspecs add -- " + QuoteArgument(path), "add", kConflictsTitle};
  command.StopMayRemoveIndexLock = true;
  return command;
}

// A merge ends with a commit, where --no-edit keeps the message git prepared and opens no editor;
// a rebase has to go on with its remaining commits.
GitCommand FinishCommand(PullStop stop) {
  GitCommand command = stop == PullStop::Rebase
                           ? GitCommand{"rebase --continue", "rebase", kConflictsTitle}
                           : GitCommand{std::string(kNamesAsWritten) + " commit --no-edit", "commit", kConflictsTitle};
  command.StopMayRemoveIndexLock = true;
  command.StoppedText = kFinishCancelledText;
  return command;
}

GitCommand AbortCommand(PullStop stop) {
  GitCommand command{stop == PullStop::Rebase ? "rebase --abort" : "merge --abort", stop == PullStop::Rebase ? "rebase" : "merge",
                     kConflictsTitle};
  command.StopMayRemoveIndexLock = true;
  command.StoppedText = kAbortCancelledText;
  return command;
}

GitCommand ConflictStatusCommand() { return {kConflictStatusArgs, "status", kConflictsTitle}; }

PullStopPaths PullStopPathsFrom(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only pieces ended by a line feed count; text after the last one is dropped.
  for (size_t lf; (lf = output.find('\n', start)) != std::string::npos; start = lf + 1)
    lines.push_back(output.substr(start, lf - start));
  PullStopPaths paths;
  if (!lines.empty()) paths.topLevel = lines[0];
  // The paths are told apart by position alone, so they are taken only when all four lines came.
  // With fewer, the top level may be set while `found` is left as it was.
  if (lines.size() >= 4) {
    paths.mergeHead = lines[1];
    paths.rebaseMerge = lines[2];
    paths.rebaseApply = lines[3];
    paths.found = true;
  }
  return paths;
}

GitCommand PullStopPathsCommand() { return {kPullStopPathsArgs, "rev-parse", kConflictsTitle}; }

// The parenthesis is part of git's message, as in "CONFLICT (content): …"; a file merely named
// CONFLICT does not match.
bool IsStoppedOnConflicts(std::string_view gitText) { return gitText.find("CONFLICT (") != std::string_view::npos; }

}  // namespace ferrovane
