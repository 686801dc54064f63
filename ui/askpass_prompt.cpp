/*
 * Turns a question from git or ssh into a window described as plain data. JoinPromptWords makes
 * the text, KindOfPrompt picks the sort of answer, and AskpassLayoutFor stacks the controls for it
 * from top to bottom. They share no state: the layout depends on the kind and the measured text
 * height alone.
 */
#include "ui/askpass_prompt.h"

#include <algorithm>
#include <string_view>

#include "base/ascii_text.h"

namespace ferrovane {

AskpassKind KindOfPrompt(const std::string& prompt, const std::string& sshPromptKind) {
  // ssh's own word goes before the text: a notice stays one even if it contains "(yes/no". Other
  // values leave the choice to the text.
  if (sshPromptKind == "none") return AskpassKind::Notice;
  if (sshPromptKind == "confirm") return AskpassKind::YesNo;
  const std::string lower = AsciiLower(prompt);
  // The parenthesis is left open so that "(yes/no)" and "(yes/no/[fingerprint])" both match.
  if (lower.find("(yes/no") != std::string::npos || lower.find("should i try again?") != std::string::npos ||
      lower.rfind("please type 'yes', 'no'", 0) == 0)
    return AskpassKind::YesNo;
  // The one question known to want an answer that may show: git's user name. Any other prompt
  // may ask for a secret in any language ("Mot de passe : ", "Passwort: ", a server's own
  // words), so what is typed is hidden.
  constexpr std::string_view kUserName = "Username for '", kEnd = "': ";
  // The length test keeps the subtraction from wrapping and the two parts from sharing a quote:
  // "Username for ': " has 16 characters, one short of 14 + 3, and stays Secret.
  if (prompt.size() >= kUserName.size() + kEnd.size() && prompt.compare(0, kUserName.size(), kUserName) == 0 &&
      prompt.compare(prompt.size() - kEnd.size(), kEnd.size(), kEnd) == 0)
    return AskpassKind::Text;
  return AskpassKind::Secret;
}

std::string JoinPromptWords(const std::vector<std::string>& words) {
  std::string prompt;
  for (const std::string& word : words) {
    // Addresses are compared, not texts, so repeated and empty words get their blank too.
    if (&word != &words.front()) prompt += ' ';
    prompt += word;
  }
  return prompt;
}

AskpassLayout AskpassLayoutFor(AskpassKind kind, int promptHeight) {
  using K = ControlKind;
  constexpr int kMargin = 12, kButtonWidth = 90, kButtonHeight = 26, kGap = 8, kFieldHeight = 24;
  const int prompt = std::clamp(promptHeight, kAskpassPromptMinHeight, kAskpassPromptMaxHeight);
  AskpassLayout layout;
  layout.controls.push_back({AskpassPromptLabel, "AskpassPromptLabel", K::Label, kMargin, kMargin,
                             kAskpassPromptWidth, prompt, ""});
  // y is the top of the next row: under a prompt 16 high, a field sits at 36, its buttons at 72,
  // and the window is 110 high.
  int y = kMargin + prompt + kGap;
  if (kind == AskpassKind::Text || kind == AskpassKind::Secret) {
    layout.controls.push_back({AskpassField, "AskpassField", kind == AskpassKind::Secret ? K::SecretField : K::TextField,
                               kMargin, y, kAskpassPromptWidth, kFieldHeight, ""});
    y += kFieldHeight + kMargin;
  }
  const int refuseX = kAskpassWidth - kMargin - kButtonWidth;
  const bool yesNo = kind == AskpassKind::YesNo;
  if (kind != AskpassKind::Notice) {
    layout.controls.push_back({AskpassAccept, "AskpassAccept", K::DefaultButton, refuseX - kGap - kButtonWidth, y,
                               kButtonWidth, kButtonHeight, yesNo ? "Oui" : "OK"});
  }
  layout.controls.push_back(
      {AskpassRefuse, "AskpassRefuse", K::Button, refuseX, y, kButtonWidth, kButtonHeight, yesNo ? "Non" : "Annuler"});
  layout.height = y + kButtonHeight + kMargin;
  return layout;
}

}  // namespace ferrovane
