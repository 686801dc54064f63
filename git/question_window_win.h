// Asking the user, in a small window of the program's own, for values that git needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ferrovane {

// Shows the question with a field for each label (QuestionLayoutFor) over our open window, which
// stays disabled, or, with none, in front of the other programs; waits for the answer. On OK the
// fields' texts without the blanks at their ends, once every one holds something (OK with an
// empty field puts the keyboard there instead); nothing on Annuler, Esc or the close box. The
// fields show first the values given, in order (none: empty).
std::optional<std::vector<std::string>> AskInWindow(const std::string& title, const std::string& text,
                                                    const std::vector<const char*>& fieldLabels,
                                                    const std::vector<std::string>& firstValues = {});

}  // namespace ferrovane
