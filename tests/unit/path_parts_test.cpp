/*
 * Checks how a path is divided into folder and name. SplitChooserStart prepares the starting
 * folder and name for a file chooser, while FolderPart and FileNamePart cut at the last separator
 * and leave its style alone.
 */
#include "base/path_parts.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(ChooserStart, SplitsAtTheLastBackslashOrSlash) {
  struct Case {
    const char* path;
    // Slashes become backslashes and the final separator is dropped, except at a root: "C:/" must
    // stay "C:\\", because "C:" alone would mean the drive's current folder.
    const char* folder;
    // Empty when the last part cannot be a file name; the folder is still kept, so "C:/x/a|b"
    // opens at C:\\x.
    const char* name;
  } cases[] = {
      {"C:\\x\\Fenwold.prefs", "C:\\x", "Fenwold.prefs"},
      {"C:/x/Fenwold.prefs", "C:\\x", "Fenwold.prefs"},
      {"C:/x\\y/Larkspire.zip", "C:\\x\\y", "Larkspire.zip"},
      {"C:\\x/", "C:\\x", ""},
      {"C:/x/y/", "C:\\x\\y", ""},
      {"C:/PB é/PureBasic.exe", "C:\\PB é", "PureBasic.exe"},
      {"C:\\Fenwold.prefs", "C:\\", "Fenwold.prefs"},
      {"C:/Fenwold.prefs", "C:\\", "Fenwold.prefs"},
      {"C:/", "C:\\", ""},
      {"/Fenwold.prefs", "\\", "Fenwold.prefs"},
      {"//serveur/partage/outils.prefs", "\\\\serveur\\partage", "outils.prefs"},
      {"Fenwold.prefs", "", "Fenwold.prefs"},
      {"", "", ""},
      {"C:Fenwold.prefs", "", ""},              // a drive-relative name is no file name
      {"C:/x/a?b.prefs", "C:\\x", ""},           // nor one with a wildcard
      {"C:/x/\"q\".prefs", "C:\\x", ""},
      {"C:/x/a|b", "C:\\x", ""},
      {"C:/x/ nom avec blancs .prefs", "C:\\x", " nom avec blancs .prefs"},
  };
  for (const Case& c : cases) {
    const ChooserStart start = SplitChooserStart(c.path);
    EXPECT_EQ(start.folder, c.folder) << c.path;
    EXPECT_EQ(start.name, c.name) << c.path;
  }
}

TEST(FolderPart, UpToTheLastSeparator) {
  // Unlike the chooser's folder, this one keeps its last separator, so a name can be appended
  // directly.
  EXPECT_EQ(FolderPart("C:\\a\\b\\p.pbp"), "C:\\a\\b\\");
  EXPECT_EQ(FolderPart("C:/a/b.pbp"), "C:/a/");
  EXPECT_EQ(FolderPart("p.pbp"), "");
  // Surrounding quotes are removed before the cut.
  EXPECT_EQ(FolderPart("\"C:\\a b\\p.pbp\""), "C:\\a b\\");
  // Text from '|' on is ignored; otherwise the last separator would be found in the second path.
  EXPECT_EQ(FolderPart("C:\\a\\p.pbp|C:\\x\\y"), "C:\\a\\");
  EXPECT_EQ(FolderPart(""), "");
  EXPECT_EQ(FileNamePart("C:\\kit\\Larkspire.zip"), "Larkspire.zip");
  EXPECT_EQ(FileNamePart("a/b"), "b");
  EXPECT_EQ(FileNamePart("name"), "name");
}

}  // namespace
}  // namespace ferrovane
