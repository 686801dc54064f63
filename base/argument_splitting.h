// Splitting of a Windows command line into arguments by the rules of Microsoft's C run-time
// library: the rules git for Windows applies to the command line it receives, and git and ssh
// use to quote the prompt they hand to their askpass program (that is, to us).
#pragma once

#include <string>
#include <vector>

namespace ferrovane {

// Splits an argument text (everything after the program name) into arguments.
std::vector<std::string> SplitArguments(const std::string& text);

// Splits a whole command line: the program name by its own rule (a quoted stretch keeps its
// blanks, backslashes are plain), then the arguments as SplitArguments does.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace ferrovane
