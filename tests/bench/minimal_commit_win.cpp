// minimal_commit.exe FOLDER: the git runs of `Ferrovane.exe --commit m --push --repo FOLDER`,
// done the plainest way (the lookup of the branch HEAD names, add, commit and the push of that
// branch in the folder, a box after the commit and after the push), as the baseline of the
// whole-process benchmark. kernel32 and user32 only, besides the run-time.
#include <windows.h>

#include <string>

#include "tests/bench/minimal_runner_win.h"

namespace {

using ferrovane::bench::Wide;

void Show(const wchar_t* title, const std::string& text, UINT icon) {
  MessageBoxW(nullptr, Wide(text).c_str(), title, MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using ferrovane::bench::RunCaptured;
  using ferrovane::bench::kGit;
  using ferrovane::bench::WithoutLineEnds;
  if (__argc < 2) return 2;
  const std::wstring repo = __wargv[1];
  const auto head = RunCaptured(kGit + L" --no-pager symbolic-ref -q HEAD", repo);
  std::string branch = WithoutLineEnds(head.out);
  branch = head.exitCode == 0 && branch.rfind("refs/heads/", 0) == 0 ? branch.substr(11) : "main";
  if (RunCaptured(kGit + L" add -A", repo).exitCode != 0) return 1;
  const auto commit = RunCaptured(kGit + L" commit -m \"m\"", repo);
  Show(L"Git commit", "OK:\n" + WithoutLineEnds(commit.out), commit.exitCode == 0 ? MB_ICONINFORMATION : MB_ICONWARNING);
  const auto push = RunCaptured(kGit + L" push \"origin\" \"" + Wide(branch) + L"\"", repo);
  Show(L"Git push", push.exitCode == 0 ? "OK:\n" + WithoutLineEnds(push.out) : "Échec: \n" + WithoutLineEnds(push.err),
       push.exitCode == 0 ? MB_ICONINFORMATION : MB_ICONERROR);
  return push.exitCode == 0 ? 0 : 1;
}
