#include "git/first_day_win.h"

#include "base/ascii_text.h"
#include "git/failure_causes.h"
#include "git/first_day.h"
#include "git/git_commands.h"
#include "git/identity_prefill.h"
#include "git/question_window_win.h"
#include "platform/message_box_win.h"

namespace ferrovane {
namespace {

// One run of the answer; false when it failed, which its box then tells.
bool RunAnswer(const char* title, const std::string& folder, void* ownerWindow, const char* verb, std::string args) {
  GitCall call(GitCommand(std::move(args), verb, title), folder);
  call.OwnerWindow = ownerWindow;
  if (RunGit(call) == 0) return true;
  platform::ShowMessage(title, FailureText(kFailurePrefix, call.Errors), platform::MessageKind::Error);
  return false;
}

// An address from a remote window: refused when git would read it as an option, else recorded by
// the run of `args` (adding the remote or changing its address).
FirstDayAnswer SetAddress(const char* title, const std::string& folder, void* ownerWindow, const std::string& address,
                          std::string args) {
  if (address.front() == '-') {
    platform::ShowMessage(title, std::string(kFailurePrefix) + kBadRemotePrefix + address,
                          platform::MessageKind::Error);
    return FirstDayAnswer::Failed;
  }
  return RunAnswer(title, folder, ownerWindow, "remote", std::move(args)) ? FirstDayAnswer::Done
                                                                          : FirstDayAnswer::Failed;
}

std::optional<QuestionRefusal> CheckAddress(const std::vector<std::string>& values) {
  return RemoteAddressRefusal(values[0]);
}

}  // namespace

FirstDayAnswer AskForIdentity(const char* title, const std::string& folder, void* ownerWindow) {
  // What git holds already (one of the two, say) shows in its field and is kept unless changed.
  GitCall current(GitCommand(kGlobalIdentityArgs, "config", title), folder);
  current.OwnerWindow = ownerWindow;
  RunGit(current);
  const GitIdentity known = current.ExitCode == 0 ? IdentityFrom(current.Output) : GitIdentity{};
  const auto answer = AskInWindow(kIdentityTitle, kIdentityText, {kIdentityNameLabel, kIdentityEmailLabel},
                                  {known.name, known.email},
                                  [](const std::vector<std::string>& values) { return IdentityRefusal(values[0], values[1]); });
  if (!answer) return FirstDayAnswer::Cancelled;
  const auto record = [&](const char* key, const std::string& was, const std::string& typed) {
    return !IdentityValueChanged(was, typed) ||
           RunAnswer(title, folder, ownerWindow, "config", GlobalIdentityArgs(key, typed));
  };
  const bool recorded =
      record(kUserNameKey, known.name, (*answer)[0]) && record(kUserEmailKey, known.email, (*answer)[1]);
  return recorded ? FirstDayAnswer::Done : FirstDayAnswer::Failed;
}

FirstDayAnswer AskForRemote(const char* title, const std::string& folder, void* ownerWindow,
                            const std::string& remote) {
  const auto answer = AskInWindow(kRemoteTitle, RemoteQuestionText(remote), {""}, {}, CheckAddress);
  if (!answer) return FirstDayAnswer::Cancelled;
  const std::string& address = (*answer)[0];
  return SetAddress(title, folder, ownerWindow, address, RemoteAddArgs(remote, address));
}

FirstDayAnswer AskToChangeRemoteAddress(const char* title, const std::string& folder, void* ownerWindow,
                                        const std::string& remote, const std::string& failureText) {
  if (!platform::ShowMessage(title, failureText + "\n\n" + RemoteChangeQuestion(remote),
                             platform::MessageKind::QuestionNoByDefault))
    return FirstDayAnswer::Cancelled;
  GitCall present(GitCommand(RemoteGetUrlArgs(remote), "remote", title), folder);
  present.OwnerWindow = ownerWindow;
  const std::string address = RunGit(present) == 0 ? Trim(Trim(present.Output, kLineEnds, TrimEnds::End), kSpacesAndTabs) : std::string();
  const auto answer = AskInWindow(kRemoteTitle, RemoteChangeText(remote), {""}, {address}, CheckAddress);
  if (!answer) return FirstDayAnswer::Cancelled;
  return SetAddress(title, folder, ownerWindow, (*answer)[0], RemoteSetUrlArgs(remote, (*answer)[0]));
}

}  // namespace ferrovane
