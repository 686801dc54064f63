// The git runs of the views (a file's diff, and what tells which diff to run), each a fixed
// command line that stays the same whatever the user's or the repository's configuration says.
//
// Every view run is read-only and takes no lock, runs no pager, no external diff tool and no
// text converter, prints no colour and git's own prefixes and context, and takes each path as a
// literal name (never a pattern, never an option: it comes after "--"). kViewRunOptions say so
// before the command; ViewCommand puts them there.
#pragma once

#include <string>
#include <string_view>

#include "git/git_commands.h"

namespace ferrovane {

inline constexpr char kViewRunOptions[] =
    "--no-pager --no-optional-locks --literal-pathspecs -c core.fsmonitor=false -c core.quotePath=false "
    "-c color.ui=false -c diff.noprefix=false -c diff.mnemonicPrefix=false -c log.showSignature=false";

// A view run of those arguments (after kViewRunOptions), its progress named by the verb.
GitCommand ViewCommand(const std::string& args, const std::string& verb);

// The status of one path, NUL-separated, after the branch line ("## No commits yet on …" in a
// repository without commits).
GitCommand PathStatusCommand(const std::string& path);
// The last commit against the file on disk (plumbing: no diff setting changes its bytes).
GitCommand TrackedDiffCommand(const std::string& path);
// A file git does not know yet, or in a repository without commits: all of it added.
GitCommand UntrackedDiffCommand(const std::string& path);
// The sizes of a binary change, as "Bin A -> B bytes".
GitCommand BinarySizesCommand(const std::string& path, bool untracked);
// The files of an untracked folder ("dir/"), NUL-separated.
GitCommand UntrackedFilesCommand(const std::string& folder);

}  // namespace ferrovane
