/*
 * Cuts a command line into arguments in one pass from left to right. Both entry points share the
 * same loop: the one for a whole line first reads the program name, then hands over the position
 * it reached.
 */
#include "base/argument_splitting.h"

namespace ferrovane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> Split(const std::string& s, size_t i) {
  std::vector<std::string> args;
  const size_t n = s.size();
  for (;;) {
    while (i < n && IsBlank(s[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !IsBlank(s[i]))) {
      if (s[i] == '\\') {
        size_t run = 0;
        while (i < n && s[i] == '\\') { ++run; ++i; }
        if (i < n && s[i] == '"') {
          arg.append(run / 2, '\\');
          // Three backslashes and a quote give one backslash and a literal quote. After two, the
          // quote stays unread, and the next turn takes it as a quoting mark.
          if (run % 2 == 1) { arg += '"'; ++i; }
        } else {
          arg.append(run, '\\');
        }
      } else if (s[i] == '"') {
        quoted = !quoted;
        ++i;
      } else {
        arg += s[i++];
      }
    }
    // Reached for a bare "" too, which gives an empty argument.
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace

std::vector<std::string> SplitArguments(const std::string& text) { return Split(text, 0); }

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  const size_t n = commandLine.size();
  size_t i = 0;
  std::string program;
  bool quoted = false;
  while (i < n && (quoted || !IsBlank(commandLine[i]))) {
    if (commandLine[i] == '"') quoted = !quoted;
    else program += commandLine[i];
    ++i;
  }
  // The first element exists even for an empty command line.
  std::vector<std::string> all{program};
  for (auto& a : Split(commandLine, i)) all.push_back(std::move(a));
  return all;
}

}  // namespace ferrovane
