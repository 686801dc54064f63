// Ferrovane as git's and ssh's askpass program, started as they start it: FERROVANE_ASKPASS=1
// and the prompt as its parameters. Its one window is read and answered by control number; the
// answer must come on standard output alone.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/wine/cases/askpass_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Words = std::vector<std::string>;

// Four lines, with no newline after the last. The test of the growing window relies on that count.
constexpr char kHostQuestion[] =
    "The authenticity of host '[127.0.0.1]:2222 ([127.0.0.1]:2222)' can't be established.\n"
    "ED25519 key fingerprint is SHA256:mVPwvdAawi4cHY+3dM5hb8NzGKLJxn8p0b1ZIk4fNEc.\n"
    "This key is not known by any other names.\n"
    "Are you sure you want to continue connecting (yes/no/[fingerprint])? ";

const Words kOkCancel{"OK", "Annuler"};
const Words kYesNo{"Oui", "Non"};

// The caller's changes are appended after the defaults. The notice case depends on this order: its
// SSH_ASKPASS_PROMPT=none has to follow the Unset of the same name.
LaunchOptions AskpassLaunch(const Words& words, std::vector<EnvChange> env = {}) {
  LaunchOptions options;
  options.tail = CommandTail(words);
  // The two Unsets keep values inherited from the machine running the tests from altering the
  // window's owner or its buttons.
  options.env = {EnvChange::Set("FERROVANE_ASKPASS", "1"), EnvChange::Unset("GCM_MODAL_PARENTHWND"),
                 EnvChange::Unset("SSH_ASKPASS_PROMPT")};
  options.env.insert(options.env.end(), env.begin(), env.end());
  return options;
}

// How a question is answered: by which button or key, and with what typed.
enum class Press { Accept, Refuse, Enter, Escape, Close };

// The table fills this by position, so a new or moved member means touching every row.
struct Case {
  const char* what;
  Words words;
  std::vector<EnvChange> env;
  std::string prompt;              // as the window shows it
  std::optional<bool> hidden;      // nullopt: no field
  Words buttons;
  Press press;
  std::string typed;
  std::string out;                 // standard output
  DWORD exitCode;
};

// The two buttons go through AnswerAskpass. Keys and closing are posted here instead, because they
// must reach the window without a button being clicked.
void Answer(const AskpassSeen& seen, Press press, const std::string& typed) {
  switch (press) {
    case Press::Accept:
      AnswerAskpass(seen, kAskpassAccept, typed);
      return;
    case Press::Refuse:
      AnswerAskpass(seen, kAskpassRefuse, typed);
      return;
    case Press::Enter:
    case Press::Escape: {
      HWND field = Control(seen.window, kAskpassField);
      // Keys go to the field if there is one, otherwise to the accept button, and to the window
      // itself if neither exists.
      HWND target = field ? field : Control(seen.window, kAskpassAccept);
      if (field) {
        // Widens byte by byte, which holds for ASCII only. The cases answered by key type "ana",
        // "typed" and "geheim"; text with accents goes through AnswerAskpass, which converts
        // UTF-8.
        const std::wstring wide(typed.begin(), typed.end());
        Send(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
      }
      const WPARAM key = press == Press::Enter ? VK_RETURN : VK_ESCAPE;
      // Posted, not sent, so the key passes through the program's message loop as real typing
      // does; a sent message would go straight to the window procedure. The last argument gives a
      // repeat count of 1, and on key-up bits 30 and 31 mark a key that was down and is now
      // released.
      PostMessageW(target ? target : seen.window, WM_KEYDOWN, key, 1);
      PostMessageW(target ? target : seen.window, WM_KEYUP, key, 0xC0000001);
      return;
    }
    case Press::Close:
      PostMessageW(seen.window, WM_CLOSE, 0, 0);
      return;
  }
}

// Each case runs a program of its own from launch to exit. An accepted answer ends in one newline
// and exit code 0, so an empty answer still prints "\n", while a refusal prints nothing and exits
// with 1.
TEST(Askpass, AsksInOneWindowOfOursAndAnswersOnStandardOutputAlone) {
  const Case cases[] = {
      {"an ssh passphrase, hidden",
       {"Enter passphrase for key '/root/.ssh/id_ed25519': "}, {},
       "Enter passphrase for key '/root/.ssh/id_ed25519': ", true, kOkCancel, Press::Accept,
       "correct horse é", "correct horse é\n", 0},
      {"a user name, shown, Enter for OK",
       {"Username for 'http://127.0.0.1:8080': "}, {},
       "Username for 'http://127.0.0.1:8080': ", false, kOkCancel, Press::Enter, "ana", "ana\n", 0},
      {"a password, Annuler", {"Password for 'http://ana@127.0.0.1:8080': "}, {},
       "Password for 'http://ana@127.0.0.1:8080': ", true, kOkCancel, Press::Refuse, "typed", "", 1},
      {"a password, Esc", {"Password for 'http://ana@127.0.0.1:8080': "}, {},
       "Password for 'http://ana@127.0.0.1:8080': ", true, kOkCancel, Press::Escape, "typed", "", 1},
      {"a French server's password prompt, hidden", {"Mot de passe : "}, {}, "Mot de passe : ", true, kOkCancel,
       Press::Accept, "mot secret", "mot secret\n", 0},
      {"a German server's password prompt, hidden", {"Passwort: "}, {}, "Passwort: ", true, kOkCancel,
       Press::Enter, "geheim", "geheim\n", 0},
      {"an empty answer is an answer", {"Username for 'http://h': "}, {}, "Username for 'http://h': ", false,
       kOkCancel, Press::Accept, "", "\n", 0},
      {"the host question, Oui", {kHostQuestion}, {}, kHostQuestion, std::nullopt, kYesNo, Press::Accept, "",
       "yes\n", 0},
      {"the host question, Non", {kHostQuestion}, {}, kHostQuestion, std::nullopt, kYesNo, Press::Refuse, "", "", 1},
      {"the host question, closed", {kHostQuestion}, {}, kHostQuestion, std::nullopt, kYesNo, Press::Close, "", "",
       1},
      {"Git for Windows' question, Oui",
       {"Unlink of file 'a.pb' failed. Should I try again?"}, {},
       "Unlink of file 'a.pb' failed. Should I try again?", std::nullopt, kYesNo, Press::Accept, "", "yes\n", 0},
      {"ssh's notice: Annuler alone", {"Confirm user presence for key ED25519-SK SHA256:abc"},
       {EnvChange::Set("SSH_ASKPASS_PROMPT", "none")}, "Confirm user presence for key ED25519-SK SHA256:abc",
       std::nullopt, Words{"Annuler"}, Press::Refuse, "", "", 1},
      {"several parameters joined by blanks, quotes by the run-time's rules",
       {"Password", "for", "\"x\" y:"}, {}, "Password for \"x\" y:", true, kOkCancel, Press::Accept, "p", "p\n", 0},
  };
  // Emptied before the first case, so the check after the loop covers the git calls of all these
  // runs and of no earlier test.
  ClearGitCalls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session(AskpassLaunch(c.words, c.env));
    // Nothing needs skipping here, since the previous case's program was waited for before this
    // one starts.
    const std::optional<AskpassSeen> seen = WaitForAskpass(kStepTimeout);
    ASSERT_TRUE(seen);
    // The window was found by title among all processes, so this ties it to the program just
    // started.
    EXPECT_EQ(seen->processId, session.ProcessId());
    EXPECT_EQ(seen->prompt, c.prompt);
    // Compares optionals: nullopt (no field) and false (a field that shows its text) are different
    // results.
    EXPECT_EQ(seen->hidden, c.hidden);
    EXPECT_EQ(seen->buttons, c.buttons);
    EXPECT_EQ(seen->owner, nullptr) << "no window of ours was named";
    // Polled, because a window can be visible a moment before it becomes the foreground one.
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == seen->window; })) << "brought to the front";
    Answer(*seen, c.press, c.typed);
    const RunResult& r = session.WaitForExit();
    EXPECT_EQ(r.out, c.out) << r;
    EXPECT_EQ(r.err, "") << r;
    EXPECT_EQ(r.exitCode, c.exitCode) << r;
    EXPECT_TRUE(r.boxes.empty()) << r;
  }
  EXPECT_TRUE(ReadGitCalls().empty()) << "asking is all it does: no git check";
}

