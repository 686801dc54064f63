/*
 * Checks the writer of the settings text against fixed bytes, then the reader against the writer
 * and against text laid out by hand. The writer puts the three-byte UTF-8 mark first, and the
 * reader is given the text after it, which is what substr(3) is for.
 */
#include "settings/settings_format.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

// Values go out as given, outer blanks and tab included, and an empty remote keeps its line.
TEST(SettingsFileBytes, ExactBytes) {
  EXPECT_EQ(SettingsFileBytes("origin", "main"),
            "\xEF\xBB\xBF\r\n[git]\r\nremote = origin\r\nbranch = main\r\n");
  EXPECT_EQ(SettingsFileBytes("", " dév\t"), "\xEF\xBB\xBF\r\n[git]\r\nremote = \r\nbranch =  dév\t\r\n");
}

TEST(LookupSetting, ReadsWhatItWrites) {
  const std::string text = SettingsFileBytes("up", "dev").substr(3);
  EXPECT_EQ(LookupSetting(text, "git", "remote"), "up");
  EXPECT_EQ(LookupSetting(text, "git", "branch"), "dev");
  // An empty value is the empty text; blanks and tabs around a value go.
  EXPECT_EQ(LookupSetting(SettingsFileBytes("", " x y \t").substr(3), "git", "remote"), "");
  // A value with blanks around it therefore does not come back as it was written, though the blank
  // inside it does.
  EXPECT_EQ(LookupSetting(SettingsFileBytes("", " x y \t").substr(3), "git", "branch"), "x y");
}

// nullopt means the key was not found, unlike the empty text of a key without a value. A key above
// the first header belongs to no group, and a line without "=" is passed over, so a bare "remote"
// does not hide the "remote = x" below it.
TEST(LookupSetting, ReaderRules) {
  struct Case {
    const char* text;
    const char* group;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"[GIT]\nRemote=up", "git", "remote", "up"},              // names ignore case, no blanks needed
      {"  \t[git]\n\t remote = a = b ", "git", "remote", "a = b"},  // later "=" is the value's
      {"[git]\n;remote = hidden\nremote = shown", "git", "remote", "shown"},
      {"[git]\r\r\n\n\nremote = x\r", "git", "remote", "x"},
      {"[other]\nremote = no\n[git]\nremote = yes", "git", "remote", "yes"},
      {"[git]\nbranch = b\n[other]\nremote = no", "git", "remote", std::nullopt},
      {"[git]\nremote = first\n[git]\nremote = second", "git", "remote", "first"},
      {"[git]\nbranch = b\n[GIT]\nremote = x", "git", "remote", std::nullopt},  // only the first group counts
      {"[git]\nremote = first\nremote = second", "git", "remote", "first"},
      {"[git] trailing words\nremote = x", "git", "remote", "x"},
      {"[ git ]\nremote = x", "git", "remote", std::nullopt},  // blanks belong to the name
      {"[git\nremote = x", "git", "remote", "x"},              // header without "]"
      {"remote = x\n[git]", "git", "remote", std::nullopt},
      {"[git]\nremote\nremote = x", "git", "remote", "x"},
      {"[git]\nremote \t= x", "git", "remote", "x"},
      {"", "git", "remote", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LookupSetting(c.text, c.group, c.key), c.value) << c.text;
}

}  // namespace
}  // namespace ferrovane
