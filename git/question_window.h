// The window in which the program asks the user for what git lacks (an identity, a remote's
// address), as data: a text, one to two fields with their labels, OK and Annuler. Built as the
// askpass window is: the message font, sizes scaled by the display's DPI.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/window_layout.h"

namespace ferrovane {

// OK and Annuler carry the numbers the dialog manager gives Enter and Esc.
enum QuestionControl {
  QuestionAccept = 1,  // IDOK
  QuestionRefuse = 2,  // IDCANCEL
  QuestionText = 230,
  // Field k (from 0) is QuestionFirstField + 2k, its label the number before it.
  QuestionFirstLabel = 231,
  QuestionFirstField = 232,
  // The line under the fields that says why an answer is refused; empty until then.
  QuestionNote = 229,
};

inline constexpr int kQuestionWidth = 440;
// The text's height is kept between these (96-DPI units).
inline constexpr int kQuestionTextMinHeight = 16;
inline constexpr int kQuestionTextMaxHeight = 240;
// The width the text is wrapped to.
inline constexpr int kQuestionTextWidth = kQuestionWidth - 24;
// The height of the line under the fields: room for four wrapped lines of the message font.
inline constexpr int kQuestionNoteHeight = 60;

struct QuestionLayout {
  int width = kQuestionWidth;
  int height = 0;
  std::vector<ControlSpec> controls;  // in creation order, so in tab order: fields, note, OK, Annuler
};

// The window for a text as tall as measured (96-DPI units) and a field for each label (an empty
// label: the field alone, as wide as the text), then the line for a refusal (QuestionNote). The
// labels must outlive the layout.
QuestionLayout QuestionLayoutFor(int textHeight, const std::vector<const char*>& fieldLabels);

// Why the answer is not taken yet: the line shown under the fields, and the field (from 0) the
// keyboard goes to, so that the user corrects it there.
struct QuestionRefusal {
  size_t field = 0;
  std::string line;
};

inline int QuestionFieldNumber(size_t index) { return QuestionFirstField + 2 * static_cast<int>(index); }

}  // namespace ferrovane
