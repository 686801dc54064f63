#include "git/stopped_lock_win.h"

#include <windows.h>

#include <algorithm>

#include "platform/handle_win.h"
#include "platform/processes_win.h"
#include "platform/text_win.h"

namespace ferrovane {
namespace {

unsigned long long FileTimeValue(const FILETIME& time) {
  return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The file's newest time of creation or of change, or 0 when it cannot be read. Windows hands a
// file made again under the name of one removed within 15 s the old one's time of creation (its
// "tunnelling"), and git removes its lock by renaming it into the index: the time of change of a
// new lock is its own.
unsigned long long NewestTime(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return 0;
  return std::max(FileTimeValue(info.ftCreationTime), FileTimeValue(info.ftLastWriteTime));
}

}  // namespace

unsigned long long FileTimeNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return FileTimeValue(now);
}

bool ChangedSince(const std::string& path, unsigned long long since) {
  if (path.empty()) return false;
  platform::FileHandle file(CreateFileW(platform::ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file && NewestTime(file.Get()) >= since;
}

StoppedLock RemoveLockLeftSince(const std::string& path, unsigned long long since) {
  if (!ChangedSince(path, since)) return StoppedLock::NotOurs;
  platform::FileHandle lock(CreateFileW(platform::ToWide(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!lock) return GetLastError() == ERROR_SHARING_VIOLATION ? StoppedLock::Kept : StoppedLock::NotOurs;
  if (NewestTime(lock.Get()) < since) return StoppedLock::NotOurs;
  if (platform::RunsOutsideOurs(L"git.exe")) return StoppedLock::Kept;
  FILE_DISPOSITION_INFO removal{TRUE};
  SetFileInformationByHandle(lock.Get(), FileDispositionInfo, &removal, sizeof(removal));
  return StoppedLock::Removed;
}

}  // namespace ferrovane
