// show.exe WORKDIR [ARGS...]: runs Ferrovane.exe in WORKDIR with ARGS, answers every message box
// with OK, and prints each box and then what Ferrovane wrote on its standard output, byte for
// byte: its own line ends, not the run-time library's text mode (which made CR LF into CR CR LF).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/text_win.h"
#include "tests/wine/driver/driver.h"

int wmain(int argc, wchar_t** argv) {
  using namespace ferrovane;
  if (argc < 2) {
    std::fputs("usage: show.exe WORKDIR [ARGS...]\n", stderr);
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);
  wine::LaunchOptions options;
  options.workDir = platform::ToUtf8(argv[1]);
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) args.push_back(platform::ToUtf8(argv[i]));
  options.tail = wine::FerrovaneTail(args);
  options.timeout = std::chrono::minutes(10);
  try {
    const wine::RunResult r = wine::RunFerrovane(options);
    for (const auto& box : r.boxes) {
      std::printf("[message box \"%s\", %s]\n%s\n\n", box.title.c_str(), wine::ToString(box.icon),
                  box.text.c_str());
    }
    std::fwrite(r.out.data(), 1, r.out.size(), stdout);
    if (r.timedOut) std::fputs("Ferrovane did not end within 10 minutes; it was stopped.\n", stderr);
    return r.timedOut ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot run Ferrovane: %s\n", e.what());
    return 1;
  }
}
