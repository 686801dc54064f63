// Stands in for git.exe where a test must see git's environment: answers its version as a git
// would, refuses the top-level lookup as outside a repository does, and prints on its standard
// output, for any other run, the GIT_CEILING_DIRECTORIES it inherited.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("git version 2.47.1.windows.1\n", stdout);
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "rev-parse") == 0) {
      std::fputs("fatal: not a git repository (or any of the parent directories): .git\n", stderr);
      return 128;
    }
  }
  const char* ceiling = std::getenv("GIT_CEILING_DIRECTORIES");
  std::printf("ceiling=%s\n", ceiling ? ceiling : "<unset>");
  return 0;
}
