/*
 * Checks the reading of preference files, from bytes to values. The bytes are first given an
 * encoding and decoded, the text is cut into lines, each line is classed as header, key or other,
 * and the keys are gathered under their groups for lookup. EncodeText goes the other way, so that
 * an edited file keeps its encoding.
 */
#include "base/preference_text.h"

#include <gtest/gtest.h>

namespace ferrovane {

// GoogleTest finds this through the namespace of PreferenceKey. Inside the unnamed namespace below
// it would not be found, and a failure would show raw bytes.
void PrintTo(const PreferenceKey& k, std::ostream* os) { *os << k.name << " = " << k.value; }

namespace {

TEST(ReadPreferenceGroups, TheReaderRules) {
  // Keys before the first header are dropped, and a line beginning with a semicolon is a comment
  // even if it holds an equals sign. A key ends at the first equals sign, so D gets "x = y".
  const auto groups = ReadPreferenceGroups(
      "orphan = dropped\n"
      "; a comment = no key\r\n"
      "  [First Group]\r\n"
      "A=1\n"
      "\tB   =  two words \t\r\n"
      "C =\r\n"
      "no equals sign\n"
      " = no name\n"
      "D = x = y\n"
      "  ;indented comment\n"
      "[second]trailing\n"
      "[]\n"
      "E = 5");
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].name, "First Group");
  EXPECT_EQ(groups[0].keys,
            (std::vector<PreferenceKey>{{"A", "1"}, {"B", "two words"}, {"C", ""}, {"D", "x = y"}}));
  EXPECT_EQ(groups[1].name, "second");
  EXPECT_TRUE(groups[1].keys.empty());
  // "[]" opens a group with an empty name; E must land there and not in "second".
  EXPECT_EQ(groups[2].name, "");
  EXPECT_EQ(groups[2].keys, (std::vector<PreferenceKey>{{"E", "5"}}));
}

TEST(ClassifyPreferenceLine, OneRuleForTheReaderAndTheEditors) {
  using K = PreferenceLine::Kind;
  // Name and value stay empty for Other. A header without its closing bracket takes the rest of
  // the line as its name.
  const struct {
    const char* line;
    K kind;
    const char* name;
    const char* value;
  } cases[] = {
      {"  [ToolbarNew]", K::Header, "ToolbarNew", ""},
      {"[Tools]trailing", K::Header, "Tools", ""},
      {"[unclosed", K::Header, "unclosed", ""},
      {"\tIcon_3 =  Tool:Git - Push \t", K::Key, "Icon_3", "Tool:Git - Push"},
      {"Empty=", K::Key, "Empty", ""},
      {"; Icon_1 = x", K::Other, "", ""},
      {" = no name", K::Other, "", ""},
      {"no equals sign", K::Other, "", ""},
      {"   ", K::Other, "", ""},
  };
  for (const auto& c : cases) {
    const PreferenceLine line = ClassifyPreferenceLine(c.line);
    EXPECT_EQ(line.kind, c.kind) << c.line;
    EXPECT_EQ(line.name, c.name) << c.line;
    EXPECT_EQ(line.value, c.value) << c.line;
  }
}

TEST(FindPreference, TheFirstGroupAndKeyOfTheNameWithoutRegardToCase) {
  const auto groups = ReadPreferenceGroups("[Git]\nRemote = a\nremote = b\n[git]\nbranch = c\n");
  const PreferenceGroup* git = FindPreferenceGroup(groups, "GIT");
  ASSERT_NE(git, nullptr);
  // Comparing addresses shows that the result points into groups, so it is valid only as long as
  // that vector lives unchanged.
  EXPECT_EQ(git, &groups[0]);
  ASSERT_NE(FindPreferenceKey(git->keys, "REMOTE"), nullptr);
  EXPECT_EQ(FindPreferenceKey(git->keys, "REMOTE")->value, "a");
  EXPECT_EQ(FindPreferenceKey(git->keys, "branch"), nullptr) << "only the first group of the name counts";
  EXPECT_EQ(FindPreferenceGroup(groups, "other"), nullptr);
}

TEST(PreferenceNumber, AsTheIdesReaderTakesIt) {
  // Reading stops at the first character that doesn't fit, so "7 items" gives 7 and "x1" gives 0.
  // A number too long for long long is capped instead of overflowing.
  const struct {
    const char* value;
    long long number;
  } cases[] = {{"12", 12}, {"+3", 3}, {"-4", -4}, {"7 items", 7}, {"x1", 0}, {"", 0}, {"99999999999999999999", 9999999999999}};
  for (const auto& c : cases) EXPECT_EQ(PreferenceNumber(c.value), c.number) << c.value;
}

TEST(HasUtf8Mark, OnlyTheThreeBytes) {
  EXPECT_TRUE(HasUtf8Mark("\xEF\xBB\xBFx"));
  EXPECT_FALSE(HasUtf8Mark("\xEF\xBB"));
  EXPECT_FALSE(HasUtf8Mark("[git]"));
}

