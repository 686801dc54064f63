// A stand-in for PureBasic.exe, faithful to the IDE (as its public source shows it) in what
// Ferrovane relies on: it holds the mutex "PureBasic_Running" while it runs, reads its tools
// file at start (the one named by /A, -a or --tools, else Tools.prefs beside it with /LOCAL or
// /PORTABLE, else %APPDATA%\PureBasic\Tools.prefs), and can run one of its tools as the IDE
// does.
//
// What it did goes to two logs beside it:
//   <exe>.log        one line per start: the raw command line, "hidden" or "shown" as it was
//                    asked to start, its current folder, and the GIT_TERMINAL_PROMPT it
//                    inherited ("<unset>" when not set), TAB-separated;
//   <exe>.tools.log  "read", the tools file and each menu name it found; for a run, "ran" with
//                    the tool's process id, command line, working folder and PB_TOOL_Project
//                    ("<unset>" when not set), then "ended" with its exit code.
//
// Test requests, which the IDE does not have:
//   /RUN <menu name> /SOURCE <file> [/PROJECT <project file>]
//       runs that tool for that active source (empty: an unsaved one) and, unlike the IDE,
//       waits for it to end, so that the test knows when it is done;
//   /STAY   keeps running (and holding the mutex) until it is ended.
#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& bytes, UINT codePage) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::wstring Lower(std::wstring s) {
  if (!s.empty()) CharLowerBuffW(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

std::wstring SelfPath() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return self;
}

void AppendLine(const std::wstring& log, const std::string& line) {
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string bytes = line + "\n";
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The IDE's preference reading: UTF-8 after a byte-order mark, else the ANSI code page; groups
// and keys without regard to case; blanks around keys and values dropped; ";" comments.
struct Group {
  std::wstring name;
  std::vector<std::pair<std::wstring, std::wstring>> keys;
};

std::wstring Trim(const std::wstring& s) {
  const size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return {};
  return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

std::vector<Group> ReadPreferences(const std::wstring& path) {
  std::vector<Group> groups;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return groups;
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  const bool mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  const std::wstring text = mark ? Wide(bytes.substr(3), CP_UTF8) : Wide(bytes, CP_ACP);

  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(L"\r\n", at);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = Trim(text.substr(at, end - at));
    at = end + 1;
    if (line.empty() || line[0] == L';') continue;
    if (line[0] == L'[') {
      groups.push_back({Lower(line.substr(1, line.find(L']') - 1)), {}});
      continue;
    }
    const size_t eq = line.find(L'=');
    if (eq == std::wstring::npos || groups.empty()) continue;
    groups.back().keys.emplace_back(Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)));
  }
  return groups;
}

const Group* FindGroup(const std::vector<Group>& groups, const std::wstring& lowerName) {
  for (const Group& g : groups) {
    if (g.name == lowerName) return &g;
  }
  return nullptr;
}

std::wstring Value(const Group& group, const std::wstring& lowerKey) {
  for (const auto& [key, value] : group.keys) {
    if (key == lowerKey) return value;
  }
  return {};
}

// ToolCount, then Tool_0 ... in order; a missing group is skipped.
std::vector<Group> ReadTools(const std::wstring& path) {
  const std::vector<Group> groups = ReadPreferences(path);
  std::vector<Group> tools;
  const Group* info = FindGroup(groups, L"toolsinfo");
  const int count = info ? _wtoi(Value(*info, L"toolcount").c_str()) : 0;
  for (int i = 0; i < count; ++i) {
    if (const Group* tool = FindGroup(groups, L"tool_" + std::to_wstring(i))) tools.push_back(*tool);
  }
  return tools;
}

