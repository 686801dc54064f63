/*
 * Checks the decisions behind the prompt window as plain data, with no window opened. Three
 * functions are tested each by itself: one joins words into a prompt, one picks a kind from the
 * prompt and ssh's hint, and one turns a kind and a measured prompt height into controls and a
 * window size.
 */
#include "ui/askpass_prompt.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

// A visible field is the exception: "Username for" with a quoted address gives Text even when the
// host contains "password", while the same words in lower case, without an address or followed by
// "Password: " give Secret. A doubtful prompt thus hides a name rather than showing a password.
TEST(AskpassPrompt, KindFollowsWhatThePromptAsksFor) {
  const struct {
    const char* prompt;
    // The hint outranks the wording: "Enter passphrase: " is a Secret by its text, but with "none"
    // it becomes a Notice. An empty hint leaves the choice to the prompt.
    const char* sshPromptKind;
    AskpassKind kind;
  } cases[] = {
      {"Enter passphrase for key '/c/Users/ana/.ssh/id_ed25519': ", "", AskpassKind::Secret},
      {"Password for 'https://ana@example.org': ", "", AskpassKind::Secret},
      {"ana@127.0.0.1's password: ", "", AskpassKind::Secret},
      {"Enter PIN for ED25519-SK key /c/Users/ana/.ssh/id_ed25519_sk: ", "", AskpassKind::Secret},
      {"Enter pin: ", "", AskpassKind::Secret},
      {"PASSWORD:", "", AskpassKind::Secret},
      {"Username for 'https://example.org': ", "", AskpassKind::Text},
      {"Username for 'https://password.example': ", "", AskpassKind::Text},
      // A prompt not known to want a visible answer may ask for a secret in any language.
      {"Mot de passe : ", "", AskpassKind::Secret},
      {"Passwort: ", "", AskpassKind::Secret},
      {"Contraseña: ", "", AskpassKind::Secret},
      {"Verification code: ", "", AskpassKind::Secret},
      {"Type something for the shopping list: ", "", AskpassKind::Secret},
      {"", "", AskpassKind::Secret},
      {"username for 'https://example.org': ", "", AskpassKind::Secret},
      {"Username for 'https://example.org': Password: ", "", AskpassKind::Secret},
      {"Username: ", "", AskpassKind::Secret},
      {"The authenticity of host '[127.0.0.1]:2222 ([127.0.0.1]:2222)' can't be established.\n"
       "ED25519 key fingerprint is SHA256:abc.\nThis key is not known by any other names.\n"
       "Are you sure you want to continue connecting (yes/no/[fingerprint])? ",
       "", AskpassKind::YesNo},
      {"Unlink of file 'a.pb' failed. Should I try again? (y/n) ", "", AskpassKind::YesNo},
      {"Please type 'yes', 'no' or the fingerprint: ", "", AskpassKind::YesNo},
      {"Allow use of key /c/Users/ana/.ssh/id_ed25519?", "confirm", AskpassKind::YesNo},
      {"Confirm user presence for key ED25519-SK SHA256:abc", "none", AskpassKind::Notice},
      {"Enter passphrase: ", "none", AskpassKind::Notice},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfPrompt(c.prompt, c.sshPromptKind), c.kind) << c.prompt;
}

TEST(AskpassPrompt, WordsAreJoinedBySingleBlanks) {
  EXPECT_EQ(JoinPromptWords({}), "");
  EXPECT_EQ(JoinPromptWords({"Password for 'https://a@b': "}), "Password for 'https://a@b': ");
  // The empty last word still gets its blank, so the result ends in one.
  EXPECT_EQ(JoinPromptWords({"Enter", "passphrase:", ""}), "Enter passphrase: ");
}

TEST(AskpassPrompt, TheWindowOffersTheFieldAndButtonsOfItsKind) {
  using K = ControlKind;
  struct Expected {
    int number;
    ControlKind kind;
    std::string text;
  };
  const struct {
    AskpassKind kind;
    std::vector<Expected> controls;
  } cases[] = {
      {AskpassKind::Text,
       {{AskpassPromptLabel, K::Label, ""}, {AskpassField, K::TextField, ""}, {AskpassAccept, K::DefaultButton, "OK"},
        {AskpassRefuse, K::Button, "Annuler"}}},
      {AskpassKind::Secret,
       {{AskpassPromptLabel, K::Label, ""}, {AskpassField, K::SecretField, ""},
        {AskpassAccept, K::DefaultButton, "OK"}, {AskpassRefuse, K::Button, "Annuler"}}},
      {AskpassKind::YesNo,
       {{AskpassPromptLabel, K::Label, ""}, {AskpassAccept, K::DefaultButton, "Oui"}, {AskpassRefuse, K::Button, "Non"}}},
      {AskpassKind::Notice, {{AskpassPromptLabel, K::Label, ""}, {AskpassRefuse, K::Button, "Annuler"}}},
  };
  for (const auto& c : cases) {
    const AskpassLayout layout = AskpassLayoutFor(c.kind, 40);
    // Ends the test on a wrong count, as the loop below could otherwise index past the layout's
    // end.
    ASSERT_EQ(layout.controls.size(), c.controls.size());
    for (size_t i = 0; i < c.controls.size(); ++i) {
      EXPECT_EQ(layout.controls[i].number, c.controls[i].number);
      EXPECT_EQ(layout.controls[i].kind, c.controls[i].kind);
      EXPECT_EQ(layout.controls[i].text, c.controls[i].text);
    }
    EXPECT_EQ(layout.controls[0].height, 40) << "the prompt as tall as measured";
    const ControlSpec& last = layout.controls.back();
    // The last control listed settles the window's size, with a margin of 12 below it and 12 to
    // its right.
    EXPECT_EQ(layout.height, last.y + last.height + 12);
    EXPECT_EQ(last.x + last.width, layout.width - 12);
  }
}

TEST(AskpassPrompt, ThePromptsHeightStaysWithinItsBounds) {
  EXPECT_EQ(AskpassLayoutFor(AskpassKind::Secret, 0).controls[0].height, kAskpassPromptMinHeight);
  EXPECT_EQ(AskpassLayoutFor(AskpassKind::Secret, 5000).controls[0].height, kAskpassPromptMaxHeight);
  // Both heights lie within the bounds, so the window grows by exactly 100 - 60 = 40; a bound
  // cutting into this range would make the difference smaller.
  EXPECT_EQ(AskpassLayoutFor(AskpassKind::Secret, 100).height - AskpassLayoutFor(AskpassKind::Secret, 60).height, 40);
}

}  // namespace
}  // namespace ferrovane
