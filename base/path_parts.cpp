/*
 * Cuts paths at their last separator by looking at the text alone; the disk is not consulted.
 */
#include "base/path_parts.h"

namespace ferrovane {

std::string FolderPart(const std::string& path) {
  const size_t start = !path.empty() && path[0] == '"' ? 1 : 0;
  const size_t bar = path.find('|', start);
  const size_t end = bar == std::string::npos ? path.size() : bar;
  size_t last = std::string::npos;
  for (size_t i = start; i < end; ++i) {
    if (path[i] == '\\' || path[i] == '/') last = i;
  }
  // Counted from start, so a skipped quote stays out of the result: "C:\a\b.exe|x gives C:\a\.
  return last == std::string::npos ? std::string() : path.substr(start, last + 1 - start);
}

std::string FileNamePart(const std::string& path) {
  const size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? path : path.substr(last + 1);
}

ChooserStart SplitChooserStart(const std::string& path) {
  ChooserStart start;
  const size_t cut = path.find_last_of("\\/");
  if (cut != std::string::npos) {
    // The separator is left out here: C:\a.txt leaves C: and \a.txt leaves nothing, the two cases
    // that get their backslash back below.
    start.folder = path.substr(0, cut);
    for (char& c : start.folder) {
      if (c == '/') c = '\\';
    }
    // "\x" names the root of the current drive, "C:" alone the current folder of drive C.
    if (start.folder.empty() || (start.folder.size() == 2 && start.folder[1] == ':')) start.folder += '\\';
  }
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // A pattern such as *.txt is dropped, while the folder found before it is kept.
  if (name.find_first_of(":*?\"<>|") == std::string::npos) start.name = name;
  return start;
}

}  // namespace ferrovane
