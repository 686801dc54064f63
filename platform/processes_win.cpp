#include "platform/processes_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include <unordered_map>
#include <vector>

#include "platform/handle_win.h"

namespace ferrovane::platform {
namespace {

// Parents further up than this are not followed (a list taken while ids are reused may loop).
constexpr int kMostGenerations = 64;

}  // namespace

bool RunsOutsideOurs(const std::wstring& exeName) {
  // A failed snapshot is INVALID_HANDLE_VALUE, as a failed file.
  const FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return true;
  std::unordered_map<DWORD, DWORD> parents;
  std::vector<DWORD> named;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    parents[entry.th32ProcessID] = entry.th32ParentProcessID;
    if (lstrcmpiW(entry.szExeFile, exeName.c_str()) == 0) named.push_back(entry.th32ProcessID);
  }
  const DWORD self = GetCurrentProcessId();
  for (DWORD process : named) {
    bool ours = false;
    for (int generation = 0; generation < kMostGenerations && !ours; ++generation) {
      const auto found = parents.find(process);
      if (found == parents.end() || found->second == 0 || found->second == process) break;
      process = found->second;
      ours = process == self;
    }
    if (!ours) return true;
  }
  return false;
}

}  // namespace ferrovane::platform
