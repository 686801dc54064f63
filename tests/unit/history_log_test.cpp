/*
 * Checks the argument strings built for git's log and diff-tree runs, and the parsers that read
 * what those runs print. Argument strings go through SplitArguments first, so what is compared is
 * the list git would get, not its quoting. The parsing tests write NUL-terminated output by hand,
 * cut it with Split and pass the fields on to the record, details and file parsers. Those fields
 * are views into the text, which therefore has to outlive them.
 */
#include "git/history_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/argument_splitting.h"

namespace ferrovane {
namespace {

using Args = std::vector<std::string>;
using Fields = std::vector<std::string_view>;

// Forty hex letters, the length of a full SHA-1 id, so these pass for real ids.
const std::string kA(40, 'a');
const std::string kB(40, 'b');
const std::string kC(40, 'c');

// The fields of a NUL-terminated text, as a view's reader cuts them.
Fields Split(std::string_view text) {
  // Two NULs in a row give an empty field, and text after the last NUL is dropped: "a\0\0b" gives
  // "a" and "".
  Fields fields;
  size_t start = 0;
  for (size_t nul; (nul = text.find('\0', start)) != std::string_view::npos; start = nul + 1)
    fields.push_back(text.substr(start, nul - start));
  return fields;
}

TEST(HistoryLog, EveryRunTakesIdsAfterTheEndOfOptionsAndPathsAsOneArgumentEach) {
  EXPECT_EQ(SplitArguments(HistoryLogArgs()),
            (Args{"log", "-z", "--format=%H%x00%P%x00%an%x00%at%x00%s", "--no-show-signature", "--no-color",
                  "--no-notes", "--encoding=UTF-8", "--"}));
  // A limit adds "-n 100" directly after "log" and leaves the rest as it was.
  EXPECT_EQ(SplitArguments(HistoryLogArgs(100)),
            (Args{"log", "-n", "100", "-z", "--format=%H%x00%P%x00%an%x00%at%x00%s", "--no-show-signature",
                  "--no-color", "--no-notes", "--encoding=UTF-8", "--"}));
  EXPECT_EQ(SplitArguments(CommitDetailsArgs(kA)),
            (Args{"log", "-1", "-z", "--format=%H%x00%P%x00%an%x00%ae%x00%cn%x00%ce%x00%B", "--no-show-signature",
                  "--no-color", "--no-notes", "--encoding=UTF-8", "--end-of-options", kA, "--"}));
  const Args diffTree{"diff-tree", "-r", "-z", "-M", "--no-commit-id", "--no-ext-diff", "--no-textconv", "--name-status"};
  // Without a parent the commit is compared with nothing, through --root. With one, the parent's
  // id comes first, so the changes read from parent to commit.
  Args root = diffTree, merge = diffTree;
  root.insert(root.end(), {"--root", "--end-of-options", kA, "--"});
  merge.insert(merge.end(), {"--end-of-options", kB, kA, "--"});
  EXPECT_EQ(SplitArguments(CommitFilesArgs(kA, "")), root);
  EXPECT_EQ(SplitArguments(CommitFilesArgs(kA, kB)), merge);
  // A renamed file passes both its paths, the new one first. In the next check the empty old path
  // adds no argument, and the path starting with a dash stays behind "--", where git can't take it
  // for an option.
  EXPECT_EQ(SplitArguments(CommitFileDiffArgs(kA, kB, "new name.txt", "[ab].txt")),
            (Args{"diff-tree", "-r", "-M", "-p", "--full-index", "--no-commit-id", "--no-ext-diff", "--no-textconv",
                  "--end-of-options", kB, kA, "--", "new name.txt", "[ab].txt"}));
  EXPECT_EQ(SplitArguments(CommitFileDiffArgs(kA, "", "-x \"q\".txt", "")),
            (Args{"diff-tree", "-r", "-M", "-p", "--full-index", "--no-commit-id", "--no-ext-diff", "--no-textconv",
                  "--root", "--end-of-options", kA, "--", "-x \"q\".txt"}));
}

TEST(HistoryLog, OnlyAnIdAsGitListsItIsAnId) {
  EXPECT_TRUE(IsCommitId(kA));
  EXPECT_TRUE(IsCommitId(std::string(64, '0')));
  // Near misses: lengths 39 and 41, capitals, a "g". "--all" plus 35 letters is exactly 40 long,
  // so only its characters rule it out.
  for (const std::string& text : {std::string(), std::string(39, 'a'), std::string(40, 'A'), "--all" + std::string(35, 'a'),
                                 std::string(39, 'a') + "g", std::string(41, 'a'), std::string("HEAD")})
    EXPECT_FALSE(IsCommitId(text)) << text;
}

TEST(HistoryLog, RecordsKeepTheirFieldsWhateverTheSubjectHolds) {
  // Two records of five fields: id, parents, author, time, subject. The NULs are added as single
  // characters because a literal would end at the first one. The second record has no parents and
  // no subject, and both empty fields must still count or later fields would shift.
  const std::string text = kA + '\0' + kB + ' ' + kC + '\0' + "Zoé Ærø" + '\0' + "1700000000" + '\0' +
                           "Merge a tab\tand \"quotes\"" + '\0' + kB + '\0' + '\0' + "x" + '\0' + "12" + '\0' + '\0';
  const Fields fields = Split(text);
  ASSERT_EQ(LogRecordCount(fields.size()), 2u);
  // Records are read through an index function rather than a container; record 1 starts at field
  // 5.
  const auto field = [&](size_t i) { return fields[i]; };
  const LogRecord merge = LogRecordAt(field, 0);
  EXPECT_EQ(merge.id, kA);
  EXPECT_EQ(merge.author, "Zoé Ærø");
  EXPECT_EQ(SecondsSince1970(merge.time), 1700000000);
  EXPECT_EQ(merge.subject, "Merge a tab\tand \"quotes\"");
  EXPECT_TRUE(IsMerge(merge.parents));
  EXPECT_EQ(ShortId(merge.id), "aaaaaaaa");
  EXPECT_EQ(ParentIds(merge.parents), (Fields{kB, kC}));
  const LogRecord first = LogRecordAt(field, 1);
  EXPECT_EQ(first.subject, "");
  EXPECT_TRUE(ParentIds(first.parents).empty());
  EXPECT_FALSE(IsMerge(first.parents));
  // One wrong character makes the whole time 0, not 12.
  EXPECT_EQ(SecondsSince1970("12x"), 0);
  EXPECT_EQ(LogRecordCount(7), 1u);  // a record still coming is not counted
}

TEST(HistoryLog, TheFilterComparesLettersWithoutRegardToCase) {
  // Stands in for the conversion of text that isn't UTF-8, reading each byte as Latin-1: 0xE9
  // becomes 0xC3 0xA9.
  const auto asUtf8 = [](std::string_view latin1) {
    std::string out;
    for (const char c : latin1) {
      // Where char is signed, 0xE9 would be negative, pass the test below and be copied
      // unconverted.
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x80) {
        out += c;
      } else {
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    return out;
  };
  // The two digits follow forty letters, so typing "a12" matches only if the whole id is searched,
  // not just its short form.
  const std::string id = kA + "12";
  const LogRecord record{id, "", "ÉLODIE Œuvre", "1", "Corrige la fenêtre"};
  const LogRecord latin1{kB, "", "R\xe9my", "1", "\xc9t\xe9"};
  struct Case {
    const char* typed;
    bool kept, latinKept;
  } cases[] = {
      {"", true, true},          {"fenÊtre", true, false}, {"élodie", true, false}, {"œUVRE", true, false},
      {"AAAA", true, false},     {"a12", true, false},     {"rémy", false, true},   {"ÉTÉ", false, true},
      {"absent", false, false},  {"corrige la", true, false}, {"bBbB", false, true},
  };
  for (const Case& c : cases) {
    const LogFilter filter(c.typed);
    EXPECT_EQ(filter.Keeps(record, asUtf8), c.kept) << c.typed;
    EXPECT_EQ(filter.Keeps(latin1, asUtf8), c.latinKept) << c.typed;
  }
  // Ÿ and ÿ are not a fixed distance apart, unlike É and é, and bytes that are not UTF-8 stay as
  // they are.
  EXPECT_EQ(FoldCase("ÀÉÎÕÜÇŸ ΑΩ ЖЁ \xff\xc3"), "àéîõüçÿ αω жё \xff\xc3");
  // × lies among the accented capitals but has no small form; adding 32 as for its neighbours
  // would turn it into ÷.
  EXPECT_EQ(FoldCase("×"), "×");
}

TEST(HistoryLog, TheDetailsSayWhoWroteAndWhoCommittedWhenTheyDiffer) {
  // Seven fields: id, parents, author and mail, committer and mail, message. The messages in this
  // test end with two, no and one line ends, and each time a single blank line precedes the
  // author.
  const std::string same = kA + '\0' + kB + '\0' + "Zoé" + '\0' + "z@x" + '\0' + "Zoé" + '\0' + "z@x" + '\0' +
                           "Sujet\n\nCorps\nsur deux lignes\n\n" + '\0';
  CommitDetails details = CommitDetailsFrom(Split(same));
  EXPECT_EQ(details.id, kA);
  EXPECT_EQ(details.parents, (std::vector<std::string>{kB}));
  EXPECT_EQ(details.text, "Sujet\n\nCorps\nsur deux lignes\n\nAuteur : Zoé <z@x>\nCommit : " + kA + "\nParents : " + kB +
                              "\n");
  const std::string other = kA + '\0' + kB + ' ' + kC + '\0' + "Zoé" + '\0' + "z@x" + '\0' + "Léo" + '\0' +
                            "l@x" + '\0' + "Fusion" + '\0';
  EXPECT_EQ(CommitDetailsFrom(Split(other)).text, "Fusion\n\nAuteur : Zoé <z@x>\nValidé par : Léo <l@x>\nCommit : " + kA +
                                                      "\nParents : " + kB + " " + kC + "\n");
  const std::string root = kA + '\0' + '\0' + "Z" + '\0' + "z" + '\0' + "Z" + '\0' + "z" + '\0' + "Début\n" + '\0';
  EXPECT_EQ(CommitDetailsFrom(Split(root)).text, "Début\n\nAuteur : Z <z>\nCommit : " + kA + "\nParents : aucun\n");
  // Too few fields give details with an empty id, which is how a caller can tell.
  EXPECT_TRUE(CommitDetailsFrom(Fields{kA}).id.empty());
}

TEST(HistoryLog, EachFileSaysInWordsWhatHappenedToIt) {
  // The length 98 is needed because the text holds NULs; without it the string would be just "A".
  // R and C carry a score and are followed by two paths, the other letters by one. Taking one path
  // after R087 would shift every entry behind it.
  const std::string text = std::string("A\0new file.txt\0M\0src/main.pb\0D\0gone.txt\0R087\0old name.txt\0new "
                                       "name.txt\0T\0link\0C100\0a.txt\0copy.txt\0",
                                       98);
  const std::vector<CommitFile> files = CommitFilesFrom(Split(text));
  std::vector<std::string> lines;
  for (const CommitFile& file : files) lines.push_back(CommitFileLine(file));
  EXPECT_EQ(lines, (std::vector<std::string>{"ajouté : new file.txt", "modifié : src/main.pb", "supprimé : gone.txt",
                                             "renommé de old name.txt : new name.txt", "modifié : link",
                                             "ajouté : copy.txt"}));
  ASSERT_EQ(files.size(), 6u);
  EXPECT_EQ(files[3].oldPath, "old name.txt");
  EXPECT_EQ(files[3].path, "new name.txt");
  // A status whose path has not come is dropped.
  EXPECT_TRUE(CommitFilesFrom(Fields{"M"}).empty());
}

TEST(HistoryLog, AnEmptyRepositoryIsToldApart) {
  EXPECT_TRUE(IsNoCommitsYet("fatal: your current branch 'main' does not have any commits yet\n"));
  EXPECT_FALSE(IsNoCommitsYet("fatal: not a git repository (or any of the parent directories): .git\n"));
}

}  // namespace
}  // namespace ferrovane
