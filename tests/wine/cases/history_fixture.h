// Repositories for the history suite, made once per run of the driver with `git fast-import`
// (one git run for any number of commits) and objects written as git would read them.
#pragma once

#include <string>
#include <vector>

namespace ferrovane::wine {

// Runs git with the bytes on its standard input (a pipe, which the bridge hands on); throws
// when it fails.
void GitWithInput(const std::string& workDir, const std::vector<std::string>& args, const std::string& input);

// A commit of a fast-import stream: its branch, marks, people, time, message and changes (each
// a fast-import file command, "M 100644 inline a.txt\ndata 3\nabc\n", "D gone.txt\n").
struct ImportedCommit {
  std::string branch = "refs/heads/main";
  int mark = 0;
  std::string author;     // "Name <mail>"
  std::string committer;  // empty: the author
  long long time = 0;
  std::string message;
  std::string from;       // ":<mark>" of the parent where the branch does not continue
  std::string merge;      // ":<mark>" of a second parent
  std::string changes;
};
std::string ImportStream(const std::vector<ImportedCommit>& commits);
// A file command that writes the file whole.
std::string Write(const std::string& path, const std::string& bytes, const char* mode = "100644");

// A new repository on branch main in folder/name, holding the commits. Its path.
std::string ImportedRepository(const std::string& folder, const std::string& name,
                               const std::vector<ImportedCommit>& commits);

}  // namespace ferrovane::wine
