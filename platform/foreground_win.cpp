#include "platform/foreground_win.h"

namespace ferrovane::platform {

void AllowForegroundForWhatWeStart() { AllowSetForegroundWindow(ASFW_ANY); }

void AllowForegroundIfWindowsLoaded() {
  if (GetModuleHandleW(L"user32.dll")) AllowForegroundForWhatWeStart();
}

void BringToFront(HWND window) { SetForegroundWindow(window); }

HWND ExistingWindow(const std::string& decimalHandle) {
  // Checked first because std::stoull throws on empty text and accepts leading spaces or a minus
  // sign.
  if (decimalHandle.empty() || decimalHandle.size() > 20 ||
      decimalHandle.find_first_not_of("0123456789") != std::string::npos)
    return nullptr;
  const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(decimalHandle)));
  return IsWindow(window) ? window : nullptr;
}

}  // namespace ferrovane::platform
