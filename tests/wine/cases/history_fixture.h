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

// The suite's repositories, each made on first use in one folder kept for the driver's run.
inline constexpr long long kHistoryStart = 1700000000;  // the first commit's time
inline constexpr char kHistoryAuthor[] = "Alain Martin <alain@exemple.fr>";
const std::string& SuiteFolder();
// No commit at all.
const std::string& EmptyRepository();
// Every kind of commit: the first, a commit by an accented author committed by someone else with
// a two-line subject that adds, changes, deletes and renames, a side branch and its merge.
const std::string& RichRepository();
// A marker program that the configuration names for every program git could run for a view
// (../ran-marker.sh when it runs), a Latin-1 commit, a signed commit, Latin-1 output and colour
// asked for.
const std::string& HostileRepository();
// 100,000 commits, "Commit 1" to "Commit 100000".
const std::string& LargeRepository();

}  // namespace ferrovane::wine
