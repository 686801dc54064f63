// Modal message boxes.
#pragma once

#include <string>

namespace ferrovane::platform {

enum class MessageKind {
  Information,  // OK, information icon
  Warning,      // OK, exclamation icon
  Error,        // OK, error icon
  Question,     // Yes and No, no icon
  QuestionNoByDefault,  // the same with No as the default button, for an answer that must be meant
};

// Shows the box, modal to the program's open window if there is one (else brought to the
// front), and returns when it is closed: true only when the answer was Yes. Over-long texts
// are cut.
bool ShowMessage(const std::string& title, const std::string& text, MessageKind kind);

}  // namespace ferrovane::platform
