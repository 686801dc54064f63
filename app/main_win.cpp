// Entry of Ferrovane.exe.
#include <windows.h>

#include <exception>
#include <string>

#include "app/startup.h"
#include "app/startup_win.h"
#include "platform/message_box_win.h"

namespace {

// The last resort: whatever went wrong is said, never swallowed.
void ReportUnexpected(const std::string& what) {
  try {
    ferrovane::platform::ShowMessage(ferrovane::kProgramTitle, ferrovane::kUnexpectedErrorPrefix + what,
                                     ferrovane::platform::MessageKind::Error);
  } catch (...) {
    // Not even a box could be shown (no memory left): the program ends as it always does.
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return ferrovane::RunProgram();
  } catch (const std::exception& e) {
    ReportUnexpected(e.what());
  } catch (...) {
    ReportUnexpected("exception inconnue");
  }
  return 0;  // the exit code is 0 whatever happened, except for the askpass program's answer
}
