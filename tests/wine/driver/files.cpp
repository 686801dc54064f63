/*
 * Converts UTF-8 paths to UTF-16 for the Win32 file calls and turns their failures into exceptions
 * that name the path. Whole folders are removed and copied by recursion over FindFirstFileW
 * listings: removal empties a folder before deleting it, copying creates the target before filling
 * it. TempDir builds on both layers, making a unique folder and removing its tree at the end of
 * its life.
 */
#include "tests/wine/driver/files.h"

#include <windows.h>

#include <atomic>

#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/driver/paths.h"
#include "tests/wine/driver/win_error.h"

namespace ferrovane::wine {

using platform::ToUtf8;
using platform::ToWide;

namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesW(ToWide(path).c_str()); }

// Windows refuses to delete a read-only file, so that attribute is cleared first. Folders and
// files need different calls, chosen by the attributes passed in.
void RemoveOne(const std::wstring& path, DWORD attrs) {
  if (attrs & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  const BOOL ok = (attrs & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(path.c_str())
                                                     : DeleteFileW(path.c_str());
  if (!ok) ThrowLastError("removing " + ToUtf8(path));
}

void RemoveTreeW(const std::wstring& path, DWORD attrs) {
  // A link to a folder is removed itself; its target is left alone.
  if ((attrs & FILE_ATTRIBUTE_DIRECTORY) && !(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = data.cFileName;
        // `continue` in a do-while goes on to the condition, so FindNextFileW still advances.
        // Following "." or ".." would recurse without end or climb out of the tree.
        if (name == L"." || name == L"..") continue;
        RemoveTreeW(path + L"\\" + name, data.dwFileAttributes);
      } while (FindNextFileW(find, &data));
      // The search is closed before the folder is removed, since an open search handle can keep it
      // in use.
      FindClose(find);
    }
  }
  RemoveOne(path, attrs);
}

// Closes the search when CopyTreeW throws part way as well as at its normal end.
struct FindCloser {
  HANDLE find;
  ~FindCloser() { FindClose(find); }
};

void CopyTreeW(const std::wstring& from, const std::wstring& to) {
  // An existing target is accepted, so a tree can be copied into a folder that already has other
  // content.
  if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    ThrowLastError("creating folder " + ToUtf8(to));
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) ThrowLastError("listing " + ToUtf8(from));
  const FindCloser closer{find};
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring source = from + L"\\" + name, target = to + L"\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyTreeW(source, target);
    else if (!CopyFileW(source.c_str(), target.c_str(), TRUE))
      ThrowLastError("copying " + ToUtf8(source));
  } while (FindNextFileW(find, &data));
}

}  // namespace

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const std::string& path) {
  const DWORD a = Attributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so a missing path must
  // be ruled out first.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::string& path) {
  const DWORD a = Attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES) return;
  RemoveTreeW(ToWide(path), a);
}

std::string ReadFileBytes(const std::string& path) {
  // Shares reading, writing and deletion, so a file that another program still has open for
  // writing can be read.
  platform::FileHandle f(CreateFileW(ToWide(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) ThrowLastError("opening " + path);
  std::string out;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(f.Get(), buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  return out;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file, and share mode 0 keeps others out until the handle
  // closes. The content goes out in a single write, whose length must fit a DWORD.
  platform::FileHandle f(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) ThrowLastError("creating " + path);
  DWORD put = 0;
  if (!WriteFile(f.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) ||
      put != bytes.size())
    ThrowLastError("writing " + path);
}

void CreateFolder(const std::string& path) {
  // Makes one level only: the parent must exist, and a folder already there is an error.
  if (!CreateDirectoryW(ToWide(path).c_str(), nullptr)) ThrowLastError("creating folder " + path);
}

void CopyTree(const std::string& from, const std::string& to) { CopyTreeW(ToWide(from), ToWide(to)); }

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0;; ++attempt) {
    // The process id separates drivers running at once, the counter separates folders within one,
    // and the tick count guards against leftovers of an earlier process with the same id.
    const std::string name = "ferrovane-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(counter++) + "-" + std::to_string(GetTickCount64());
    const std::string path = JoinPath(TempFolder(), name);
    if (CreateDirectoryW(ToWide(path).c_str(), nullptr)) {
      path_ = path;
      return;
    }
    // Only a name already taken is worth another try, with a new counter value; any other error
    // throws at once.
    if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100) ThrowLastError("creating " + path);
  }
}

TempDir::~TempDir() {
  try {
    RemoveTree(path_);
  } catch (...) {
    // A folder a test left busy must not turn a passing test into a crash.
  }
}

std::string TempDir::operator/(const std::string& name) const { return JoinPath(path_, name); }

std::string Utf16WithMark(const std::string& utf8, bool bigEndian) {
  // The mark is U+FEFF in the chosen byte order. For "é" (U+00E9) the result is FF FE E9 00, or FE
  // FF 00 E9 when big-endian. Surrogate pairs keep their order; only the bytes within each unit
  // swap.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (wchar_t unit : platform::ToWide(utf8)) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace ferrovane::wine
