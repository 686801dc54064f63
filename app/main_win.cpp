// Entry of Ferrovane.exe.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app/startup_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  try {
    ferrovane::RunProgram();
  } catch (...) {
    // Nothing may escape the entry; the program ends as it always does.
  }

  if (SUCCEEDED(com)) CoUninitialize();
  return 0;  // the exit code is 0 whatever happened
}
