/*
 * Sets git's global identity aside for a test and drives the program's question windows. Global
 * settings are read and written from the temporary folder, and a GitsOwnDefaults object clears
 * them for its lifetime, then puts them back. WaitForQuestion reads a window into a Question,
 * which Answer takes to fill the fields and press a button.
 */
#include "tests/wine/cases/first_day_fixture.h"

#include "platform/text_win.h"
#include "tests/wine/cases/repo_fixture.h"

namespace ferrovane::wine {

namespace {

constexpr const char* kOwnDefaultKeys[] = {"user.name", "user.email", "init.defaultBranch"};

}  // namespace

Args WithNames(Args args) {
  // Git accepts -c only before the command's name, so the pair goes in front.
  static const Args names{"-c", "core.quotePath=false"};
  args.insert(args.begin(), names.begin(), names.end());
  return args;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::optional<std::string> GlobalValue(const std::string& key) {
  const GitResult r = Git(TempFolder(), {"config", "--global", "--get", key});
  // An unset key makes git fail and gives nullopt, which differs from a key set to an empty value.
  if (r.exitCode != 0) return std::nullopt;
  return Trimmed(r.out);
}

void SetGlobal(const std::string& key, const std::optional<std::string>& value) {
  // Unsetting an absent key fails, so the result is ignored here.
  Git(TempFolder(), {"config", "--global", "--unset-all", key});
  if (value) MustGit(TempFolder(), {"config", "--global", key, *value});
}

GitsOwnDefaults::GitsOwnDefaults() {
  for (const char* key : kOwnDefaultKeys) saved_.emplace_back(key, GlobalValue(key));
  for (const char* key : kOwnDefaultKeys) SetGlobal(key, std::nullopt);
  // Without a configured name git may still build one from the account. If it does, this setting
  // forbids the guess.
  if (Git(TempFolder(), {"var", "GIT_AUTHOR_IDENT"}).exitCode == 0) SetGlobal("user.useConfigOnly", "true");
}

GitsOwnDefaults::~GitsOwnDefaults() {
  Git(TempFolder(), {"config", "--global", "--unset-all", "user.useConfigOnly"});
  for (const auto& [key, value] : saved_) SetGlobal(key, value);
}

LaunchOptions Options(const Args& args) {
  LaunchOptions options;
  options.tail = FerrovaneTail(args);
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  return options;
}

std::vector<Args> CallArgs() {
  std::vector<Args> args;
  for (const GitCall& call : ReadGitCalls()) {
    if (call.args != Args{"--version"} && call.args != Args{"rev-parse", "--show-toplevel"}) args.push_back(call.args);
  }
  return args;
}

Question WaitForQuestion(const Session& session, const char* title) {
  Question q;
  q.window = session.WaitForWindow("FerrovaneWindow", title, kQuestionWait);
  if (!q.window) return q;
  q.text = Text(Control(q.window, kText));
  // Fields have every second id, each label the id just below its field. The first missing field
  // ends the loop.
  for (int field = kFirstField; Control(q.window, field); field += 2) {
    const HWND label = Control(q.window, field - 1);
    q.labels.push_back(label ? Text(label) : "");
  }
  for (int id : {kAccept, kRefuse}) q.buttons.push_back(Text(Control(q.window, id)));
  q.owner = GetWindow(q.window, GW_OWNER);
  return q;
}

void Type(HWND window, int field, const std::string& text) {
  const std::wstring wide = platform::ToWide(text);
  Send(Control(window, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void Answer(const Question& q, const std::vector<std::string>& values, int button) {
  // Value i goes to field kFirstField + 2i. Fields beyond the values keep their text.
  for (size_t i = 0; i < values.size(); ++i) Type(q.window, kFirstField + 2 * static_cast<int>(i), values[i]);
  Click(Control(q.window, button));
}

}  // namespace ferrovane::wine
