/*
 * Checks how the tools of our package get into the IDE's tools file. ReadTools turns text into
 * tools, each a list of keys in file order; MergeTools lays ours over the IDE's by name;
 * ToolsFileBytes writes the result; and PlanToolsImport joins these steps behind one outcome. The
 * writer puts the UTF-8 mark first and the reading side takes text without it, hence the substr(3)
 * between them. The last tests use the companion file from the source tree, so an edit to that
 * file can fail them too.
 */
#include "integration/tools_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/preference_text.h"
#include "tests/support/companion_tools.h"

namespace ferrovane {

// Defined with the reader's tests (preference_text_test.cpp).
void PrintTo(const PreferenceKey& k, std::ostream* os);

namespace {

// Changes A to Z and no other byte, so the bytes of an accented letter pass through and "É" stays
// different from "é". The merge test below relies on that.
std::string AsciiFold(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The default command is a full path, which MergeTools leaves alone, so tests about names need not
// care about the folder.
Tool Named(const std::string& name, const std::string& command = "C:\\x.exe") {
  return Tool{{{"Command", command}, {"MenuItemName", name}}};
}

// A tool without a name gives an empty entry rather than none, so positions here match those in
// `tools`.
std::vector<std::string> Names(const std::vector<Tool>& tools) {
  std::vector<std::string> names;
  for (const Tool& t : tools) names.push_back(ToolValue(t, "MenuItemName"));
  return names;
}

// The group's number sets the order, not its place in the file, and the numbers looked for run
// from 0 to ToolCount - 1. The last count is more than 64 bits can hold and must still find
// Tool_5, so an overflowing count may not be read as no tools.
TEST(ReadTools, ToolCountGroupsInOrderOfTheirNumber) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"[ToolsInfo]\nToolCount = 2\n[Tool_1]\nMenuItemName = b\n[Tool_0]\nMenuItemName = a\n", {"a", "b"}},
      // Names of groups and keys without regard to case.
      {"[toolsinfo]\ntoolcount=1\n[TOOL_0]\nmenuitemname = a\n", {"a"}},
      // A missing group is skipped; groups beyond the count do not count.
      {"[ToolsInfo]\nToolCount = 3\n[Tool_0]\nMenuItemName = a\n[Tool_2]\nMenuItemName = c\n"
       "[Tool_3]\nMenuItemName = d\n",
       {"a", "c"}},
      // The first of two groups of one name; only the IDE's own spelling of a number.
      {"[ToolsInfo]\nToolCount = 2\n[Tool_0]\nMenuItemName = a\n[Tool_0]\nMenuItemName = again\n"
       "[Tool_01]\nMenuItemName = x\n[Tool_+1]\nMenuItemName = y\n[Tool_1 ]\nMenuItemName = z\n",
       {"a"}},
      // The count as the IDE reads a number: leading digits; none, or below one, is no tool.
      {"[ToolsInfo]\nToolCount = 2 tools\n[Tool_0]\nMenuItemName = a\n[Tool_1]\nMenuItemName = b\n", {"a", "b"}},
      {"[ToolsInfo]\nToolCount = -1\n[Tool_0]\nMenuItemName = a\n", {}},
      {"[ToolsInfo]\nToolCount = two\n[Tool_0]\nMenuItemName = a\n", {}},
      {"[ToolsInfo]\n[Tool_0]\nMenuItemName = a\n", {}},
      {"[Tool_0]\nMenuItemName = a\n", {}},
      {"", {}},
      {"[ToolsInfo]\nToolCount = 99999999999999999999\n[Tool_5]\nMenuItemName = f\n", {"f"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Names(ReadTools(c.text)), c.names) << c.text;
  }
}

// Keys the import has no use for are kept, and so are repeated ones, because the IDE's file is
// written again from these lists and a key dropped here would be lost to the user. Quotes are part
// of the value.
TEST(ReadTools, KeepsEveryKeyOfAToolInOrder) {
  const auto tools = ReadTools("[ToolsInfo]\nToolCount = 1\n[Tool_0]\nZeta = 1\nCommand = C:\\a b\\x.exe\n"
                               "MenuItemName = Mon outil é\nzeta = 2\nArguments = \"%FILE\"\n");
  // Stops the test here if nothing was read, as tools[0] below would then be out of bounds.
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0].keys, (std::vector<PreferenceKey>{{"Zeta", "1"},
                                                       {"Command", "C:\\a b\\x.exe"},
                                                       {"MenuItemName", "Mon outil é"},
                                                       {"zeta", "2"},
                                                       {"Arguments", "\"%FILE\""}}));
  // Both "Zeta" and "zeta" match; the first one wins.
  EXPECT_EQ(ToolValue(tools[0], "ZETA"), "1");
  // A missing key reads like an empty one, so ToolValue cannot tell them apart; the key list can.
  EXPECT_EQ(ToolValue(tools[0], "Shortcut"), "");
}

