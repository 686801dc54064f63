#include "app/command_line.h"

#include "base/ascii_text.h"

namespace ferrovane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLineWords(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;  // "" is a word of its own, the empty text
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> ProgramParameters(const std::string& commandLine) {
  std::vector<std::string> words = SplitCommandLineWords(commandLine);
  if (!words.empty()) words.erase(words.begin());
  return words;
}

CommandLineOptions ParseParameters(const std::vector<std::string>& parameters) {
  CommandLineOptions options;
  const size_t count = parameters.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string name = AsciiLower(parameters[i]);
    // A value-taking option takes the next word whatever it is; that word is still looked at
    // in its own turn. As the last word it takes nothing and the field keeps its value.
    const std::string* value = i + 1 < count ? &parameters[i + 1] : nullptr;
    auto take = [value](std::string& field) {
      if (value) field = *value;
    };
    if (name == "--status") {
      options.Status = true;
      options.Interactive = false;
    } else if (name == "--init") {
      options.Init = true;
      options.Interactive = false;
    } else if (name == "--commit") {
      options.Commit = true;
      options.Interactive = false;
      take(options.Message);
    } else if (name == "--push") {
      options.Push = true;
      options.Interactive = false;
    } else if (name == "--pull") {
      options.Pull = true;
      options.Interactive = false;
    } else if (name == "--repo" || name == "--project") {
      if (value) options.RepoIsProject = name == "--project";
      take(options.Repo);
    } else if (name == "--remote") {
      take(options.Remote);
    } else if (name == "--branch") {
      take(options.Branch);
    }
  }
  return options;
}

RunMode ChooseRunMode(const std::vector<std::string>& parameters, const CommandLineOptions& options) {
  if (parameters.empty()) return RunMode::FirstRun;
  if (options.Interactive) return RunMode::Window;
  if (options.Status) return RunMode::Status;
  if (options.Init) return RunMode::Init;
  if (options.Commit) return RunMode::Commit;
  if (options.Push) return RunMode::Push;
  return RunMode::Pull;
}

}  // namespace ferrovane
