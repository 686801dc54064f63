#include "git/git_operations.h"

#include "git/failure_causes.h"
#include "git/first_day.h"
#include "git/first_day_win.h"
#include "git/git_commands.h"
#include "git/git_runner.h"
#include "platform/message_box_win.h"
#include "platform/window_win.h"

namespace ferrovane {
namespace {

using platform::MessageKind;
using platform::ShowMessage;

constexpr char kPushVerb[] = "push";
// The pull's merge names the files it touched or could not merge.
constexpr char kPullVerb[] = "-c core.quotePath=false pull";

GitCall RunOnce(const std::string& folder, const std::string& args) {
  GitCall call;
  call.Args = args;
  call.WorkDir = folder;
  RunGit(call);
  return call;
}

// A run that git refused for a repository another user owns asks whether to trust it; on Oui
// the repository is trusted and the run made again, once. Its outcome is then the second run's.
GitCall Run(const char* title, const std::string& folder, const std::string& args) {
  GitCall call = RunOnce(folder, args);
  if (call.ExitCode == 0 || !OfferToTrustRepository(title, call)) return call;
  return RunOnce(folder, args);
}

void ShowFailure(const char* title, const GitCall& call) {
  ShowMessage(title, FailureText(kFailurePrefix, call.Errors), MessageKind::Error);
}

int RemoteOperation(const std::string& verb, const char* title, const std::string& folder, const std::string& remote,
                    const std::string& branch) {
  if (const auto refused = RefusedNameText(remote, branch)) {
    ShowMessage(title, *refused, MessageKind::Error);
    return 0;
  }
  // git or ssh may ask a question in our askpass window: with no window of ours to own it, it
  // comes to the front itself.
  platform::AllowForegroundForWhatWeStart();
  const bool push = verb == kPushVerb;
  GitCall call = Run(title, folder, RemoteBranchArgs(verb, remote, branch));
  // A remote this repository does not know yet: once added, the run is made again, a push so
  // that its branch tracks the remote from then on.
  if (call.ExitCode != 0 && !call.Cancelled && IsMissingRemote(call.Errors, remote)) {
    switch (AskForRemote(title, folder, TrimBlanks(remote))) {
      case FirstDayAnswer::Done:
        call = Run(title, folder, RemoteBranchArgs(push ? kPushTrackingVerb : kPullVerb, remote, branch));
        break;
      case FirstDayAnswer::Failed:
        return 0;
      case FirstDayAnswer::Cancelled:
        break;
    }
  }
  if (call.ExitCode != 0) {
    ShowMessage(title, FailureText(kFailurePrefix, RemoteFailureGitText(call.Output, call.Errors)), MessageKind::Error);
    return 0;
  }
  ShowMessage(title, WithGitText(kOkPrefix, RemoteReportText(push, call.Output, call.Errors)), MessageKind::Information);
  return 1;
}

}  // namespace

bool OfferToTrustRepository(const char* title, const GitCall& refused) {
  const std::optional<std::string> dubious = DubiousRepositoryPath(refused.Errors);
  if (!dubious || !ShowMessage(title, kTrustRepositoryQuestion + *dubious, MessageKind::Question)) return false;
  RunOnce(refused.WorkDir, TrustRepositoryArgs(*dubious));
  return true;
}

int GitInit(const std::string& folder, const std::string& branch) {
  const GitCall call = Run(kInitTitle, folder, InitArgs(branch));
  if (call.ExitCode != 0) {
    ShowFailure(kInitTitle, call);
    return 0;
  }
  ShowMessage(kInitTitle, WithGitText(kInitDonePrefix, call.Output), MessageKind::Information);
  return 1;
}

GitCall StatusCall(const std::string& folder) {
  GitCall call;
  call.Args = kStatusArgs;
  call.WorkDir = folder;
  return call;
}

int GitStatusOutcome(const GitCall& finished) {
  if (finished.ExitCode == 0) return 1;
  ShowFailure(kStatusTitle, finished);
  return 0;
}

int GitStatus(const std::string& folder, std::string& statusText) {
  GitCall call = Run(kStatusTitle, folder, kStatusArgs);
  const int result = GitStatusOutcome(call);
  statusText = result ? std::move(call.Output) : std::string();
  return result;
}

int GitCommit(const std::string& folder, const std::string& message, int pushAfter, const std::string& remote,
              const std::string& branch) {
  const GitCall add = Run(kAddTitle, folder, kAddAllArgs);
  if (add.ExitCode != 0) {
    ShowFailure(kAddTitle, add);
    return 0;
  }
  GitCall commit = Run(kCommitTitle, folder, CommitArgs(message));
  // Git's first commit on a machine where it has no identity: asked for once, then made again.
  if (commit.ExitCode != 0 && !commit.Cancelled && IsMissingIdentity(commit.Errors) &&
      AskForIdentity(kCommitTitle, folder) == FirstDayAnswer::Done)
    commit = Run(kCommitTitle, folder, CommitArgs(message));
  const bool committed = commit.ExitCode == 0;
  if (commit.Cancelled) {
    // A commit the user stopped is a failure like the others, and ends the operation there.
    ShowMessage(kCommitTitle, WithGitText(kFailurePrefix, commit.Errors), MessageKind::Warning);
    return 0;
  }
  if (committed) {
    ShowMessage(kCommitTitle, WithGitText(kOkPrefix, commit.Output), MessageKind::Information);
  } else {
    std::string text = CommitFailureText(commit.Errors, commit.Output);
    if (const auto cause = FailureCauseLine(commit.Errors + commit.Output)) text += "\n\n" + *cause;
    ShowMessage(kCommitTitle, text, MessageKind::Warning);
  }
  if (pushAfter == 0) return committed ? 1 : 0;
  return GitPush(folder, remote, branch);
}

int GitPush(const std::string& folder, const std::string& remote, const std::string& branch) {
  return RemoteOperation(kPushVerb, kPushTitle, folder, remote, branch);
}

int GitPull(const std::string& folder, const std::string& remote, const std::string& branch) {
  return RemoteOperation(kPullVerb, kPullTitle, folder, remote, branch);
}

}  // namespace ferrovane
