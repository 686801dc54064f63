#include "app/run_modes_win.h"

namespace ferrovane {

void RunChosenMode(const StartupValues& values) {
  switch (values.mode) {
    case RunMode::FirstRun:
    case RunMode::Window:
    case RunMode::Status:
    case RunMode::Init:
    case RunMode::Commit:
    case RunMode::Push:
    case RunMode::Pull:
      break;
  }
}

}  // namespace ferrovane