TEST(PreferenceLines, RunsOfLineEndsOnlySeparate) {
  using V = std::vector<std::string_view>;
  // Blank lines vanish, so a position in the result is not a line number in the file.
  EXPECT_EQ(PreferenceLines("a\r\n\r\nb\rc\n"), (V{"a", "b", "c"}));
  EXPECT_EQ(PreferenceLines("\n\n"), V{});
}

// The ANSI code page stands in as a marker, so that a row shows which reading was taken.
std::string MarkedAnsi(const std::string& bytes) { return "ANSI(" + bytes + ")"; }

TEST(DecodeTextBytes, AMarkTellsElseValidUtf8IsUtf8AndAnythingElseAnsi) {
  using std::string_literals::operator""s;
  // The s suffix keeps the NULs inside the UTF-16 rows. Literals are split after some escapes
  // because a following hex letter would join them: "\xFEC" is one escape, not two characters.
  struct Row {
    std::string bytes;
    TextEncoding encoding;
    std::string text;
  } rows[] = {
      {"\xEF\xBB\xBF[git]\r\n", TextEncoding::Utf8WithMark, "[git]\r\n"},
      {"\xEF\xBB\xBF\xE9", TextEncoding::Utf8WithMark, "\xE9"},  // the mark is believed
      {"C:\\Outils\\\xC3\x89" "diteur\\\xC3\xA9.exe", TextEncoding::Utf8, "C:\\Outils\\Éditeur\\é.exe"},
      {"[git]\r\nremote = origin", TextEncoding::Utf8, "[git]\r\nremote = origin"},
      {"", TextEncoding::Utf8, ""},
      {"\xF0\x9F\x98\x80", TextEncoding::Utf8, "😀"},
      {"Caf\xE9 \x80", TextEncoding::Ansi, "ANSI(Caf\xE9 \x80)"},
      {"\xC3\x28", TextEncoding::Ansi, "ANSI(\xC3\x28)"},             // a lead byte without its follower
      {"\xC0\xAF", TextEncoding::Ansi, "ANSI(\xC0\xAF)"},             // overlong "/"
      {"\xED\xA0\x80", TextEncoding::Ansi, "ANSI(\xED\xA0\x80)"},     // a surrogate
      {"\xF4\x90\x80\x80", TextEncoding::Ansi, "ANSI(\xF4\x90\x80\x80)"},  // beyond U+10FFFF
      {"\xE2\x82", TextEncoding::Ansi, "ANSI(\xE2\x82)"},             // cut short
      {"\xFF\xFE" "C\0\xE9\0\r\0\n\0" "=\xD8\x00\xDE"s, TextEncoding::Utf16LittleEndian, "Cé\r\n😀"},
      {"\xFE\xFF\0C\0\xE9\x20\xAC"s, TextEncoding::Utf16BigEndian, "Cé€"},
      {"\xFF\xFE\x00\xD8" "a\0" "b"s, TextEncoding::Utf16LittleEndian, "\xEF\xBF\xBD" "a\xEF\xBF\xBD"},
  };
  // In the first UTF-16 row the bytes 3D D8 00 DE are the pair D83D DE00, which makes U+1F600. In
  // the last row a lone surrogate and an odd final byte each become U+FFFD.
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.bytes));
    EXPECT_EQ(DetectTextEncoding(row.bytes), row.encoding);
    EXPECT_EQ(DecodeTextBytes(row.bytes, MarkedAnsi), row.text);
  }
}

TEST(EncodeText, WritesBackTheBytesThatWereRead) {
  using std::string_literals::operator""s;
  const std::optional<std::string> none;
  // An encoder that knows only "é", so that both success and failure can be tested.
  const AnsiEncoder ansi = [](const std::string& t) { return t == "é" ? std::optional<std::string>("\xE9") : std::nullopt; };
  // No ANSI bytes here: MarkedAnsi wraps its text in a marker, which could not come back as the
  // same bytes.
  for (const std::string& bytes : {"\xEF\xBB\xBF[git]\r\n"s, "C:\\\xC3\x89\xF0\x9F\x98\x80"s,
                                   "\xFF\xFE" "C\0\xE9\0\r\0\n\0" "=\xD8\x00\xDE"s, "\xFE\xFF\0C\0\xE9\x20\xAC"s}) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    // Decoding drops the mark, so EncodeText has to restore it from the encoding alone.
    EXPECT_EQ(EncodeText(DecodeTextBytes(bytes, MarkedAnsi), DetectTextEncoding(bytes), ansi), bytes);
  }
  EXPECT_EQ(EncodeText("é", TextEncoding::Ansi, ansi), "\xE9");
  // A character the code page lacks gives no result at all, rather than a text with a substitute
  // in it.
  EXPECT_EQ(EncodeText("€", TextEncoding::Ansi, ansi), none);
}

}  // namespace
}  // namespace ferrovane
