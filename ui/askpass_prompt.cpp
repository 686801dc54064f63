#include "ui/askpass_prompt.h"

#include <algorithm>

#include "base/ascii_text.h"

namespace ferrovane {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The word stands alone: no letter right before or after it ("PIN", not "shopping").
bool HasWord(const std::string& lower, const std::string& word) {
  for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
    const bool before = at > 0 && IsAsciiLetter(lower[at - 1]);
    const bool after = at + word.size() < lower.size() && IsAsciiLetter(lower[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

}  // namespace

AskpassKind KindOfPrompt(const std::string& prompt, const std::string& sshPromptKind) {
  if (sshPromptKind == "none") return AskpassKind::Notice;
  if (sshPromptKind == "confirm") return AskpassKind::YesNo;
  const std::string lower = AsciiLower(prompt);
  if (lower.find("(yes/no") != std::string::npos || lower.find("should i try again?") != std::string::npos)
    return AskpassKind::YesNo;
  // git's "Username for 'https://host': " names a host, which may hold any word.
  if (lower.rfind("username for ", 0) == 0) return AskpassKind::Text;
  if (lower.find("password") != std::string::npos || lower.find("passphrase") != std::string::npos ||
      HasWord(lower, "pin"))
    return AskpassKind::Secret;
  return AskpassKind::Text;
}

std::string JoinPromptWords(const std::vector<std::string>& words) {
  std::string prompt;
  for (const std::string& word : words) {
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
