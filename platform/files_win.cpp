#include "platform/files_win.h"

#include "base/preference_text.h"

#include <windows.h>

#include "platform/handle_win.h"
#include "platform/text_win.h"

namespace ferrovane::platform {

// Use the bytes only after true: a failed read leaves them at full size, with zeros where nothing
// was read. Full sharing lets a file be read while others write, rename or delete it.
bool ReadWholeFile(const std::string& path, std::string& bytes, unsigned long long maxBytes) {
  bytes.clear();
  FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  // The limit is checked before memory is taken for the content.
  if (!GetFileSizeEx(file.Get(), &size) || static_cast<unsigned long long>(size.QuadPart) > maxBytes) return false;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr)) return false;
    // The file became shorter after its size was taken. If 6 of 10 bytes came, the resize below
    // drops the 4 zeros left over.
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return true;
}

// A rename alone does not refuse either under every system; the attribute and an open for
// writing tell, as writing the file in place would.
bool MayReplaceFile(const std::string& path) {
  const std::wstring target = ToWide(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  // OPEN_EXISTING neither creates nor empties the file, so this trial changes nothing.
  FileHandle file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A file not there yet may be written. A missing folder gives a different error and is refused.
  return file || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  const std::wstring target = ToWide(path);
  // In the same folder, so the move is a rename on one volume and needs no copying.
  const std::wstring temporary = target + L".new";
  if (!MayReplaceFile(path)) return false;
  {
    // Opened without sharing, so the handle must be closed, here by the end of the block, before
    // the file can be moved.
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return false;
    DWORD written = 0;
    // A short write counts as failure, and the flush comes before the rename so that the old file
    // is not given up for content still in the cache.
    const bool ok = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(file.Get());
    if (!ok) {
      // Closed first, because the unshared handle would block the deletion.
      file.Reset();
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

PathInfo GetPathInfo(const std::string& path) {
  std::wstring wide = ToWide(path);
  while (!wide.empty() && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
  PathInfo info;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return info;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    info.kind = PathInfo::Kind::Folder;
    return info;
  }
  info.kind = PathInfo::Kind::File;
  // High half 1 and low half 5 give 4294967301; the cast before the shift keeps the high half from
  // being lost.
  info.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return info;
}

bool CopyFileOver(const std::string& source, const std::string& destination) {
  const std::wstring target = ToWide(destination);
  // Windows refuses to overwrite a read-only file; not every system does so for every user.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  return CopyFileW(ToWide(source).c_str(), target.c_str(), FALSE) != 0;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(ToWide(path).c_str()) != 0; }

std::optional<std::string> WriteTemporaryFile(const std::string& bytes) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"fer", 0, name)) return std::nullopt;
  FileHandle file(CreateFileW(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_TEMPORARY, nullptr));
  DWORD written = 0;
  const bool done = file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
  file.Reset();
  if (!done) {
    DeleteFileW(name);
    return std::nullopt;
  }
  return ToUtf8(name);
}

std::string AnsiToUtf8(const std::string& bytes) { return ToUtf8(MultiByteToWide(CP_ACP, bytes)); }

std::optional<std::string> Utf8ToAnsi(const std::string& text) {
  const std::wstring wide = ToWide(text);
  // The conversion fails for a length of 0, which would otherwise look like a text the code page
  // cannot hold.
  if (wide.empty()) return std::string();
  // A system whose ANSI code page is UTF-8 refuses the no-best-fit flag and the lossy flag's
  // address for every text; it can hold any text but a lone surrogate, which it refuses then.
  if (GetACP() == CP_UTF8) {
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::nullopt;
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
  }
  BOOL lossy = FALSE;
  // The measuring call already tells whether a character had to be replaced. Without the
  // no-best-fit flag a similar letter could be put in unnoticed.
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, &lossy);
  if (n <= 0 || lossy) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

bool ReadPreferenceText(const std::string& path, std::string& text, unsigned long long maxBytes) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, maxBytes)) return false;
  // Assigned only after a complete read, so a false result leaves the caller's text alone.
  text = DecodeTextBytes(bytes, AnsiToUtf8);
  return true;
}

bool IsWindowsProgram(const std::string& path) {
  DWORD type = 0;
  // The call also succeeds for other kinds, such as DOS programs, so the type is compared too.
  return GetBinaryTypeW(ToWide(path).c_str(), &type) && (type == SCS_64BIT_BINARY || type == SCS_32BIT_BINARY);
}

namespace {

// Access 0 asks for the file's data about itself only, so a file someone holds without sharing can
// still be identified. A folder does not open this way.
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  FileHandle file(CreateFileW(ToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file && GetFileInformationByHandle(file.Get(), &info);
}

}  // namespace

// Volume and file index together name a file, so two hard links to it count as the same. If either
// path cannot be opened the answer is false, even for equal texts.
bool SameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return FileIdentity(a, first) && FileIdentity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

std::string FullPath(const std::string& path) {
  const std::wstring wide = ToWide(path.empty() ? "." : path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    // A result that fits is counted without its end mark, one that does not fit with it. A path of
    // 300 characters returns 301 for the first 260, then 300 for a buffer of 301, and the loop
    // ends.
    if (length < full.size()) {
      full.resize(length);
      return ToUtf8(full);
    }
    full.resize(length);
  }
}

}  // namespace ferrovane::platform
