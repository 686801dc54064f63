// Stands in for git.exe in tests of a git that is no git: prints something else and succeeds.
#include <cstdio>

int main() {
  std::fputs("hello\n", stdout);
  return 0;
}
