/*
 * Builds a question window from a computed layout, fills it, then loops on its events until the
 * user leaves or an answer passes. Each OK reads the fields afresh, first for emptiness and then
 * through the caller's check, and either refusal goes back to waiting with the window still open.
 */
#include "git/question_window_win.h"

#include "base/ascii_text.h"
#include "git/first_day.h"
#include "git/question_window.h"
#include "platform/controls_win.h"
#include "platform/display_win.h"
#include "platform/fixed_window_win.h"
#include "platform/foreground_win.h"
#include "platform/open_window_win.h"

namespace ferrovane {

std::optional<std::vector<std::string>> AskInWindow(const std::string& title, const std::string& text,
                                                    const std::vector<const char*>& fieldLabels,
                                                    const std::vector<std::string>& initialValues,
                                                    const QuestionCheck& check) {
  const QuestionLayout layout = QuestionLayoutFor(platform::WrappedTextHeight(text, kQuestionTextWidth), fieldLabels);
  // Read before the question opens, so it tells of a window that was there beforehand.
  const bool overOurWindow = platform::OpenWindow() != nullptr;
  platform::FixedWindow window;
  // A question of ours, as the askpass window is: no progress window stands in front of it.
  window.AsQuestion();
  // A window or control that cannot be made gives the same empty result as a refusal by the user,
  // so the caller cannot tell them apart.
  if (!window.OpenOverOpenWindow(title, layout.width, layout.height)) return std::nullopt;
  for (const ControlSpec& control : layout.controls) {
    if (!window.AddControl(control)) return std::nullopt;
  }
  platform::SetControlText(window.Control(QuestionText), text);
  // Bounded by both lists: with two labels and one value, only the first field is filled.
  for (size_t i = 0; i < initialValues.size() && i < fieldLabels.size(); ++i)
    platform::SetControlText(window.Control(QuestionFieldNumber(i)), initialValues[i]);
  // With no window of ours to own it, it comes to the front itself, as a box does: the user
  // started us from the IDE and waits for us.
  if (!overOurWindow) platform::BringToFront(window.Hwnd());
  platform::FocusControl(window.Control(QuestionFieldNumber(0)));

  for (;;) {
    const platform::WindowEvent event = window.WaitForEvent();
    if (event.kind == platform::WindowEvent::Kind::Close || event.control == QuestionRefuse) return std::nullopt;
    if (event.control != QuestionAccept) continue;
    std::vector<std::string> values;
    for (size_t i = 0; i < fieldLabels.size(); ++i) {
      const HWND field = window.Control(QuestionFieldNumber(i));
      values.push_back(Trim(platform::ControlText(field), kSpacesAndTabs));
      if (values.back().empty()) {
        platform::FocusControl(field);
        break;
      }
    }
    // An empty field ends the reading early: with three fields and the second empty, two values
    // face three labels. The second test catches an empty last field, where the counts agree.
    if (values.size() != fieldLabels.size() || values.back().empty()) continue;
    const std::optional<QuestionRefusal> refusal = check ? check(values) : std::nullopt;
    if (!refusal) return values;
    platform::SetControlText(window.Control(QuestionNote), refusal->line);
    // A refusal whose field number is out of range shows its line but leaves the keyboard where it
    // is.
    if (refusal->field < fieldLabels.size()) platform::FocusControl(window.Control(QuestionFieldNumber(refusal->field)));
  }
}

}  // namespace ferrovane
