/*
 * Finds the files of a patch whose hunks all start inside the options block at their end.
 * IdeOptionsDiffCommand asks git for the patch, and PathsChangedInIdeOptionsOnly reads its output
 * line by line, holding one current file and a flag that a single hunk outside the block clears.
 * The -U0 of the command is what makes the reading right: with context lines a hunk would start
 * before its change.
 */
#include "git/ide_options_changes.h"

#include <cctype>

#include "base/argument_quoting.h"
#include "git/git_text.h"
#include "git/view_commands.h"

namespace ferrovane {
namespace {

// `end` must be in lower case, as only the text's characters are folded. The size test comes first
// because the subtraction below would wrap for a shorter text.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    const char c = text[text.size() - end.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != end[i]) return false;
  }
  return true;
}

// The number after `sign` in a hunk header ("@@ -3,2 +5 @@"), and the count after its comma (1
// without one).
bool NewSideOfHunk(std::string_view header, uint32_t& start, uint32_t& count) {
  // The old side comes first, after a minus, so " +" finds the new side: "@@ -3,2 +5 @@" gives
  // start 5 and count 1.
  const size_t plus = header.find(" +");
  if (plus == std::string_view::npos) return false;
  size_t at = plus + 2;
  start = 0;
  count = 1;
  if (at >= header.size() || !std::isdigit(static_cast<unsigned char>(header[at]))) return false;
  while (at < header.size() && std::isdigit(static_cast<unsigned char>(header[at]))) start = start * 10 + (header[at++] - '0');
  if (at < header.size() && header[at] == ',') {
    count = 0;
    ++at;
    while (at < header.size() && std::isdigit(static_cast<unsigned char>(header[at]))) count = count * 10 + (header[at++] - '0');
  }
  return true;
}

}  // namespace

bool IsPureBasicSource(std::string_view path) {
  return EndsWithNoCase(path, ".pb") || EndsWithNoCase(path, ".pbi") || EndsWithNoCase(path, ".pbf");
}

GitCommand IdeOptionsDiffCommand(const std::vector<std::string>& paths) {
  std::string args = "diff-index -U0 --no-ext-diff --no-textconv --no-color HEAD --";
  for (const std::string& path : paths) {
    args += ' ';
    args += QuoteArgument(path);
  }
  return ViewCommand(args, "diff");
}

std::vector<std::string> PathsChangedInIdeOptionsOnly(std::string_view patch,
                                                      const std::function<uint32_t(const std::string&)>& blockStartOf) {
  std::vector<std::string> paths;
  std::string path;
  uint32_t blockStart = 0;
  bool inside = false;  // every hunk of the file so far lies in its block
  // A file is judged only once its last hunk has been seen, so this runs at each new file header
  // and once more after the loop.
  const auto endFile = [&] {
    if (!path.empty() && inside) paths.push_back(path);
    path.clear();
    inside = false;
  };
  while (!patch.empty()) {
    const size_t lf = patch.find('\n');
    std::string_view line = patch.substr(0, lf);
    patch = lf == std::string_view::npos ? std::string_view() : patch.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.rfind("diff --git ", 0) == 0) {
      endFile();
    } else if (line.rfind("+++ ", 0) == 0) {
      const std::string name = UnquotedGitPath(line.substr(4));
      const std::string_view named = name;
      // The path was cleared at "diff --git", so a deleted file stays without one and is never
      // listed.
      if (named.substr(0, 2) != "b/") continue;  // "/dev/null": the file is gone
      path.assign(named.data() + 2, named.size() - 2);
      blockStart = blockStartOf(path);
      // A file without a block starts as outside, and no later line sets the flag again.
      inside = blockStart > 0;
    } else if (line.rfind("@@ ", 0) == 0 && !path.empty()) {
      uint32_t start = 0, count = 0;
      // A change of lines lies where its new lines start; a deletion after the line it names.
      if (!NewSideOfHunk(line, start, count) || start < blockStart) inside = false;
    } else if (line.rfind("Binary files ", 0) == 0) {
      inside = false;
    }
  }
  endFile();
  return paths;
}

}  // namespace ferrovane
