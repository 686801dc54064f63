/*
 * Each builder joins fixed options and a quoted path, and ViewCommand puts the shared options in
 * front, where git expects those that precede its subcommand.
 */
#include "git/view_commands.h"

#include "base/argument_quoting.h"

namespace ferrovane {
namespace {

constexpr char kDiffVerb[] = "diff";
// Shared by both patch builders, so that tracked and untracked files give patches of one shape.
constexpr char kFixedPatch[] = "-p -U3 --inter-hunk-context=0 --full-index --no-ext-diff --no-textconv";

std::string Path(const std::string& path) { return QuoteArgument(path); }

}  // namespace

GitCommand ViewCommand(const std::string& args, const std::string& verb) {
  return GitCommand(std::string(kViewRunOptions) + " " + args, verb);
}

GitCommand PathStatusCommand(const std::string& path) {
  return ViewCommand("status --porcelain=v1 -z --branch --untracked-files=normal -- " + Path(path), "status");
}

GitCommand TrackedDiffCommand(const std::string& path) {
  return ViewCommand(std::string("diff-index ") + kFixedPatch + " --submodule=short HEAD -- " + Path(path), kDiffVerb);
}

GitCommand UntrackedDiffCommand(const std::string& path) {
  // Comparing with /dev/null shows the whole file as added; with --no-index git exits with 1 when
  // the two sides differ, which is no failure.
  return ViewCommand(std::string("diff --no-index --no-color ") + kFixedPatch + " -- /dev/null " + Path(path),
                     kDiffVerb);
}

GitCommand BinarySizesCommand(const std::string& path, bool untracked) {
  // The wide limits, 10000 columns with 9000 for the name, keep git from shortening long paths.
  const std::string stat = "--stat=10000,9000 --no-ext-diff --no-textconv --full-index";
  if (untracked) return ViewCommand("diff --no-index --no-color " + stat + " -- /dev/null " + Path(path), kDiffVerb);
  return ViewCommand("diff-index " + stat + " HEAD -- " + Path(path), kDiffVerb);
}

GitCommand UntrackedFilesCommand(const std::string& folder) {
  return ViewCommand("ls-files -z --others --exclude-standard -- " + Path(folder), "ls-files");
}

}  // namespace ferrovane
