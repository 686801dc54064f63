// A stand-in for PureBasic.exe, faithful to the IDE (as its public source shows it) in what
// Ferrovane relies on: it holds the mutex "PureBasic_Running" while it runs, reads its tools
// file at start (the one named by /A, -a or --tools, else Tools.prefs beside it with /LOCAL or
// /PORTABLE, else %APPDATA%\PureBasic\Tools.prefs), reads its toolbar from PureBasic.prefs in
// its configuration folder (beside it with /LOCAL or /PORTABLE, else %APPDATA%\PureBasic\),
// can run one of its tools as the IDE does, and rewrites PureBasic.prefs whole when it ends.
//
// What it did goes to logs beside it:
//   <exe>.log          one line per start: the raw command line, "hidden" or "shown" as it was
//                      asked to start, its current folder, and the GIT_TERMINAL_PROMPT it
//                      inherited ("<unset>" when not set), TAB-separated;
//   <exe>.tools.log    "read", the tools file and each menu name it found; for a run, "ran" with
//                      the tool's process id, command line, working folder and PB_TOOL_Project
//                      ("<unset>" when not set), then "ended" with its exit code;
//   <exe>.toolbar.log  the toolbar of the latest start, one line per item shown: its icon, the
//                      picture ("loaded <w>x<h>" or "missing" for an External: one, "theme" for
//                      a Menu: one, empty for a separator or a space) and its tip, TAB-separated;
//   <exe>.prefs.log    the bytes of PureBasic.prefs as the latest start read them (removed when
//                      there was none).
//
// Test requests, which the IDE does not have:
//   /RUN <menu name> /SOURCE <file> [/PROJECT <project file>]
//       runs that tool for that active source (empty: an unsaved one) and, unlike the IDE,
//       waits for it to end, so that the test knows when it is done;
//   /STAY   keeps running (and holding the mutex) until it is ended.
// With IDE_STANDIN_CRASHES set in its environment it ends without writing PureBasic.prefs, as
// an IDE that crashed or was ended does.
#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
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
// and keys without regard to case (kept as written); blanks around keys and values dropped; ";"
// comments.
struct Group {
  std::wstring name;
  std::vector<std::pair<std::wstring, std::wstring>> keys;
};

std::wstring Trim(const std::wstring& s) {
  const size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return {};
  return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

// The file's bytes; nothing when it cannot be opened.
bool ReadBytes(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return true;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::vector<Group> ParsePreferences(const std::string& bytes) {
  std::vector<Group> groups;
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
      groups.push_back({line.substr(1, line.find(L']') - 1), {}});
      continue;
    }
    const size_t eq = line.find(L'=');
    if (eq == std::wstring::npos || groups.empty()) continue;
    groups.back().keys.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
  return groups;
}

std::vector<Group> ReadPreferences(const std::wstring& path) {
  std::string bytes;
  return ReadBytes(path, bytes) ? ParsePreferences(bytes) : std::vector<Group>();
}

const Group* FindGroup(const std::vector<Group>& groups, const std::wstring& lowerName) {
  for (const Group& g : groups) {
    if (Lower(g.name) == lowerName) return &g;
  }
  return nullptr;
}

const std::wstring* FindValue(const Group& group, const std::wstring& lowerKey) {
  for (const auto& [key, value] : group.keys) {
    if (Lower(key) == lowerKey) return &value;
  }
  return nullptr;
}

std::wstring Value(const Group& group, const std::wstring& lowerKey) {
  const std::wstring* value = FindValue(group, lowerKey);
  return value ? *value : std::wstring();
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


std::wstring RoamingConfigurationFolder() {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path)))
    out = std::wstring(path) + L"\\PureBasic\\";
  CoTaskMemFree(path);
  return out;
}

struct ToolbarItem {
  std::wstring icon, action;
};

// The IDE's toolbar when its preferences have none (ToolbarManagement.pb).
std::vector<ToolbarItem> DefaultToolbar() {
  std::vector<ToolbarItem> items;
  for (const wchar_t* name : {L"New", L"Open", L"Save", L"", L"Close", L"", L"Cut", L"Copy", L"Paste", L"", L"Undo",
                              L"Redo", L"", L"Compile", L"CompilerOptions", L"", L"Debugger", L"Stop", L"Run", L"Step",
                              L"StepOver", L"StepOut", L"Kill"}) {
    const std::wstring menu = std::wstring(L"Menu:") + name;
    items.push_back(*name ? ToolbarItem{menu, menu} : ToolbarItem{L"Separator", L""});
  }
  return items;
}

// As the IDE reads it: [ToolbarNew], else the old [Toolbar], else the default; ItemCount, then
// Icon_k and Action_k, a missing key keeping the default item at that position; 50 at most. A
// file without [Global] Version counts as none.
std::vector<ToolbarItem> ReadToolbar(const std::vector<Group>& prefs) {
  std::vector<ToolbarItem> items = DefaultToolbar();
  const Group* global = FindGroup(prefs, L"global");
  if (!global || !FindValue(*global, L"version")) return items;
  const Group* group = FindGroup(prefs, L"toolbarnew");
  if (!group) group = FindGroup(prefs, L"toolbar");
  if (!group) return items;
  const std::wstring* count = FindValue(*group, L"itemcount");
  const int n = (std::min)(count ? _wtoi(count->c_str()) : static_cast<int>(items.size()), 50);
  items.resize(n > 0 ? n : 0);
  for (int k = 1; k <= n; ++k) {
    if (const std::wstring* icon = FindValue(*group, L"icon_" + std::to_wstring(k))) items[k - 1].icon = *icon;
    if (const std::wstring* action = FindValue(*group, L"action_" + std::to_wstring(k))) items[k - 1].action = *action;
  }
  return items;
}

