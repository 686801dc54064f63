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

namespace {

enum class Option { Status, Init, Commit, Push, Pull, AskMessage, Repo, Project, Remote, Branch, Diff };

struct OptionName {
  const char* name;
  Option option;
  bool takesValue;
  bool operation;  // a switch that chooses an operation, and so no window
};

// Every option, the one place that says which of them take a value.
constexpr OptionName kOptions[] = {
    {"--status", Option::Status, false, true},   {"--init", Option::Init, false, true},
    {"--commit", Option::Commit, true, true},    {"--push", Option::Push, false, true},
    {"--pull", Option::Pull, false, true},       {"--repo", Option::Repo, true, false},
    {"--project", Option::Project, true, false}, {"--remote", Option::Remote, true, false},
    {"--branch", Option::Branch, true, false},   {"--ask-message", Option::AskMessage, false, false},
    {"--diff", Option::Diff, false, true},
};

const OptionName* FindOption(const std::string& word) {
  const std::string name = AsciiLower(word);
  for (const OptionName& o : kOptions) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

}  // namespace

CommandLineOptions ParseParameters(const std::vector<std::string>& parameters) {
  CommandLineOptions options;
  // The word that names the folder: a value-taking option's value is its own, so that word is
  // no plain word (what comes after --commit is a message, not a folder).
  const OptionName* valueOf = nullptr;
  const size_t count = parameters.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& word = parameters[i];
    const OptionName* option = FindOption(word);
    if (valueOf) {
      if (valueOf->option == Option::Repo || valueOf->option == Option::Project)
        options.Folder = {word, valueOf->option == Option::Project};
      valueOf = nullptr;
    } else if (option) {
      if (option->takesValue) valueOf = option;
    } else if (!word.empty() && word[0] != '-' && options.Folder.word.empty()) {
      options.Folder = {word, false};
    }

    if (!option) continue;
    // A value-taking option takes the next word whatever it is; that word is still looked at
    // in its own turn. As the last word it takes nothing and the field keeps its value.
    const std::string* value = option->takesValue && i + 1 < count ? &parameters[i + 1] : nullptr;
    auto take = [value](std::string& field) {
      if (value) field = *value;
    };
    switch (option->option) {
      case Option::Status:
        options.Status = true;
        break;
      case Option::Init:
        options.Init = true;
        break;
      case Option::Commit:
        options.Commit = true;
        take(options.Message);
        break;
      case Option::Push:
        options.Push = true;
        break;
      case Option::Pull:
        options.Pull = true;
        break;
      case Option::AskMessage:
        options.AskMessage = true;
        break;
      case Option::Repo:
      case Option::Project:
        if (value) options.RepoIsProject = option->option == Option::Project;
        take(options.Repo);
        break;
      case Option::Remote:
        take(options.Remote);
        break;
      case Option::Branch:
        take(options.Branch);
        break;
      case Option::Diff:
        options.Diff = true;
        break;
    }
    if (option->operation) options.Interactive = false;
  }
  return options;
}

RunMode ChooseRunMode(const std::vector<std::string>& parameters, const CommandLineOptions& options) {
  if (parameters.empty()) return RunMode::FirstRun;
  if (options.Interactive) return RunMode::Window;
  if (options.Status) return RunMode::Status;
  if (options.Init) return RunMode::Init;
  if (options.Commit) return options.AskMessage ? RunMode::AskedCommit : RunMode::Commit;
  if (options.Push) return RunMode::Push;
  if (options.Diff) return RunMode::Diff;
  return RunMode::Pull;
}

}  // namespace ferrovane
