// The program's command line: its words, the options they set and the run mode they choose.
#pragma once

#include <string>
#include <vector>

#include "git/repo_resolution.h"

namespace ferrovane {

struct CommandLineOptions {
  std::string Repo;     // --repo and --project
  bool RepoIsProject = false;  // Repo was last set by --project
  std::string Message;  // --commit
  std::string Remote;   // --remote
  std::string Branch;   // --branch
  bool Status = false;
  bool Init = false;
  bool Commit = false;
  bool Push = false;
  bool Pull = false;
  bool Diff = false;        // --diff: the change of the --project file in a window
  bool AskMessage = false;  // --ask-message: the commit asks for its message in a window first
  bool Interactive = true;  // turned off by any operation switch
  NamedFolder Folder;       // the word that names the folder when Repo is empty
};

// AskedCommit: Commit whose message is asked for in the commit window (--ask-message).
enum class RunMode { FirstRun, Window, Status, Init, Commit, AskedCommit, Push, Pull, Diff };

// The words of a whole command line, program path included: split at blanks outside double
// quotes, every double quote removed; a backslash is an ordinary character, so a quoted folder
// may end with one.
std::vector<std::string> SplitCommandLineWords(const std::string& commandLine);

// The parameters: the words after the program's path.
std::vector<std::string> ProgramParameters(const std::string& commandLine);

CommandLineOptions ParseParameters(const std::vector<std::string>& parameters);

// FirstRun without parameters; otherwise Window while no operation switch is on, else the first
// switch in the order Status, Init, Commit, Push, Diff, Pull; Commit is AskedCommit with --ask-message.
RunMode ChooseRunMode(const std::vector<std::string>& parameters, const CommandLineOptions& options);

}  // namespace ferrovane
