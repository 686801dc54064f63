#include "git/git_operations.h"

#include <optional>

#include "base/ascii_text.h"
#include "git/conflict_commands.h"
#include "git/conflict_markers.h"
#include "git/conflict_markers_win.h"
#include "git/current_branch.h"
#include "git/divergent_pull.h"
#include "git/existing_repository.h"
#include "git/failure_causes.h"
#include "git/first_day.h"
#include "git/first_day_win.h"
#include "git/git_commands.h"
#include "git/git_runner.h"
#include "git/repo_resolution_win.h"
#include "git/repository_trust.h"
#include "platform/files_win.h"
#include "platform/message_box_win.h"
#include "platform/system_win.h"

namespace ferrovane {
namespace {

using platform::MessageKind;
using platform::ShowMessage;

GitCall RunOnce(const std::string& folder, void* ownerWindow, const GitCommand& command) {
  GitCall call{command, folder};
  call.OwnerWindow = ownerWindow;
  RunGit(call);
  return call;
}

// A run that git refused for a repository another user owns may be made again once, trusted.
GitCall Run(const char* title, const std::string& folder, void* ownerWindow, const GitCommand& command) {
  GitCall call = RunOnce(folder, ownerWindow, command);
  RetryTrusted(title, call, [&] { call = RunOnce(folder, ownerWindow, command); });
  return call;
}

// The user stopped the start-up check, and the run beside it with it: the operation shows what
// git did, and runs nothing more.
bool StoppedAtTheCheck(const StartupCheck* check) { return check && check->Stopped(); }

// A run ended by `finish`, then made again once, trusted, unless the user stopped the check.
void FinishTrusted(const char* title, GitCall& call, const std::function<void()>& finish,
                   const std::function<void()>& again, const StartupCheck* check) {
  if (finish) finish();
  if (!StoppedAtTheCheck(check)) RetryTrusted(title, call, again);
}

// An operation's first run, as Run, finished beside the start-up check when it has one (see
// StoppedAtTheCheck).
GitCall RunFirst(const char* title, const std::string& folder, void* ownerWindow, const GitCommand& command,
                 StartupCheck* check) {
  GitCall call{command, folder};
  call.OwnerWindow = ownerWindow;
  FinishTrusted(
      title, call,
      [&] {
        StartedGit run(call);
        FinishBesideCheck(run, check);
      },
      [&] { call = RunOnce(folder, ownerWindow, command); }, check);
  return call;
}

void ShowFailure(const char* title, const GitCall& call) {
  ShowMessage(title, FailureText(kFailurePrefix, call.Errors), MessageKind::Error);
}

// A push or pull whose configured remote's address led nowhere: its failure box asks whether to
// change the address, and the operation is made again once at the new one. Its outcome is shown
// here; nothing more when the user kept the address.
int AgainAtNewAddress(const GitCommand& command, const std::string& folder, void* ownerWindow,
                      const std::string& remote, const GitCall& failed) {
  const char* title = command.Title.c_str();
  const std::string failure = FailureText(kFailurePrefix, RemoteFailureGitText(failed.Output, failed.Errors));
  if (AskToChangeRemoteAddress(title, folder, ownerWindow, Trim(remote, kSpaces), failure) != FirstDayAnswer::Done)
    return 0;
  const GitCall call = Run(title, folder, ownerWindow, command);
  if (call.ExitCode != 0) {
    ShowMessage(title, FailureText(kFailurePrefix, RemoteFailureGitText(call.Output, call.Errors)), MessageKind::Error);
    return 0;
  }
  ShowMessage(title, WithGitText(kOkPrefix, RemoteReportText(command.Verb == "push", call.Output, call.Errors)),
              MessageKind::Information);
  return 1;
}

int RemoteOperation(const GitCommand& command, const std::string& folder, void* ownerWindow,
                    const std::string& remote, const std::string& branch, StartupCheck* check,
                    bool* stoppedOnConflicts = nullptr) {
  const char* title = command.Title.c_str();
  if (const auto refused = RefusedNameText(remote, branch)) {
    if (check && !check->Settle()) return 0;
    ShowMessage(title, *refused, MessageKind::Error);
    return 0;
  }
  GitCall call = RunFirst(title, folder, ownerWindow, command, check);
  const bool push = command.Verb == "push";
  // A remote this repository does not know yet: once added, the run is made again, a push so
  // that its branch tracks the remote from then on.
  if (call.ExitCode != 0 && !call.Cancelled && !StoppedAtTheCheck(check) && IsMissingRemote(call.Errors, remote)) {
    switch (AskForRemote(title, folder, ownerWindow, Trim(remote, kSpaces))) {
      case FirstDayAnswer::Done:
        call = Run(title, folder, ownerWindow, push ? PushCommand(remote, branch, Tracking::Set) : command);
        break;
      case FirstDayAnswer::Failed:
        return 0;
      case FirstDayAnswer::Cancelled:
        break;
    }
  }
  // A pull that git makes only once told how (both sides have commits, no pull mode is
  // configured): asked here, Oui makes it a merge, once.
  if (!push && call.ExitCode != 0 && !call.Cancelled && IsDivergentPull(call.Errors)) {
    if (!ShowMessage(title, kDivergentPullQuestion, MessageKind::Question)) {
      ShowMessage(title,
                  FailureText(kFailurePrefix, RemoteFailureGitText(call.Output, call.Errors)) + "\n\n" +
                      kDivergentPullNotMerged,
                  MessageKind::Error);
      return 0;
    }
    call = Run(title, folder, ownerWindow, MergingPullCommand(remote, branch));
  }
  if (call.ExitCode != 0 && !call.Cancelled && IsUnreachableRemoteAddress(call.Errors, remote))
    return AgainAtNewAddress(command, folder, ownerWindow, remote, call);
  if (call.ExitCode != 0) {
    if (stoppedOnConflicts) *stoppedOnConflicts = !call.Cancelled && IsStoppedOnConflicts(call.Output + call.Errors);
    ShowMessage(title, FailureText(kFailurePrefix, RemoteFailureGitText(call.Output, call.Errors)), MessageKind::Error);
    return 0;
  }
  ShowMessage(title, WithGitText(kOkPrefix, RemoteReportText(push, call.Output, call.Errors)), MessageKind::Information);
  return 1;
}

}  // namespace

bool RetryTrusted(const char* title, GitCall& call, const std::function<void()>& again) {
  if (call.ExitCode == 0 || call.Cancelled) return false;
  const std::optional<std::string> dubious = DubiousRepositoryPath(call.Errors);
  if (!dubious) return false;
  const std::string profile = platform::EnvironmentVariable("USERPROFILE").value_or("");
  const std::string folder = platform::FullPath(call.WorkDir);
  const TrustOffer offer = TrustOfferFor(*dubious, folder, profile, platform::LowerCase);
  // The program's own folder, taken when nothing named one, is anyone's to put a repository in.
  const bool named = !SameFolder(folder, FolderNobodyNamed(), platform::LowerCase);
  if (offer != TrustOffer::Ask || !named) {
    const std::string why = TrustRefusalText(offer, *dubious) + (named ? "" : kNoFolderChosenText);
    if (!why.empty()) call.Errors = Trim(std::move(call.Errors), kLineEnds, TrimEnds::End) + why + "\n";
    return false;
  }
  // Trusting runs what the repository's configuration names: only an answer meant says so.
  if (!ShowMessage(title, kTrustRepositoryQuestion + *dubious, MessageKind::QuestionNoByDefault)) return false;
  const GitCall trust = RunOnce(call.WorkDir, call.OwnerWindow, TrustRepositoryCommand(*dubious));
  if (trust.ExitCode != 0) {
    // Nothing recorded (a locked or read-only configuration): the failure box gives git's words
    // for it, and the refused run is not made again.
    if (!trust.Errors.empty()) call.Errors = trust.Errors;
    return false;
  }
  again();
  return true;
}

int GitInit(const std::string& folder, void* ownerWindow, const std::string& branch, StartupCheck* check) {
  // git would make a second repository inside the first.
  GitCommand topLevel = TopLevelCommand();
  topLevel.Title = kInitTitle;
  GitCall lookup{topLevel, folder};
  lookup.OwnerWindow = ownerWindow;
  {
    StartedGit run(lookup);
    FinishBesideCheck(run, check);
  }
  // The user stopped the lookup, or the check beside it: the init is not to run either.
  if (lookup.Cancelled || StoppedAtTheCheck(check)) {
    ShowMessage(kInitTitle, WithGitText(kFailurePrefix, kCancelledText), MessageKind::Warning);
    return 0;
  }
  if (const std::optional<std::string> holding = HoldingRepository(lookup)) {
    ShowMessage(kInitTitle, AlreadyInRepositoryText(*holding), MessageKind::Information);
    return 0;
  }
  const GitCall call = Run(kInitTitle, folder, ownerWindow, InitCommand(branch));
  if (call.ExitCode != 0) {
    ShowFailure(kInitTitle, call);
    return 0;
  }
  ShowMessage(kInitTitle, WithGitText(kInitDonePrefix, call.Output), MessageKind::Information);
  return 1;
}

bool FinishStatus(GitCall& status, const std::function<void()>& finish, const std::function<void()>& again,
                  const StartupCheck* check) {
  FinishTrusted(kStatusTitle, status, finish, again, check);
  return status.ExitCode == 0;
}

GitCall StatusCall(const std::string& folder) { return GitCall(StatusCommand(), folder); }

int GitStatusOutcome(const GitCall& finished) {
  if (finished.ExitCode == 0) return 1;
  ShowFailure(kStatusTitle, finished);
  return 0;
}

int GitStatus(const std::string& folder, void* ownerWindow, std::string& statusText, StartupCheck* check) {
  statusText.clear();
  GitCall call = RunFirst(kStatusTitle, folder, ownerWindow, StatusCommand(), check);
  const int result = GitStatusOutcome(call);
  if (result) statusText = std::move(call.Output);
  return result;
}

namespace {

// The file of the chosen paths, removed when the commit is over.
class PathspecFile {
 public:
  explicit PathspecFile(const std::vector<std::string>& paths)
      : path_(platform::WriteTemporaryFile(PathspecFileBytes(paths))) {}
  ~PathspecFile() {
    if (path_) platform::RemoveFile(*path_);
  }
  PathspecFile(const PathspecFile&) = delete;
  PathspecFile& operator=(const PathspecFile&) = delete;
  const std::optional<std::string>& Path() const { return path_; }

