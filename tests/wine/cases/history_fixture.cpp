/*
 * Describes commits as a git fast-import stream, feeds it to git through a pipe and keeps the
 * repositories that result. ImportStream turns the list into text, with Write giving the file
 * commands, and ImportedRepository runs init, the import and a hard reset in that order. The
 * repositories share one temporary folder and are built by the first call that asks for them;
 * later calls return the stored path. The hostile and large ones add steps of their own: a
 * hand-written signed commit and a configuration, or a stream built directly for speed.
 */
#include "tests/wine/cases/history_fixture.h"

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

// Starts git with a pipe as its standard input, writes the bytes, closes the pipe and waits for
// the exit code. Git's output and errors go to NUL, so no output pipe can fill up and stall it
// while we write.
void GitWithInput(const std::string& workDir, const std::vector<std::string>& args, const std::string& input) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("no pipe");
  platform::Handle reader(readEnd), writer(writeEnd);
  // Both ends were created inheritable. Were git to inherit the write end, it would hold its own
  // input open and would not see the end of it.
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
  platform::Handle nul(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                   0, nullptr));
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = readEnd;
  start.hStdOutput = nul.Get();
  start.hStdError = nul.Get();
  // CreateProcessW may write into the command line it is given, hence a string of our own and not
  // a constant.
  std::wstring commandLine = platform::ToWide(QuoteArgument(GitExe()) + CommandTail(args));
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      platform::ToWide(workDir).c_str(), &start, &process))
    throw std::runtime_error("git could not start");
  platform::Handle thread(process.hThread), child(process.hProcess);
  // With our copy of the read end closed, a git that ends early makes WriteFile fail; otherwise
  // the write could block on a full pipe that nobody reads.
  reader.Reset();
  // Writes at most 65,536 bytes at a time and moves on by what was really taken: 150,000 bytes go
  // as 65,536, 65,536 and 18,928. A failed write just ends the loop, as the exit code below tells
  // whether git succeeded.
  for (size_t at = 0; at < input.size();) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(input.size() - at, 1 << 16));
    if (!WriteFile(writeEnd, input.data() + at, chunk, &written, nullptr)) break;
    at += written;
  }
  // Closing the write end is what gives git its end of file, so it must come before the wait.
  writer.Reset();
  if (WaitForSingleObject(child.Get(), 300000) != WAIT_OBJECT_0) throw std::runtime_error("git did not end");
  // Starts as a failure, so that an exit code that cannot be read counts as one.
  DWORD code = 1;
  GetExitCodeProcess(child.Get(), &code);
  if (code != 0) throw std::runtime_error("git " + args.front() + " failed");
}

// The count after "data" is in bytes, not characters: "un\n" gives "data 3", and "é" counts as two
// in UTF-8. The path goes in unquoted, so it must not hold a line feed or begin with a double
// quote.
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

// The order of the lines is the one fast-import demands: mark, author, committer, message, from,
// merge, then the file changes. A commit without "from" continues its branch, or starts it when
// the branch is new.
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
    // The size leaves out the line feed that the next line adds after the message; fast-import
    // accepts that extra one. "Suite\n" gives "data 6".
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
    // fast-import writes objects and branches but not the index or the working tree, which the
    // reset fills. Without commits there is no HEAD to reset to, so both steps are skipped.
    MustGit(work, {"reset", "-q", "--hard"});
  }
  return work;
}

// Every commit kind at once: the first commit, a commit by an accented author committed by
// someone else with a two-line subject that adds, changes, deletes and renames, a side branch
// and its merge.
namespace {

// The merge lists side.txt itself, because fast-import starts a merge from the first parent's
// files and does not combine the trees.
std::vector<ImportedCommit> RichHistory() {
  const std::string kept = "contenu qui reste le même, assez long pour être reconnu\n";
  return {
      {"refs/heads/main", 1, kHistoryAuthor, "", kHistoryStart, "Premier commit\n", "", "",
       Write("a.txt", "un\n") + Write("gone.txt", "adieu\n") + Write("old.txt", kept + kept + kept)},
      {"refs/heads/main", 2, "Zoé Ærøskøbing <zoe@exemple.fr>", "Léo Petit <leo@exemple.fr>", kHistoryStart + 3600,
       "Ligne un\nligne deux\n\nCorps du message.\n", "", "",
       Write("a.txt", "un\ndeux\n") + "D gone.txt\n" + Write("new.txt", "neuf\n") + "R old.txt renamed.txt\n"},
      {"refs/heads/side", 3, kHistoryAuthor, "", kHistoryStart + 7200, "Côté\n", ":2", "", Write("side.txt", "s\n")},
      {"refs/heads/main", 4, kHistoryAuthor, "", kHistoryStart + 10800, "Suite\n", "", "", Write("a.txt", "un\ndeux\ntrois\n")},
      {"refs/heads/main", 5, kHistoryAuthor, "", kHistoryStart + 14400, "Merge branch 'side'\n", "", ":3", Write("side.txt", "s\n")},
  };
}

// The repositories of the suite, made on first use and kept for the driver's run.
struct Repositories {
  TempDir dir;
  std::string rich, empty, hostile, large;
};
// Made at the first call and destroyed at the program's normal end, so the references handed out
// stay good for the whole run.
Repositories& Repos() {
  static std::unique_ptr<Repositories> repos;
  if (!repos) repos = std::make_unique<Repositories>();
  return *repos;
}

}  // namespace

