#include "ui/commit_window.h"

#include "git/git_commands.h"
#include "git/git_operations.h"
#include "git/git_runner.h"
#include "platform/window_win.h"
#include "ui/commit_window_layout.h"
#include "ui/status_list_win.h"

namespace ferrovane {
namespace {

using platform::WindowEvent;
using Choice = CommitAnswer::Choice;

// The status text once git has ended: on a failure its box, as --status shows it (and, for a
// repository of another user's, the offer to trust it and the status run again). False then.
bool StatusText(GitCall& status, std::string& text) {
  if (status.ExitCode == 0) {
    text = std::move(status.Output);
    return true;
  }
  RetryTrusted(kStatusTitle, status, [&] { RunGit(status); });
  if (!GitStatusOutcome(status)) return false;
  text = std::move(status.Output);
  return true;
}

class CommitWindow {
 public:
  explicit CommitWindow(const CommitRequest& request)
      : request_(request), layout_(CommitWindowLayoutFor(request.pushAfter)) {}

  // The window with its controls and fixed texts, hidden. False when it cannot be made.
  bool Build(const std::string& folder) {
    if (!window_.OpenHidden(kCommitWindowTitle, layout_.width, layout_.height)) return false;
    for (const ControlSpec& control : layout_.controls) {
      if (!window_.AddControl(control)) return false;
    }
    platform::SetControlText(Control(CommitRepoText), folder);
    platform::SetControlText(Control(CommitMessageField), request_.message);
    platform::ShowControl(Control(CommitPushAnyway), false);
    return true;
  }

  // Shows what the status found and what can be done with it, then waits for the user's choice.
  Choice Ask(const std::string& statusText, std::string& message) {
    const bool nothing = IsNothingToCommit(statusText);
    FillStatusList(window_, nothing ? kNothingToCommitLine : statusText, CommitChangesList);
    platform::SetControlText(Control(CommitPushLine), PushLineText(request_.remote, request_.branch, nothing));
    const CommitWindowOffer offer = OfferFor(request_.pushAfter, nothing);
    platform::EnableControl(Control(CommitMessageField), offer.messageEnabled);
    platform::EnableControl(Control(CommitAccept), offer.messageEnabled);
    platform::ShowControl(Control(CommitPushAnyway), offer.pushAnywayShown);

    window_.Show();
    // The IDE started us: the window comes in front of it.
    platform::BringToFront(window_.Hwnd());
    platform::FocusControl(Control(offer.focus));
    if (offer.focus == CommitMessageField) platform::SelectWholeText(Control(CommitMessageField));

    for (;;) {
      const WindowEvent event = window_.WaitForEvent();
      if (event.kind == WindowEvent::Kind::Close || event.control == CommitRefuse) return Choice::Nothing;
      // Enter presses OK even while it is disabled: the dialog manager does not look.
      if (event.control == CommitAccept && platform::IsControlEnabled(Control(CommitAccept))) {
        message = platform::ControlText(Control(CommitMessageField));
        return Choice::Commit;
      }
      if (event.control == CommitPushAnyway && platform::IsControlShown(Control(CommitPushAnyway)))
        return Choice::PushOnly;
    }
  }

 private:
  HWND Control(int number) const { return window_.Control(number); }

  const CommitRequest& request_;
  const CommitWindowLayout layout_;
  platform::FixedWindow window_;
};

}  // namespace

CommitAnswer AskForCommit(StartedTopLevel& topLevel, const CommitRequest& request) {
  CommitAnswer answer;
  answer.folder = topLevel.Finish();
  if (topLevel.Stopped()) return answer;  // as for --commit: the commit is not to run either
  // The status, git's longest run here, starts as soon as the folder is known; the window is
  // built while it runs, and shows once the status is in.
  GitCall status = StatusCall(answer.folder);
  StartedGit statusRun(status);
  CommitWindow window(request);
  const bool built = window.Build(answer.folder);
  FinishGitRuns({&statusRun});
  std::string text;
  if (!StatusText(status, text) || !built) return answer;
  answer.choice = window.Ask(text, answer.message);
  return answer;
}

}  // namespace ferrovane
