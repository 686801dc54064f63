// A pull that stopped on a conflict: the local repository and its remote each changed readme.txt
// and b.txt since their common commit, and the pull left both unmerged, with git's markers.
#pragma once

#include <string>
#include <vector>

#include "tests/wine/cases/repo_fixture.h"

namespace ferrovane::wine {

inline const std::vector<std::string> kUnmergedArgs{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"};
inline constexpr char kUnresolvedStart[] = "Des conflits ne sont pas résolus dans :\n";
inline constexpr char kUnresolvedEnd[] =
    "\n\nRetirez les marques <<<<<<<, ======= et >>>>>>> de ces fichiers, enregistrez-les, puis validez de nouveau.";

class ConflictingPull {
 public:
  ConflictingPull();
  const RepoWithRemote& Repo() const { return repo_; }
  // The remote's subjects once the other clone had pushed.
  const std::vector<std::string>& RemoteBefore() const { return remoteBefore_; }
  // Writes the file without its markers, as a user who resolved it saves it (not staged).
  void Resolve(const std::string& name) const;
  // The remote's branch ends with a merge commit of that subject, whose files hold no marker.
  bool MergePushed(const std::string& subject) const;

 private:
  RepoWithRemote repo_;
  std::vector<std::string> remoteBefore_;
};

}  // namespace ferrovane::wine