const std::string& SuiteFolder() { return Repos().dir.Path(); }

const std::string& EmptyRepository() {
  // The first "empty" is the path of this repository, the second asks whether that string is
  // empty, which means it has not been made yet.
  if (Repos().empty.empty()) Repos().empty = ImportedRepository(Repos().dir.Path(), "empty", {});
  return Repos().empty;
}

const std::string& RichRepository() {
  if (Repos().rich.empty()) Repos().rich = ImportedRepository(Repos().dir.Path(), "rich", RichHistory());
  return Repos().rich;
}

// A base commit holding a marker program (a signature check, a pager, an external diff and a text
// converter all name it), a commit whose message and author are Latin-1 bytes without a word of
// their encoding, and a signed commit; the configuration also asks for Latin-1 output and colour.
const std::string& HostileRepository() {
  if (!Repos().hostile.empty()) return Repos().hostile;
  // Leaves a file ran-marker.sh in the folder above the repository when run from its top, then
  // passes its input through as a pager would.
  const std::string marker = "#!/bin/sh\ntouch ../ran-\"$(basename \"$0\")\"\ncat\n";
  const std::string work = ImportedRepository(
      Repos().dir.Path(), "hostile",
      {{"refs/heads/main", 1, kHistoryAuthor, "", kHistoryStart, "Base\n", "", "",
        Write("marker.sh", marker, "100755") + Write("a.txt", "un\n") + Write(".gitattributes", "*.txt diff=marked\n")},
       {"refs/heads/main", 2, "Ren\xe9 Dupr\xe9 <rene@exemple.fr>", "", kHistoryStart + 60, "\xc9t\xe9 \xe0 Paris\n", "", "",
        Write("a.txt", "un\ndeux\n")}});
  // The signed commit reuses the tree of the commit before it. The first 40 characters are the
  // SHA-1 id without its line end.
  const std::string tree = MustGit(work, {"rev-parse", "HEAD^{tree}"}).substr(0, 40);
  const std::string parent = MustGit(work, {"rev-parse", "HEAD"}).substr(0, 40);
  // Built by hand so that no signing key is needed. The lines of a gpgsig header after the first
  // begin with a space, even the blank one, or the header would end there.
  WriteFileBytes(JoinPath(Repos().dir.Path(), "signed.obj"),
                 "tree " + tree + "\nparent " + parent + "\nauthor " + kHistoryAuthor + " 1700000120 +0000\ncommitter " +
                     kHistoryAuthor + " 1700000120 +0000\ngpgsig -----BEGIN PGP SIGNATURE-----\n \n iQEzBAABCAAdFiEE\n "
                     "-----END PGP SIGNATURE-----\n\nSigné, accentué\n");
  const std::string signedId = MustGit(work, {"hash-object", "-t", "commit", "-w", "../signed.obj"}).substr(0, 40);
  // Moves the branch without touching the files; the index still matches, since both commits have
  // the same tree.
  MustGit(work, {"update-ref", "refs/heads/main", signedId});
  // Set last, so that the git runs that build the repository do not work under these settings. The
  // textconv entry applies to *.txt through the "marked" driver of .gitattributes.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"log.showSignature", "true"},
           {"gpg.program", "./marker.sh"},
           {"core.pager", "./marker.sh"},
           {"diff.external", "./marker.sh"},
           {"diff.marked.textconv", "./marker.sh"},
           {"i18n.logOutputEncoding", "ISO-8859-1"},
           {"color.ui", "always"},
       })
    MustGit(work, {"config", key, value});
  Repos().hostile = work;
  return Repos().hostile;
}

// 100,000 commits, each with its own subject.
const std::string& LargeRepository() {
  if (!Repos().large.empty()) return Repos().large;
  std::string stream;
  // The longest commit takes 81 bytes, so 110 apiece keeps the string from being reallocated as it
  // grows.
  stream.reserve(100000 * 110);
  for (int i = 1; i <= 100000; ++i) {
    const std::string message = "Commit " + std::to_string(i) + "\n";
    std::string when = " ";
    when += std::to_string(kHistoryStart + i);
    when += " +0000\n";
    // No author is given, so fast-import takes the committer. No files are listed either, so the
    // commits have empty trees and no reset is needed afterwards.
    stream += "commit refs/heads/main\ncommitter C <c@x>" + when + "data " + std::to_string(message.size()) + "\n" +
              message + "\n";
  }
  const std::string work = JoinPath(Repos().dir.Path(), "large");
  CreateFolder(work);
  MustGit(work, {"init", "-q", "-b", "main"});
  GitWithInput(work, {"fast-import", "--quiet"}, stream);
  Repos().large = work;
  return Repos().large;
}

}  // namespace ferrovane::wine
