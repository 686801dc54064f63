// The program's standard output.
#pragma once

#include <string>

namespace ferrovane::platform {

// Writes the text: as characters on a console, as UTF-8 bytes to a file or pipe. Without any
// standard output the text is lost. Nothing is buffered on our side.
void WriteStandardOutput(const std::string& text);

}  // namespace ferrovane::platform
