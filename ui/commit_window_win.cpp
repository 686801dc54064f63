#include "ui/commit_window.h"

#include "git/git_commands.h"
#include "git/git_operations.h"
#include "git/git_runner.h"
#include "git/repo_resolution_win.h"
#include "platform/controls_win.h"
#include "platform/fixed_window_win.h"
#include "platform/foreground_win.h"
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
  bool Build() {
    if (!window_.OpenHidden(kCommitWindowTitle, layout_.width, layout_.height)) return false;
    for (const ControlSpec& control : layout_.controls) {
      if (!window_.AddControl(control)) return false;
    }
    platform::SetControlText(Control(CommitMessageField), request_.message);
    platform::ShowControl(Control(CommitPushAnyway), false);
    return true;
  }

  // The repository's top level, once known.
  void ShowFolder(const std::string& folder) { platform::SetControlText(Control(CommitRepoText), folder); }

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

CommitWindowStart::CommitWindowStart(const std::string& named, StartupCheck& check)
    : folder(named),
      status(StatusCall(named)),
      topLevel(TopLevelCall(named)),
      statusRun(status),
      others([this, &check] {
        topLevelRun.emplace(topLevel);
        check.Start();
      }) {}

CommitAnswer AskForCommit(CommitWindowStart& start, StartupCheck& check, const CommitRequest& request) {
  CommitAnswer answer;
  // The runs started before anything else; the window is built hidden while they go on.
  CommitWindow window(request);
  const bool built = window.Build();
  start.others.Wait();
  FinishFirstGitRuns(2, {&check.Run(), &*start.topLevelRun, &start.statusRun});
  const bool go = check.Settle() && !start.topLevel.Cancelled;  // as for --commit: stopped, nothing runs
  answer.folder = TopLevelFrom(start.topLevel, start.folder);
  if (built) window.ShowFolder(answer.folder);
  FinishGitRuns({&start.statusRun});
  if (!go) return answer;
  std::string text;
  if (!StatusText(start.status, text) || !built) return answer;
  answer.choice = window.Ask(text, answer.message);
  return answer;
}

}  // namespace ferrovane
