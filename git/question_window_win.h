// Asking the user, in a small window of the program's own, for values that git needs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "git/question_window.h"

namespace ferrovane {

// Shows the question with a field for each label (QuestionLayoutFor) over our open window, which
// stays disabled, or, with none, in front of the other programs; waits for the answer. On OK the
// fields' texts without the blanks at their ends, once every one holds something (OK with an
// empty field puts the keyboard there instead); nothing on Annuler, Esc or the close box.
// The fields open with `initialValues` (one per field, or none). An answer that `check` refuses
// is not taken: its line shows under the fields, the keyboard goes to the field it names, and
// the window stays open for the user to correct it or to leave.
using QuestionCheck = std::function<std::optional<QuestionRefusal>(const std::vector<std::string>& values)>;
std::optional<std::vector<std::string>> AskInWindow(const std::string& title, const std::string& text,
                                                    const std::vector<const char*>& fieldLabels,
                                                    const std::vector<std::string>& initialValues = {},
                                                    const QuestionCheck& check = {});

}  // namespace ferrovane
