// The settings store on a real Windows file system: exact bytes, the reader's rules on files
// written by others, and saves that cannot replace the file.
#include <windows.h>

#include <gtest/gtest.h>

#include "settings/settings_store.h"
#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

struct Loaded {
  int result;
  StoredDefaults values;
};

Loaded Load(const std::string& path) {
  Loaded l{};
  // Preset to a value that no test expects, so a field the loader leaves alone shows up.
  l.values = {"stale", "stale"};
  l.result = LoadSettings(path, l.values);
  return l;
}

TEST(SettingsStore, SavesTheExactBytesAndReadsThemBack) {
  TempDir dir;
  const std::string path = dir / "settings.prefs";
  // The old file holds a comment and a foreign section to show that a save replaces the whole
  // content and merges nothing.
  WriteFileBytes(path, "; a comment\r\n[other]\r\nkey = v\r\n");
  ASSERT_EQ(SaveSettings(path, "amont é", ""), 1);
  // The UTF-8 mark, then an empty line before the section, with CRLF line ends throughout; an
  // empty branch still gets its line.
  EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF\r\n[git]\r\nremote = amont é\r\nbranch = \r\n");
  EXPECT_FALSE(PathExists(path + ".new"));
  const Loaded l = Load(path);
  EXPECT_EQ(l.result, 1);
  EXPECT_EQ(l.values.remote, "amont é");
  EXPECT_EQ(l.values.branch, "") << "an empty value is not the default";
  EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF\r\n[git]\r\nremote = amont é\r\nbranch = \r\n") << "loading writes nothing";
}

TEST(SettingsStore, MissingFileAndMissingKeysGiveTheDefaults) {
  TempDir dir;
  Loaded l = Load(dir / "absent.prefs");
  EXPECT_EQ(l.result, 0);
  EXPECT_EQ(l.values.remote, "origin");
  EXPECT_EQ(l.values.branch, "main");

  // Differs from what a save writes in the case of its names, the blanks around '=' and the line
  // ends, and it has no remote, which alone falls back to its default.
  WriteFileBytes(dir / "one.prefs", "\xEF\xBB\xBF[Git]\nBranch=dev\n");
  l = Load(dir / "one.prefs");
  EXPECT_EQ(l.result, 1);
  EXPECT_EQ(l.values.remote, "origin");
  EXPECT_EQ(l.values.branch, "dev");
}

// Without a mark, valid UTF-8 is UTF-8 and anything else the ANSI code page; UTF-16 by its mark.
TEST(SettingsStore, AFileIsReadAsItsEditorSavedIt) {
  TempDir dir;
  ASSERT_EQ(GetACP(), 1252u) << "the ANSI bytes are Windows-1252";
  // In the ANSI row, \xE9 followed by a line end is not valid UTF-8, which sends the file to the
  // code page; there \xE9 is é and \x80 is €.
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"ANSI", "[git]\r\nremote = caf\xE9\r\nbranch = \x80uro\r\n"},
      {"UTF-8 without mark", "[git]\r\nremote = café\r\nbranch = €uro\r\n"},
      {"UTF-16 little endian", Utf16WithMark("[git]\r\nremote = café\r\nbranch = €uro\r\n", false)},
      {"UTF-16 big endian", Utf16WithMark("[git]\r\nremote = café\r\nbranch = €uro\r\n", true)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFileBytes(dir / "settings.prefs", row.bytes);
    const Loaded l = Load(dir / "settings.prefs");
    EXPECT_EQ(l.values.remote, "café");
    EXPECT_EQ(l.values.branch, "€uro");
  }
}

// A save that cannot replace the file reports it, and the user's file stays as it was.
TEST(SettingsStore, ASaveThatCannotReplaceTheFileLeavesItIntact) {
  TempDir dir;
  const std::string path = dir / "settings.prefs";
  const std::string old = "\xEF\xBB\xBF\r\n[git]\r\nremote = keep\r\nbranch = me\r\n";
  const std::wstring wide = platform::ToWide(path);

  WriteFileBytes(path, old);
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(SaveSettings(path, "new", "new"), 0) << "read-only";
  // Back to normal before the next case, so that the save below fails because of the lock and not
  // the attribute.
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_FALSE(PathExists(path + ".new"));

  {
    // Share mode 0 keeps every other open out while the handle lives. The block closes it before
    // the file is read again, which would fail under the lock too.
    platform::FileHandle lock(CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);
    EXPECT_EQ(SaveSettings(path, "new", "new"), 0) << "locked";
  }
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_FALSE(PathExists(path + ".new"));

  // The parent folder does not exist: the save reports failure.
  EXPECT_EQ(SaveSettings(dir / "no folder\\settings.prefs", "a", "b"), 0);
}

}  // namespace
}  // namespace ferrovane::wine