// Bare means without a separator of either kind. An empty command stays empty: with the folder put
// before it, it would name the folder itself.
TEST(MergeTools, ABareCommandLivesInTheFolderOfTheFileItCameFrom) {
  const struct {
    const char* command;
    const char* merged;
  } cases[] = {
      {"Ferrovane.exe", "D:\\Mes outils é\\Ferrovane.exe"},
      {"sub\\x.exe", "sub\\x.exe"},
      {"sub/x.exe", "sub/x.exe"},
      {"C:\\Tools\\x.exe", "C:\\Tools\\x.exe"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // The folder is passed with its last backslash, and the command is joined straight onto it.
    const auto merged = MergeTools({}, {Named("t", c.command)}, "D:\\Mes outils é\\", AsciiFold);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(ToolValue(merged[0], "Command"), c.merged) << c.command;
  }
  // Only Command is a path; the key may be spelt in any case.
  const auto merged =
      MergeTools({}, {Tool{{{"command", "x.exe"}, {"WorkingDir", "w"}, {"MenuItemName", "t"}}}}, "D:\\", AsciiFold);
  // The key keeps its own spelling and place; just the value changes.
  EXPECT_EQ(merged[0].keys,
            (std::vector<PreferenceKey>{{"command", "D:\\x.exe"}, {"WorkingDir", "w"}, {"MenuItemName", "t"}}));
}

// A replacement takes over the old tool's position but brings its own spelling and keys, so index
// 1 now reads "git - POUSSER" with the new command. Names are not trimmed: "mine " differs from
// "Mine" by its last blank and is appended.
TEST(MergeTools, ReplacesInPlaceBySameNameElseAppends) {
  const std::vector<Tool> ide{Named("Mine"), Named("Git - Pousser", "C:\\old.exe"), Named("Other")};
  const auto merged =
      MergeTools(ide, {Named("git - POUSSER", "C:\\new.exe"), Named("New one"), Named("mine ")}, "D:\\", AsciiFold);
  EXPECT_EQ(Names(merged), (std::vector<std::string>{"Mine", "git - POUSSER", "Other", "New one", "mine "}));
  EXPECT_EQ(ToolValue(merged[1], "Command"), "C:\\new.exe");
  // The comparison is the caller's: here one that also folds "É".
  const NameFold accents = [](const std::string& s) {
    std::string out = AsciiFold(s);
    // In UTF-8, C3 89 is "É" and C3 A9 is "é". Each pass turns one of the first into the second,
    // so the search runs out and the loop ends.
    for (size_t at; (at = out.find("\xC3\x89")) != std::string::npos;) out.replace(at, 2, "\xC3\xA9");
    return out;
  };
  EXPECT_EQ(Names(MergeTools({Named("Éditer")}, {Named("éditer")}, "D:\\", accents)),
            std::vector<std::string>{"éditer"});
  // The same two names with the ASCII folding count as different, so both tools are kept.
  EXPECT_EQ(Names(MergeTools({Named("Éditer")}, {Named("éditer")}, "D:\\", AsciiFold)),
            (std::vector<std::string>{"Éditer", "éditer"}));
}

// Two ";" lines stand before each tool group, and groups are numbered from 0 in the order given. A
// tool gets just the keys it has, and an empty value still leaves the blank after "=".
TEST(ToolsFileBytes, TheIdesOwnForm) {
  EXPECT_EQ(ToolsFileBytes({}),
            "\xEF\xBB\xBF; PureBasic IDE ToolsMenu Configuration\r\n;\r\n[ToolsInfo]\r\nToolCount = 0\r\n");
  EXPECT_EQ(ToolsFileBytes({Tool{{{"Command", "C:\\a.exe"}, {"WorkingDir", ""}}}, Tool{{{"x", "é"}}}}),
            "\xEF\xBB\xBF; PureBasic IDE ToolsMenu Configuration\r\n;\r\n[ToolsInfo]\r\nToolCount = 2\r\n"
            ";\r\n;\r\n[Tool_0]\r\nCommand = C:\\a.exe\r\nWorkingDir = \r\n"
            ";\r\n;\r\n[Tool_1]\r\nx = é\r\n");
}

// Names are the prefix and a number from 0, so two lists with the same prefix share their first
// names and a merge replaces those.
std::vector<Tool> Many(size_t n, const std::string& prefix) {
  std::vector<Tool> tools;
  for (size_t i = 0; i < n; ++i) tools.push_back(Named(prefix + std::to_string(i)));
  return tools;
}

// NoTools is about our file; the IDE's may be empty. The limit applies to the merged list, not to
// the sum of both files.
TEST(PlanToolsImport, RefusesAnEmptyFileAndMoreThanAHundredTools) {
  using Outcome = ToolsImportPlan::Outcome;
  const std::string ours = ToolsFileBytes(Many(2, "ours ")).substr(3);
  EXPECT_EQ(PlanToolsImport("", "", "D:\\t.prefs", AsciiFold).outcome, Outcome::NoTools);
  EXPECT_EQ(PlanToolsImport("", "[ToolsInfo]\nToolCount = 0\n", "D:\\t.prefs", AsciiFold).outcome, Outcome::NoTools);
  // 98 + 2 = 100 is still allowed, and with 99 below it would be 101.
  EXPECT_EQ(PlanToolsImport(ToolsFileBytes(Many(98, "ide ")).substr(3), ours, "D:\\t.prefs", AsciiFold).outcome,
            Outcome::Ready);
  EXPECT_EQ(PlanToolsImport(ToolsFileBytes(Many(99, "ide ")).substr(3), ours, "D:\\t.prefs", AsciiFold).outcome,
            Outcome::TooManyTools);
  // Replaced tools do not add up.
  EXPECT_EQ(PlanToolsImport(ToolsFileBytes(Many(100, "ours ")).substr(3), ours, "D:\\t.prefs", AsciiFold).outcome,
            Outcome::Ready);
}

// The reader finds no tools without a [ToolsInfo] group, even when a [Tool_0] is there. Merging
// such a text as if it were empty would write a file without the tools it holds, so it is refused;
// a text of blanks and line ends has nothing to lose and is taken.
TEST(PlanToolsImport, AFileWithTextButNoToolsInfoGroupIsUnreadable) {
  using Outcome = ToolsImportPlan::Outcome;
  const std::string ours = ToolsFileBytes(Many(1, "ours ")).substr(3);
  struct Row {
    const char* text;
    bool unreadable;
  } rows[] = {
      {"", false},
      {" \r\n\t\n", false},
      {"[toolsINFO]\n", false},
      {"  [ToolsInfo] old\nToolCount = 0\n", false},
      {"; only a comment\n", true},
      {"tools", true},
      {"[Tool_0]\nCommand = x.exe\n", true},
      {"[ToolsInfos]\n", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsUnreadableToolsText(row.text), row.unreadable);
    EXPECT_EQ(PlanToolsImport(row.text, ours, "D:\\t.prefs", AsciiFold).outcome,
              row.unreadable ? Outcome::IdeUnreadable : Outcome::Ready);
    if (row.unreadable) {
      // The same text on our side has an outcome of its own, so the two files can be told apart in
      // what the user is shown.
      EXPECT_EQ(PlanToolsImport("", row.text, "D:\\t.prefs", AsciiFold).outcome, Outcome::OursUnreadable);
    }
  }
}

// The bare x.exe becomes D:\kit\x.exe, from the folder of the path passed in. On the second run
// "Ours" is found by name and replaced by an equal tool, so the count stays at 2. The IDE's
// unknown key "Odd" comes through both runs.
TEST(PlanToolsImport, ASecondImportGivesTheSameFile) {
  const std::string ide =
      "[ToolsInfo]\nToolCount = 1\n[Tool_0]\nCommand = C:\\mine.exe\nMenuItemName = Mine\nOdd = 1\n";
  const std::string ours = "[ToolsInfo]\nToolCount = 1\n[Tool_0]\nCommand = x.exe\nMenuItemName = Ours\n";
  const auto once = PlanToolsImport(ide, ours, "D:\\kit\\t.prefs", AsciiFold);
  ASSERT_EQ(once.outcome, ToolsImportPlan::Outcome::Ready);
  EXPECT_EQ(once.bytes, "\xEF\xBB\xBF; PureBasic IDE ToolsMenu Configuration\r\n;\r\n[ToolsInfo]\r\nToolCount = 2\r\n"
                        ";\r\n;\r\n[Tool_0]\r\nCommand = C:\\mine.exe\r\nMenuItemName = Mine\r\nOdd = 1\r\n"
                        ";\r\n;\r\n[Tool_1]\r\nCommand = D:\\kit\\x.exe\r\nMenuItemName = Ours\r\n");
  EXPECT_EQ(PlanToolsImport(once.bytes.substr(3), ours, "D:\\kit\\t.prefs", AsciiFold).bytes, once.bytes);
}

// Binary mode keeps the CRLF line ends, which the byte comparison below needs. A file that cannot
// be opened gives an empty text.
std::string CompanionBytes() {
  std::ifstream in(FERROVANE_SOURCE_DIR "/res/Fenwold.prefs", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CompanionToolsFile, NineToolsInTheIdesOwnForm) {
  const std::string bytes = CompanionBytes();
  // Must hold before the cut below: without a mark, substr(3) would take away text, and on fewer
  // than three bytes it throws.
  ASSERT_TRUE(HasUtf8Mark(bytes));
  const std::vector<Tool> tools = ReadTools(std::string_view(bytes).substr(3));
  // Reading and writing back gives the same bytes, so the file holds nothing that the reader would
  // drop, such as a comment of its own.
  EXPECT_EQ(ToolsFileBytes(tools), bytes) << "written as the IDE writes it";

  const auto& expected = testing::kCompanionTools;
  // The loop uses one index for both lists, so their sizes have to agree first.
  ASSERT_EQ(tools.size(), std::size(expected));
  for (size_t i = 0; i < tools.size(); ++i) {
    // The whole list is compared, so the order of the keys counts too. The command is a bare name,
    // which lets the import put the folder of the installed package before it.
    EXPECT_EQ(tools[i].keys, (std::vector<PreferenceKey>{{"Command", "Ferrovane.exe"},
                                                          {"Arguments", expected[i].arguments},
                                                          {"WorkingDir", ""},
                                                          {"MenuItemName", expected[i].name},
                                                          {"Shortcut", "0"},
                                                          {"ConfigLine", ""},
                                                          {"Trigger", "0"},
                                                          {"Flags", "0"},
                                                          {"ReloadSource", "0"},
                                                          {"HideEditor", "0"},
                                                          {"HideFromMenu", "0"},
                                                          {"SourceSpecific", "0"},
                                                          {"Deactivate", "0"}}))
        << expected[i].name;
  }
}

// An installation over an older one: the IDE's tools file holds the tools as an older package
// installed them (its two commit tools without --ask-message), and one of the user's between
// them. The new package's tools take their places; the user's tool and the order stay.
TEST(CompanionToolsFile, AnOlderInstallationsCommitToolsAreUpdatedInPlace) {
  // The older tools carry full commands, as an earlier import would have written them.
  auto tool = [](const std::string& name, const std::string& arguments) {
    return Tool{{{"Command", "C:\\Outils\\Ferrovane\\Ferrovane.exe"}, {"Arguments", arguments},
                 {"MenuItemName", name}}};
  };
  const std::vector<Tool> older = {
      tool("Ferrovane", "--project \"%FILE\""),
      tool("Git - Valider tout", "--commit \"\" --project \"%FILE\""),
      Tool{{{"Command", "C:\\Mine.exe"}, {"Arguments", "%WORD"}, {"MenuItemName", "Mine"}}},
      tool("Git - Valider et pousser", "--commit \"\" --push --project \"%FILE\""),
      tool("Git - Pousser", "--push --project \"%FILE\""),
      tool("Git - Tirer", "--pull --project \"%FILE\""),
      tool("Git - Init", "--init --project \"%FILE\""),
  };
  // The last path supplies the folder for the bare Ferrovane.exe, so the updated tools end up with
  // the same command as the older ones.
  const auto plan = PlanToolsImport(ToolsFileBytes(older).substr(3), CompanionBytes(),
                                    "C:\\Outils\\Ferrovane\\Fenwold.prefs", AsciiFold);
  ASSERT_EQ(plan.outcome, ToolsImportPlan::Outcome::Ready);
  const std::vector<Tool> merged = ReadTools(std::string_view(plan.bytes).substr(3));
  // The tools the older one did not have come after every tool there.
  EXPECT_EQ(Names(merged), (std::vector<std::string>{"Ferrovane", "Git - Valider tout", "Mine",
                                                     "Git - Valider et pousser", "Git - Pousser", "Git - Tirer",
                                                     "Git - Init", "Git - Différences", "Git - Historique",
                                                     "Git - Branches"}));
  // 7 tools were there and 3 are new, which makes 10; the checks below index into the list and
  // need this to hold.
  ASSERT_EQ(merged.size(), 10u);
  EXPECT_EQ(ToolValue(merged[1], "Arguments"), "--commit \"\" --ask-message --project \"%FILE\"");
  // Index 3, not 2, because the user's own tool still stands between the two commit tools.
  EXPECT_EQ(ToolValue(merged[3], "Arguments"), "--commit \"\" --ask-message --push --project \"%FILE\"");
  EXPECT_EQ(ToolValue(merged[1], "Command"), "C:\\Outils\\Ferrovane\\Ferrovane.exe");
  // The user's tool shares no name with ours, so its keys must come back exactly as they went in.
  EXPECT_EQ(merged[2].keys, older[2].keys);
}

}  // namespace
}  // namespace ferrovane