 private:
  std::optional<std::string> path_;
};

}  // namespace

int GitCommit(const std::string& folder, void* ownerWindow, const std::string& message, int pushAfter,
              const std::string& remote, const std::string& branch, StartupCheck* check,
              const ChosenFiles* chosen, bool* refusedForConflicts) {
  // Before anything is staged: staging a file that still holds a conflict's markers would mark
  // it resolved with them inside. Its failure (no repository, a stop) is the add's: the same
  // refusal of git's, under the same title.
  const GitCall unmerged = RunFirst(kAddTitle, folder, ownerWindow, UnmergedCommand(), check);
  if (unmerged.ExitCode != 0) {
    ShowFailure(kAddTitle, unmerged);
    return 0;
  }
  if (StoppedAtTheCheck(check)) {
    // The look at the index had ended when the user stopped: nothing is staged or committed.
    ShowMessage(kCommitTitle, WithGitText(kFailurePrefix, kCancelledText), MessageKind::Warning);
    return 0;
  }
  const std::vector<std::string> unresolved = UnresolvedConflictFiles(unmerged);
  if (!unresolved.empty()) {
    ShowMessage(kCommitTitle, UnresolvedConflictsText(unresolved), MessageKind::Error);
    if (refusedForConflicts) *refusedForConflicts = true;
    return 0;
  }
  // Made before anything is staged: without them, nothing is.
  std::optional<PathspecFile> added, committedPaths;
  if (chosen) {
    added.emplace(chosen->added);
    committedPaths.emplace(chosen->committed);
    if (!added->Path() || !committedPaths->Path()) {
      ShowMessage(kAddTitle, std::string(kFailurePrefix) + kPathspecFileFailure, MessageKind::Error);
      return 0;
    }
  }
  const auto commitCommand = [&] {
    return chosen ? CommitChosenCommand(message, *committedPaths->Path()) : CommitCommand(message);
  };
  // A choice of staged deletions alone has nothing to add.
  if (!chosen || !chosen->added.empty()) {
    const GitCall add =
        Run(kAddTitle, folder, ownerWindow, chosen ? AddChosenCommand(*added->Path()) : AddAllCommand());
    if (add.ExitCode != 0) {
      ShowFailure(kAddTitle, add);
      return 0;
    }
  }
  // A commit of no path would take everything that is staged.
  if (chosen && chosen->committed.empty()) {
    ShowMessage(kCommitTitle, std::string(kCommitFailurePrefix) + kNoChosenChangeText, MessageKind::Warning);
    if (pushAfter == 0) return 0;
    return GitPush(folder, ownerWindow, remote, branch);
  }
  GitCall commit = Run(kCommitTitle, folder, ownerWindow, commitCommand());
  // Git's first commit on a machine where it has no identity: asked for once, then made again.
  // When recording it failed, its box has told why: git's advice to type commands would not help.
  if (commit.ExitCode != 0 && !commit.Cancelled && IsMissingIdentity(commit.Errors)) {
    const FirstDayAnswer answer = AskForIdentity(kCommitTitle, folder, ownerWindow);
    if (answer == FirstDayAnswer::Failed) return 0;
    if (answer == FirstDayAnswer::Done) commit = Run(kCommitTitle, folder, ownerWindow, commitCommand());
  }
  const bool committed = commit.ExitCode == 0;
  if (commit.Cancelled) {
    // A commit the user stopped is a failure like the others, and ends the operation there, even
    // when git had recorded the commit by then (its text says so).
    ShowMessage(kCommitTitle, WithGitText(kFailurePrefix, commit.Errors), MessageKind::Warning);
    return 0;
  }
  if (committed) {
    ShowMessage(kCommitTitle, CommitDoneText(commit.Output, commit.Errors), MessageKind::Information);
  } else {
    std::string text = CommitFailureText(commit.Errors, commit.Output);
    if (const auto cause = FailureCauseLine(commit.Errors + commit.Output)) text += "\n\n" + *cause;
    ShowMessage(kCommitTitle, text, MessageKind::Warning);
  }
  if (pushAfter == 0) return committed ? 1 : 0;
  return GitPush(folder, ownerWindow, remote, branch);
}

int GitPush(const std::string& folder, void* ownerWindow, const std::string& remote, const std::string& branch,
            StartupCheck* check) {
  return RemoteOperation(PushCommand(remote, branch), folder, ownerWindow, remote, branch, check);
}

int GitPull(const std::string& folder, void* ownerWindow, const std::string& remote, const std::string& branch,
            StartupCheck* check, bool* stoppedOnConflicts) {
  return RemoteOperation(PullCommand(remote, branch), folder, ownerWindow, remote, branch, check, stoppedOnConflicts);
}

std::optional<std::string> CurrentBranchOr(const char* title, const std::string& folder, void* ownerWindow,
                                           const std::string& stored, StartupCheck* check) {
  const GitCall lookup = RunFirst(title, folder, ownerWindow, CurrentBranchCommand(title), check);
  // Stopped (the lookup, or the check beside it): the push or pull never ran, and the box says so.
  if (lookup.Cancelled || StoppedAtTheCheck(check)) {
    ShowMessage(title, WithGitText(kFailurePrefix, kCancelledText), MessageKind::Error);
    return std::nullopt;
  }
  // A repository that git refuses still (its trust declined or not offered): the push or pull
  // would meet the same refusal, which is the operation's failure.
  if (lookup.ExitCode != 0 && DubiousRepositoryPath(lookup.Errors)) {
    ShowFailure(title, lookup);
    return std::nullopt;
  }
  return BranchToUse(lookup, stored);
}

}  // namespace ferrovane
