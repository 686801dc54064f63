/*
 * Stages a real merge conflict on disk and judges how it was settled. The constructor lets a
 * second clone push its version of two files, commits rival versions locally and pulls. It then
 * records the remote's log, against which a test can tell whether anything was pushed later.
 */
#include "tests/wine/cases/commit_conflict_fixture.h"

#include <gtest/gtest.h>

namespace ferrovane::wine {

ConflictingPull::ConflictingPull() {
  const std::string& work = repo_.Work();
  repo_.Write("b.txt", "b\n");
  MustGit(work, {"add", "b.txt"});
  MustGit(work, {"commit", "-q", "-m", "b"});
  MustGit(work, {"push", "-q", "-u", "origin", "main"});
  MustGit(repo_.Root(), {"clone", "-q", "remote.git", "other"});
  const std::string other = repo_.Root() + "\\other";
  for (const char* name : {"readme.txt", "b.txt"}) WriteFileBytes(JoinPath(other, name), "theirs\n");
  MustGit(other, {"commit", "-q", "-a", "-m", "theirs"});
  MustGit(other, {"push", "-q", "origin", "main"});
  // The same one-line files are rewritten whole on both sides, so git has no common line left to
  // merge around.
  for (const char* name : {"readme.txt", "b.txt"}) repo_.Write(name, "mine\n");
  MustGit(work, {"commit", "-q", "-a", "-m", "mine"});
  const GitResult pull = Git(work, {"pull", "--no-rebase", "origin", "main"});
  EXPECT_NE(pull.exitCode, 0u) << pull;
  EXPECT_NE(MustGit(work, {"ls-files", "-u"}), "") << "the pull left the conflicts";
  remoteBefore_ = repo_.RemoteLog();
}

void ConflictingPull::Resolve(const std::string& name) const { repo_.Write(name, "mine and theirs\n"); }

bool ConflictingPull::MergePushed(const std::string& subject) const {
  // Gives "fusion 1a2b3c4 5d6e7f8" for a merge: the search starts at the first parent, so a space
  // found there means a second one.
  const std::string top = MustGit(repo_.Remote(), {"log", "-1", "--format=%s %p", "main"});
  const std::string blob = MustGit(repo_.Remote(), {"show", "main:readme.txt"});
  // Two parents after the subject, and the file as resolved.
  return top.rfind(subject + " ", 0) == 0 && top.find(' ', subject.size() + 1) != std::string::npos &&
         blob == "mine and theirs\n";
}

}  // namespace ferrovane::wine