// Each placeholder becomes its value, or the empty text for those a test has no use for; the
// IDE adds no quotes.
std::wstring ReplacePlaceholders(const std::wstring& arguments, const std::wstring& source,
                                 const std::wstring& project, const std::wstring& home) {
  const std::pair<std::wstring, std::wstring> values[] = {
      {L"%file", source},
      {L"%path", FolderOf(source)},
      {L"%project", project.empty() ? std::wstring() : FolderOf(project)},
      {L"%home", home},
      {L"%selection", L""},
      {L"%word", L""},
      {L"%cursor", L""},
      {L"%tempfile", L""},
      {L"%compilefile", L""},
      {L"%executable", L""},
  };
  std::wstring out;
  size_t at = 0;
  while (at < arguments.size()) {
    bool replaced = false;
    if (arguments[at] == L'%') {
      for (const auto& [name, value] : values) {
        if (Lower(arguments.substr(at, name.size())) == name) {
          out += value;
          at += name.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += arguments[at++];
  }
  return out;
}

// As the IDE runs a tool: Command verbatim in quotes, the arguments, the working folder (the
// source's folder when none is set), PB_TOOL_Project only with a project.
void RunTool(const Group& tool, const std::wstring& source, const std::wstring& project, const std::wstring& log) {
  const std::wstring self = SelfPath();
  const std::wstring command = Value(tool, L"command");
  const std::wstring arguments = ReplacePlaceholders(Value(tool, L"arguments"), source, project, FolderOf(self));
  std::wstring workDir = Value(tool, L"workingdir");
  if (workDir.empty()) workDir = FolderOf(source);
  const int flags = _wtoi(Value(tool, L"flags").c_str());

  SetEnvironmentVariableW(L"PB_TOOL_IDE", self.c_str());
  SetEnvironmentVariableW(L"PB_TOOL_FileList", source.c_str());
  SetEnvironmentVariableW(L"PB_TOOL_Project", project.empty() ? nullptr : project.c_str());

  std::wstring commandLine = L"\"" + command + L"\" " + arguments;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  if (flags & 2) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
  }
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workDir.empty() ? nullptr : workDir.c_str(), &si, &pi)) {
    AppendLine(log, "failed\t" + std::to_string(GetLastError()) + "\t" + Utf8(commandLine));
    return;
  }
  AppendLine(log, "ran\t" + std::to_string(pi.dwProcessId) + "\t" + Utf8(commandLine) + "\t" + Utf8(workDir) + "\t" +
                      (project.empty() ? std::string("<unset>") : Utf8(project)));
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  AppendLine(log, "ended\t" + std::to_string(code));
}

std::wstring RoamingToolsFile() {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path)))
    out = std::wstring(path) + L"\\PureBasic\\Tools.prefs";
  CoTaskMemFree(path);
  return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  HANDLE running = CreateMutexW(nullptr, FALSE, L"PureBasic_Running");

  STARTUPINFOW si{};
  si.cb = sizeof(si);
  GetStartupInfoW(&si);
  const bool hidden = (si.dwFlags & STARTF_USESHOWWINDOW) && si.wShowWindow == SW_HIDE;
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  const std::wstring self = SelfPath();
  wchar_t prompt[64] = {};
  const bool promptSet = GetEnvironmentVariableW(L"GIT_TERMINAL_PROMPT", prompt, 64) > 0 ||
                         GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  AppendLine(self + L".log", Utf8(GetCommandLineW()) + "\t" + (hidden ? "hidden" : "shown") + "\t" + Utf8(folder) +
                                 "\t" + (promptSet ? Utf8(prompt) : "<unset>"));

  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring toolsFile, runName, source, project;
  bool portable = false, stay = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = Lower(argv[i]);
    const bool hasValue = i + 1 < argc;
    if ((arg == L"/a" || arg == L"-a" || arg == L"--tools") && hasValue) {
      toolsFile = argv[++i];
    } else if (arg == L"/portable" || arg == L"/local") {
      portable = true;
    } else if (arg == L"/run" && hasValue) {
      runName = argv[++i];
    } else if (arg == L"/source" && hasValue) {
      source = argv[++i];
    } else if (arg == L"/project" && hasValue) {
      project = argv[++i];
    } else if (arg == L"/stay") {
      stay = true;
    }
  }
  LocalFree(argv);
  if (toolsFile.empty()) toolsFile = portable ? FolderOf(self) + L"Tools.prefs" : RoamingToolsFile();

  const std::wstring log = self + L".tools.log";
  const std::vector<Group> tools = ReadTools(toolsFile);
  std::string read = "read\t" + Utf8(toolsFile);
  for (const Group& tool : tools) {
    read += '\t';
    read += Utf8(Value(tool, L"menuitemname"));
  }
  AppendLine(log, read);

  if (!runName.empty()) {
    const Group* chosen = nullptr;
    for (const Group& tool : tools) {
      if (Lower(Value(tool, L"menuitemname")) == Lower(runName)) {
        chosen = &tool;
        break;
      }
    }
    if (chosen) {
      RunTool(*chosen, source, project, log);
    } else {
      AppendLine(log, "unknown\t" + Utf8(runName));
    }
  }
  if (stay) Sleep(INFINITE);
  if (running) CloseHandle(running);
  return 0;
}
