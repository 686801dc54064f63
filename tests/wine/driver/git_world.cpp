/*
 * Reads back the log of git runs, swaps git.exe for another program or for nothing, and runs git
 * itself to prepare repositories. Reading goes from ReadGitCalls, which cuts the file into lines,
 * to ParseGitCallLine, which cuts a line into fields and unescapes them. GitReplacedBy and Git
 * both work on shared files on disk, git.exe and calls.log, and put them back afterwards: the
 * guard by renaming, Git by cutting the log to its earlier size.
 */
#include "tests/wine/driver/git_world.h"

#include <stdexcept>

#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/driver/child.h"
#include "tests/wine/driver/files.h"
#include "tests/wine/driver/paths.h"
#include "tests/wine/driver/win_error.h"

namespace ferrovane::wine {

using platform::ToWide;

namespace {

constexpr std::string_view kUnset = "<unset>";

// Works in one pass from the left, so an escaped backslash followed by t stays a backslash and a t
// and doesn't turn into a TAB. An unknown escape keeps both its characters, and a lone backslash
// at the end of the field is kept too.
std::string Unescape(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    switch (field[++i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: out += '\\'; out += field[i]; break;
    }
  }
  return out;
}

std::string OffPath() { return GitExe() + ".off"; }

// Replaces an existing target, so a git.exe.off left over from an earlier run doesn't block the
// rename.
void Move(const std::string& from, const std::string& to) {
  if (!MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING))
    ThrowLastError("moving " + from + " to " + to);
}

// Size of the call log, or nullopt when there is none.
std::optional<LONGLONG> LogSize() {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(ToWide(GitCallsLog()).c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  // The high half is widened before the shift, since a DWORD has only 32 bits: high 1 and low 5
  // give 4294967301.
  return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Undoes what was appended since LogSize: a log that didn't exist is deleted, an older one is cut
// back to its length.
void RestoreLog(std::optional<LONGLONG> size) {
  if (!size) {
    DeleteFileW(ToWide(GitCallsLog()).c_str());
    return;
  }
  platform::FileHandle f(CreateFileW(ToWide(GitCallsLog()).c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER at;
  at.QuadPart = *size;
  // SetEndOfFile cuts at the file pointer, so the pointer has to be moved first.
  if (!f || !SetFilePointerEx(f.Get(), at, nullptr, FILE_BEGIN) || !SetEndOfFile(f.Get()))
    ThrowLastError("restoring " + GitCallsLog());
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const GitCall& call) {
  os << "{folder \"" << call.folder << "\", GIT_TERMINAL_PROMPT "
     << (call.terminalPrompt ? "\"" + *call.terminalPrompt + "\"" : std::string(kUnset)) << ", GCM_MODAL_PARENTHWND "
     << (call.ownerWindow ? "\"" + *call.ownerWindow + "\"" : std::string(kUnset))
     << ", command line \"" << call.commandLine << "\", args [";
  for (size_t i = 0; i < call.args.size(); ++i) os << (i ? ", " : "") << '"' << call.args[i] << '"';
  return os << "]}";
}

// Has the type of GitCall::ownerWindow, so the two compare directly; a handle of 0x2A gives "42".
std::optional<std::string> OwnedBy(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }

GitCall ParseGitCallLine(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    // Split first, unescape after: a TAB inside a field is still written as \t here and can't be
    // taken for a separator. With no TAB left, the length is npos and the field runs to the end of
    // the line.
    fields.push_back(Unescape(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (fields.size() < 4) throw std::runtime_error("malformed git call line: " + std::string(line));
  GitCall call;
  call.folder = std::move(fields[0]);
  // A variable that is set but empty becomes an empty string, distinct from nullopt.
  if (fields[1] != kUnset) call.terminalPrompt = std::move(fields[1]);
  if (fields[2] != kUnset) call.ownerWindow = std::move(fields[2]);
  call.commandLine = std::move(fields[3]);
  // Exactly four fields means a run without arguments; a TAB at the end of the line adds one empty
  // argument.
  call.args.assign(std::make_move_iterator(fields.begin() + 4), std::make_move_iterator(fields.end()));
  return call;
}

std::vector<GitCall> ReadGitCalls() {
  std::vector<GitCall> calls;
  if (!PathExists(GitCallsLog())) return calls;
  const std::string log = ReadFileBytes(GitCallsLog());
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string_view line(log.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) calls.push_back(ParseGitCallLine(line));
    // When the last line has no line end, end is log.size(), so start passes it and the loop
    // stops.
    start = end + 1;
  }
  return calls;
}

void ClearGitCalls() {
  // A log that isn't there already counts as cleared.
  if (!DeleteFileW(ToWide(GitCallsLog()).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
    ThrowLastError("deleting " + GitCallsLog());
}

// Guards must not overlap: they share the one .off name, and a second guard would move the first
// one's program over the real git.
GitReplacedBy::GitReplacedBy(const std::string& program) {
  Move(GitExe(), OffPath());
  if (program.empty()) return;
  if (!CopyFileW(ToWide(program).c_str(), ToWide(GitExe()).c_str(), FALSE)) {
    // Saved before Move, whose own calls can change the last error. The rename is undone here
    // because the destructor doesn't run when a constructor throws.
    const DWORD error = GetLastError();
    Move(OffPath(), GitExe());
    ThrowError("copying " + program + " to " + GitExe(), error);
  }
}

GitReplacedBy::~GitReplacedBy() {
  // Failures are ignored, as a destructor must not throw; with no program copied in, there is
  // normally nothing to delete.
  DeleteFileW(ToWide(GitExe()).c_str());
  MoveFileExW(ToWide(OffPath()).c_str(), ToWide(GitExe()).c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::ostream& operator<<(std::ostream& os, const GitResult& r) {
  return os << "git exit code " << r.exitCode << ", stdout \"" << r.out << "\", stderr \"" << r.err
            << "\"";
}

GitResult Git(const std::string& workDir, const std::vector<std::string>& args,
              std::chrono::milliseconds timeout) {
  // Taken before git starts, because the bridge adds its line during the run.
  const std::optional<LONGLONG> logSize = LogSize();
  GitResult r;
  {
    Child git({GitExe(), CommandTail(args), workDir, {}});
    if (!git.Wait(timeout)) throw std::runtime_error("git" + CommandTail(args) + " did not end in time");
    r.exitCode = git.ExitCode();
    r.out = git.TakeStdout();
    r.err = git.TakeStderr();
  }
  RestoreLog(logSize);
  return r;
}

}  // namespace ferrovane::wine
