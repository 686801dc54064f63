// Splitting of a Windows command line into arguments by the rules of Microsoft's C run-time
// library (the rules git for Windows applies to the command line it receives). Test support:
// the product never splits a command line this way, it only builds one.
#pragma once

#include <string>
#include <vector>

namespace ferrovane::testing {

// Splits an argument text (everything after the program name) into arguments.
std::vector<std::string> SplitMsArguments(const std::string& text);

// Splits a whole command line: the program name by its own rule (a quoted stretch keeps its
// blanks, backslashes are plain), then the arguments as SplitMsArguments does.
std::vector<std::string> SplitMsCommandLine(const std::string& commandLine);

}  // namespace ferrovane::testing
