#include "tests/wine/cases/history_fixture.h"

#include <windows.h>

#include <stdexcept>

#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

void GitWithInput(const std::string& workDir, const std::vector<std::string>& args, const std::string& input) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("no pipe");
  platform::Handle reader(readEnd), writer(writeEnd);
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
  platform::Handle nul(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                   0, nullptr));
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = readEnd;
  start.hStdOutput = nul.Get();
  start.hStdError = nul.Get();
  std::wstring commandLine = platform::ToWide(QuoteArgument(GitExe()) + CommandTail(args));
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      platform::ToWide(workDir).c_str(), &start, &process))
    throw std::runtime_error("git could not start");
  platform::Handle thread(process.hThread), child(process.hProcess);
  reader.Reset();
  for (size_t at = 0; at < input.size();) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(input.size() - at, 1 << 16));
    if (!WriteFile(writeEnd, input.data() + at, chunk, &written, nullptr)) break;
    at += written;
  }
  writer.Reset();
  if (WaitForSingleObject(child.Get(), 300000) != WAIT_OBJECT_0) throw std::runtime_error("git did not end");
  DWORD code = 1;
  GetExitCodeProcess(child.Get(), &code);
  if (code != 0) throw std::runtime_error("git " + args.front() + " failed");
}

std::string Write(const std::string& path, const std::string& bytes, const char* mode) {
  std::string command = "M ";
  command += mode;
  command += " inline ";
  command += path;
  command += "\ndata ";
  command += std::to_string(bytes.size());
  command += '\n';
  command += bytes;
  command += '\n';
  return command;
}

std::string ImportStream(const std::vector<ImportedCommit>& commits) {
  std::string stream;
  for (const ImportedCommit& c : commits) {
    const auto line = [&](const char* word, const std::string& value) {
      stream += word;
      stream += value;
      stream += '\n';
    };
    std::string when = " ";
    when += std::to_string(c.time);
    when += " +0000";
    line("commit ", c.branch);
    if (c.mark) line("mark :", std::to_string(c.mark));
    line("author ", c.author + when);
    line("committer ", (c.committer.empty() ? c.author : c.committer) + when);
    line("data ", std::to_string(c.message.size()));
    line("", c.message);
    if (!c.from.empty()) line("from ", c.from);
    if (!c.merge.empty()) line("merge ", c.merge);
    line("", c.changes);
  }
  return stream;
}

std::string ImportedRepository(const std::string& folder, const std::string& name,
                               const std::vector<ImportedCommit>& commits) {
  const std::string work = JoinPath(folder, name);
  CreateFolder(work);
  MustGit(work, {"init", "-q", "-b", "main"});
  if (!commits.empty()) {
    GitWithInput(work, {"fast-import", "--quiet"}, ImportStream(commits));
    MustGit(work, {"reset", "-q", "--hard"});
  }
  return work;
}

}  // namespace ferrovane::wine
