/*
 * Makes git runs last long enough to be stopped, then checks what remains. InstallHook writes a
 * script from Hook and makes it executable; HookPid reads the id it recorded, which
 * LinuxProcessGone can look up. GitProcesses counts on the Windows side.
 */
#include "tests/wine/cases/slow_git.h"

#include <tlhelp32.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/handle_win.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

void ExpectStopped(const RunResult& r, const char* title, const char* text, IconKind icon) {
  EXPECT_FALSE(r.timedOut) << r;
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, title);
  EXPECT_EQ(r.boxes[0].text, text);
  EXPECT_EQ(r.boxes[0].icon, icon);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.exitCode, 0u);
}

// A body such as "exec sleep 60" keeps the shell's id, so hook.pid names the sleep itself.
std::string Hook(const std::string& body) { return "#!/bin/sh\necho $$ >hook.pid\n" + body + "\n"; }

void InstallHook(const std::string& workDir, const std::string& hooks, const std::string& name,
                 const std::string& text) {
  WriteFileBytes(JoinPath(JoinPath(workDir, hooks), name), text);
  MustGit(workDir, {"-c", "alias.x=!chmod +x " + hooks + "/" + name, "x"});
}

std::optional<long> HookPid(const std::string& file) {
  if (!PathExists(file)) return std::nullopt;
  const long pid = std::atol(ReadFileBytes(file).c_str());
  // The redirection creates the file before echo fills it: empty text gives 0, meaning not yet.
  if (pid <= 0) return std::nullopt;
  return pid;
}

bool LinuxProcessGone(long pid) {
  const std::string stat = "Z:\\proc\\" + std::to_string(pid) + "\\stat";
  if (!PathExists(stat)) return true;
  std::string text;
  // The process may end between the check and this read.
  try {
    text = ReadFileBytes(stat);
  } catch (...) {
    return true;
  }
  // The name in parentheses may itself hold ')', so the last one counts: in "17 (a)b) Z 1" the
  // state is two characters after it.
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z';
}

int GitProcesses() {
  platform::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot || snapshot.Get() == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set.
  entry.dwSize = sizeof(entry);
  int count = 0;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
    if (lstrcmpiW(entry.szExeFile, L"git.exe") == 0) ++count;
  return count;
}

}  // namespace ferrovane::wine
