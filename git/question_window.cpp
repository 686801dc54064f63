/*
 * Places the question window's controls from top to bottom: the text, a row for each field, the
 * note, then the two buttons. A running y carries each row's end to the next, so the window's
 * height follows from the text's height and the number of fields.
 */
#include "git/question_window.h"

#include <algorithm>

namespace ferrovane {

QuestionLayout QuestionLayoutFor(int textHeight, const std::vector<const char*>& fieldLabels) {
  using K = ControlKind;
  constexpr int kMargin = 12, kButtonWidth = 90, kButtonHeight = 26, kGap = 8, kFieldHeight = 24;
  constexpr int kLabelWidth = 64, kLabelTop = 4;
  const int text = std::clamp(textHeight, kQuestionTextMinHeight, kQuestionTextMaxHeight);
  QuestionLayout layout;
  layout.controls.push_back({QuestionText, "QuestionText", K::Label, kMargin, kMargin, kQuestionTextWidth, text, ""});
  int y = kMargin + text + kGap;
  for (size_t i = 0; i < fieldLabels.size(); ++i) {
    const int field = QuestionFieldNumber(i);
    // A null label counts as an empty one.
    const bool labelled = fieldLabels[i] && *fieldLabels[i];
    if (labelled) {
      // The label takes the number just before its field's, 231 for 232, and is created first. It
      // starts 4 units lower to sit level with the text in the field.
      layout.controls.push_back(
          {field - 1, "QuestionLabel", K::Label, kMargin, y + kLabelTop, kLabelWidth, kFieldHeight - kLabelTop, fieldLabels[i]});
    }
    // A labelled field starts at 12 + 64 + 8 = 84 and is 344 wide; one without a label starts at
    // 12 and is 416 wide, like the text.
    const int x = labelled ? kMargin + kLabelWidth + kGap : kMargin;
    layout.controls.push_back(
        {field, "QuestionField", K::TextField, x, y, kQuestionWidth - kMargin - x, kFieldHeight, ""});
    y += kFieldHeight + kGap;
  }
  layout.controls.push_back({QuestionNote, "QuestionNote", K::Label, kMargin, y, kQuestionTextWidth, kQuestionNoteHeight, ""});
  y += kQuestionNoteHeight + kMargin;
  const int refuseX = kQuestionWidth - kMargin - kButtonWidth;
  layout.controls.push_back(
      {QuestionAccept, "QuestionAccept", K::DefaultButton, refuseX - kGap - kButtonWidth, y, kButtonWidth, kButtonHeight, "OK"});
  layout.controls.push_back(
      {QuestionRefuse, "QuestionRefuse", K::Button, refuseX, y, kButtonWidth, kButtonHeight, "Annuler"});
  layout.height = y + kButtonHeight + kMargin;
  return layout;
}

}  // namespace ferrovane
