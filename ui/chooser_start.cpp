#include "ui/chooser_start.h"

namespace ferrovane {

ChooserStart SplitChooserStart(const std::string& path) {
  ChooserStart start;
  const size_t cut = path.find_last_of("\\/");
  if (cut != std::string::npos) {
    start.folder = path.substr(0, cut);
    for (char& c : start.folder) {
      if (c == '/') c = '\\';
    }
    // "\x" names the root of the current drive, "C:" alone the current folder of drive C.
    if (start.folder.empty() || (start.folder.size() == 2 && start.folder[1] == ':')) start.folder += '\\';
  }
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.find_first_of(":*?\"<>|") == std::string::npos) start.name = name;
  return start;
}

}  // namespace ferrovane
