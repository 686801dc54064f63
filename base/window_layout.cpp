/*
 * Pixel arithmetic for placing windows and controls, and the focus rule for control kinds.
 */
#include "base/window_layout.h"

namespace ferrovane {

int ScaleForDpi(int value, int dpi) {
  const long long product = static_cast<long long>(value) * dpi;
  // Half of 96 with the product's sign, as division truncates toward zero: 5 at 144 DPI gives (720
  // + 48) / 96 = 8, and -5 gives -8.
  const long long half = product >= 0 ? 48 : -48;
  return static_cast<int>((product + half) / 96);
}

int CenteredEdge(int screenSize, int windowSize) {
  return windowSize > screenSize ? 0 : (screenSize - windowSize) / 2;
}

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Label && kind != ControlKind::CutLabel && kind != ControlKind::ProgressBar;
}

}  // namespace ferrovane
