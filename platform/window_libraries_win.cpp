/*
 * Starts the common controls, then COM as a single-threaded apartment on the constructing thread,
 * which must also destroy the object.
 */
#include "platform/window_libraries_win.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

namespace ferrovane::platform {

WindowLibraries::WindowLibraries() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

WindowLibraries::~WindowLibraries() {
  // Only a successful start is balanced; COM refused, say because the thread already has another
  // apartment model, is left alone.
  if (comStarted_) CoUninitialize();
}

}  // namespace ferrovane::platform