// Keeps both windows open at once, so that their sizes are compared on the same display.
TEST(Askpass, ALongPromptIsShownWholeAndTheWindowGrowsWithIt) {
  Session one(AskpassLaunch({"Password: "}));
  const std::optional<AskpassSeen> small = WaitForAskpass(kStepTimeout);
  ASSERT_TRUE(small);
  const RECT smallRect = ClientRect(small->window);
  const RECT smallPrompt = RectInParent(Control(small->window, kAskpassPrompt));
  Session two(AskpassLaunch({kHostQuestion}));
  // The small window is still open under the same title, so it has to be skipped or it would be
  // found again.
  const std::optional<AskpassSeen> large = WaitForAskpass(kStepTimeout, small->window);
  ASSERT_TRUE(large);
  const RECT largePrompt = RectInParent(Control(large->window, kAskpassPrompt));
  // The short prompt is one line high and serves as the unit: if it measures 16, the host question
  // must measure at least 64.
  EXPECT_GE(largePrompt.bottom - largePrompt.top, 4 * (smallPrompt.bottom - smallPrompt.top)) << "four lines or more";
  // A client rectangle starts at 0, so its bottom is the height.
  EXPECT_GT(ClientRect(large->window).bottom, smallRect.bottom);
  const RECT accept = RectInParent(Control(large->window, kAskpassAccept));
  EXPECT_GE(accept.top, largePrompt.bottom) << "the buttons below the prompt";
  // Answered only after all measuring, since the rectangles need living windows.
  AnswerAskpass(*small, kAskpassRefuse);
  AnswerAskpass(*large, kAskpassRefuse);
  EXPECT_EQ(one.WaitForExit().exitCode, 1u);
  EXPECT_EQ(two.WaitForExit().exitCode, 1u);
}

TEST(Askpass, IsOwnedByTheWindowGitsEnvironmentNames) {
  // Any window of another process stands for ours here: the first askpass window.
  Session first(AskpassLaunch({"Password: "}));
  const std::optional<AskpassSeen> owner = WaitForAskpass(kStepTimeout);
  ASSERT_TRUE(owner);
  // The handle is passed as a decimal number in text, the form std::to_string gives.
  Session second(AskpassLaunch(
      {"Username for 'http://h': "},
      {EnvChange::Set("GCM_MODAL_PARENTHWND", std::to_string(reinterpret_cast<UINT_PTR>(owner->window)))}));
  // The first window stays open as the owner and has the same title, hence the skip.
  const std::optional<AskpassSeen> owned = WaitForAskpass(kStepTimeout, owner->window);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->owner, owner->window);
  // The owned window is answered first, while its owner still exists; Windows ties an owned
  // window's life to that of its owner.
  AnswerAskpass(*owned, kAskpassAccept, "ana");
  EXPECT_EQ(second.WaitForExit().out, "ana\n");
  AnswerAskpass(*owner, kAskpassRefuse);
  EXPECT_EQ(first.WaitForExit().exitCode, 1u);
}

}  // namespace
}  // namespace ferrovane::wine
