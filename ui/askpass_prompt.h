// The askpass window as data: what a prompt of git's or ssh's asks for, the window's controls,
// and the answer written for git or ssh. Ferrovane is git's and ssh's askpass program: started
// with FERROVANE_ASKPASS=1 and a prompt as its parameters, it asks that question and nothing else.
#pragma once

#include <string>
#include <vector>

#include "base/window_layout.h"

namespace ferrovane {

inline constexpr char kAskpassTitle[] = "Ferrovane — Question de git";

// What the window offers for a prompt.
enum class AskpassKind {
  Text,    // a field that shows what is typed (git's user name), OK and Annuler
  Secret,  // a field that hides it (a password, a passphrase, a PIN, any prompt not known), OK and Annuler
  YesNo,   // Oui and Non, no field (ssh's unknown host, Git for Windows' "Should I try again?")
  Notice,  // the text and Annuler alone, until ssh ends us (touch the security key)
};

// The kind for the prompt: only a prompt known to want a visible answer gets a field that shows
// it, every other one a field that hides it. `sshPromptKind` is SSH_ASKPASS_PROMPT ("none" for a notice,
// "confirm" for a question, empty when unset).
AskpassKind KindOfPrompt(const std::string& prompt, const std::string& sshPromptKind);

// The prompt from the program's parameters: joined by single blanks.
std::string JoinPromptWords(const std::vector<std::string>& words);

// Controls: OK or Oui, Annuler or Non carry the numbers the dialog manager gives Enter and Esc.
enum AskpassControl {
  AskpassAccept = 1,  // IDOK
  AskpassRefuse = 2,  // IDCANCEL
  AskpassPromptLabel = 210,
  AskpassField = 211,
};

inline constexpr int kAskpassWidth = 440;
// The prompt's height is kept between these (96-DPI units): a long one is cut, never off screen.
inline constexpr int kAskpassPromptMinHeight = 16;
inline constexpr int kAskpassPromptMaxHeight = 480;
// The width the prompt is wrapped to.
inline constexpr int kAskpassPromptWidth = kAskpassWidth - 24;

struct AskpassLayout {
  int width = kAskpassWidth;
  int height = 0;
  std::vector<ControlSpec> controls;  // in creation order, so in tab order
};

// The window for that kind, with a prompt as tall as measured (96-DPI units).
AskpassLayout AskpassLayoutFor(AskpassKind kind, int promptHeight);

}  // namespace ferrovane