// "loaded <w>x<h>" for a PNG file the IDE's LoadImage would take, else "missing".
std::string LoadPicture(const std::wstring& path) {
  std::string bytes;
  if (!ReadBytes(path, bytes) || bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return "missing";
  auto big = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<unsigned char>(bytes[at + 1]) << 16 | static_cast<unsigned char>(bytes[at + 2]) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
  };
  return "loaded " + std::to_string(big(16)) + "x" + std::to_string(big(20));
}

// The toolbar as the IDE would show it: a Tool: button whose tool is unknown (by its exact
// name) is left out; its tip is the tool's name.
void LogToolbar(const std::vector<ToolbarItem>& items, const std::vector<Group>& tools, const std::wstring& log) {
  std::string lines;
  for (const ToolbarItem& item : items) {
    std::string picture, tip;
    if (item.action.rfind(L"Tool:", 0) == 0) {
      const std::wstring name = item.action.substr(5);
      bool known = false;
      for (const Group& tool : tools) known = known || Value(tool, L"menuitemname") == name;
      if (!known) continue;
      tip = Utf8(name);
    } else if (item.action.rfind(L"Menu:", 0) == 0) {
      tip = Utf8(item.action);
    }
    if (item.icon.rfind(L"External:", 0) == 0) {
      picture = LoadPicture(item.icon.substr(9));
    } else if (item.icon.rfind(L"Menu:", 0) == 0) {
      picture = "theme";
    }
    lines += Utf8(item.icon) + "\t" + picture + "\t" + tip + "\n";
  }
  WriteBytes(log, lines);
}

// On exit the IDE writes its preferences whole from memory: here, every group it read (the old
// [Toolbar] dropped, as the IDE saves [ToolbarNew] only) and the toolbar it loaded, in UTF-8
// with its mark and CR LF.
void WritePreferences(const std::wstring& path, std::vector<Group> prefs, const std::vector<ToolbarItem>& toolbar) {
  const Group* global = FindGroup(prefs, L"global");
  if (!global || !FindValue(*global, L"version"))
    prefs = {Group{L"Global", {{L"Version", L"612"}, {L"CurrentTheme", L"SilkTheme.zip"}}}};
  Group bar{L"ToolbarNew", {{L"ItemCount", std::to_wstring(toolbar.size())}}};
  for (size_t k = 1; k <= toolbar.size(); ++k) {
    bar.keys.emplace_back(L"Icon_" + std::to_wstring(k), toolbar[k - 1].icon);
    bar.keys.emplace_back(L"Action_" + std::to_wstring(k), toolbar[k - 1].action);
  }
  std::vector<Group> written;
  bool placed = false;
  for (const Group& g : prefs) {
    const std::wstring name = Lower(g.name);
    if (name == L"toolbar") continue;
    if (name == L"toolbarnew") {
      if (!placed) written.push_back(bar);
      placed = true;
      continue;
    }
    written.push_back(g);
  }
  if (!placed) written.push_back(bar);
  std::string bytes = "\xEF\xBB\xBF";
  for (const Group& g : written) {
    bytes += "[" + Utf8(g.name) + "]\r\n";
    for (const auto& [key, value] : g.keys) bytes += Utf8(key) + " = " + Utf8(value) + "\r\n";
    bytes += "\r\n";
  }
  CreateDirectoryW(FolderOf(path).c_str(), nullptr);
  WriteBytes(path, bytes);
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
  if (toolsFile.empty()) toolsFile = (portable ? FolderOf(self) : RoamingConfigurationFolder()) + L"Tools.prefs";

  const std::wstring log = self + L".tools.log";
  const std::vector<Group> tools = ReadTools(toolsFile);
  std::string read = "read\t" + Utf8(toolsFile);
  for (const Group& tool : tools) {
    read += '\t';
    read += Utf8(Value(tool, L"menuitemname"));
  }
  AppendLine(log, read);

  const std::wstring preferences =
      (portable ? FolderOf(self) : RoamingConfigurationFolder()) + L"PureBasic.prefs";
  std::string prefsBytes;
  const bool hadPreferences = ReadBytes(preferences, prefsBytes);
  if (hadPreferences) {
    WriteBytes(self + L".prefs.log", prefsBytes);
  } else {
    DeleteFileW((self + L".prefs.log").c_str());
  }
  const std::vector<Group> prefs = hadPreferences ? ParsePreferences(prefsBytes) : std::vector<Group>();
  const std::vector<ToolbarItem> toolbar = ReadToolbar(prefs);
  LogToolbar(toolbar, tools, self + L".toolbar.log");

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
  if (GetEnvironmentVariableW(L"IDE_STANDIN_CRASHES", nullptr, 0) == 0) WritePreferences(preferences, prefs, toolbar);
  if (running) CloseHandle(running);
  return 0;
}
