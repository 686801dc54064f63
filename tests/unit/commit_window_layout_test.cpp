/*
 * Pins the layout tables, sizes and French texts of the commit window without opening a window.
 * The layout tests ask for a layout with or without the push line and for a given size, then
 * compare its control specs as plain rows or scale them to pixels to look for overlaps. The rule
 * tests call the functions that turn git's status and the user's choices into texts, enabled
 * states and the first focus. The tests share no state, only the small helpers that come before
 * them.
 */
#include "ui/commit_window_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ferrovane {
namespace {

struct Rect {
  int left, top, right, bottom;
};

// Position and size are scaled one by one and then added, so at 144 DPI the rounding of an odd
// value reaches the right and bottom edges that are checked.
Rect Scaled(const ControlSpec& c, int dpi) {
  const int left = ScaleForDpi(c.x, dpi), top = ScaleForDpi(c.y, dpi);
  return {left, top, left + ScaleForDpi(c.width, dpi), top + ScaleForDpi(c.height, dpi)};
}

// Edges are half open: a box that ends at 100 and one that starts at 100 only touch, since 100 <
// 100 is false, and don't count as overlapping.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A control without its name, which the tests use only to label failures; renaming a control in
// the layout therefore leaves the tables valid.
struct Row {
  int number;
  ControlKind kind;
  int x, y, width, height;
  std::string text;
};

// Keeps the order of the layout's controls, so comparing two row lists checks the creation order
// as well as the values.
std::vector<Row> Rows(const CommitWindowLayout& layout) {
  std::vector<Row> rows;
  for (const ControlSpec& c : layout.controls) rows.push_back({c.number, c.kind, c.x, c.y, c.width, c.height, c.text});
  return rows;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row;
// without it a failed table would print as raw bytes.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.number << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height << ") \"" << r.text << "\"";
}
// Compares the kind too, which PrintTo leaves out: two rows that look alike in a failure message
// differ in kind.
bool operator==(const Row& a, const Row& b) {
  return a.number == b.number && a.kind == b.kind && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height && a.text == b.text;
}

// The window at its smallest, as the user is promised it, in creation order (so in tab order),
// 96-DPI units; the diff view's two controls come before the message's label, in their area.
TEST(CommitWindowLayout, TheTableAtTheSmallestSizeWithoutAndWithThePush) {
  using K = ControlKind;
  const std::vector<Row> head = {
      {CommitRepoLabel, K::Label, 12, 12, 70, 20, "Dépôt :"},
      {CommitRepoText, K::CutLabel, 86, 12, 462, 20, ""},
  };
  // Builds what lies below the repository line, moved down by d. The push line takes 26 units, 20
  // for itself and 6 of gap, so the changes label goes from 38 to 64 and the window's height from
  // 366 to 392.
  auto rest = [](int d, bool push) {
    std::vector<Row> rows = {
        {CommitChangesLabel, K::Label, 12, 38 + d, 460, 20, "Changements à valider :"},
        {CommitAllCheck, K::CheckBox, 478, 38 + d, 70, 20, "Tout"},
        {CommitChangesList, K::CheckList, 12, 60 + d, 536, 70, ""},
        {CommitChoiceLine, K::Label, 12, 134 + d, 536, 20, ""},
        {CommitMessageLabel, K::Label, 12, 254 + d, 70, 20, "Message :"},
        {CommitMessageField, K::MessageArea, 86, 252 + d, 462, 64, ""},
    };
    // Goes in before OK because the order of creation is the tab order.
    if (push) rows.push_back({CommitPushAnyway, K::Button, 12, 328 + d, 150, 26, "Pousser quand même"});
    // The buttons are laid out from the right: 458 + 90 = 548, which is 560 less the margin of 12,
    // and OK ends at 452, 6 units before Annuler.
    rows.push_back({CommitAccept, K::DefaultButton, 362, 328 + d, 90, 26, "OK"});
    rows.push_back({CommitRefuse, K::Button, 458, 328 + d, 90, 26, "Annuler"});
    return rows;
  };
  std::vector<Row> alone = head;
  for (const Row& r : rest(0, false)) alone.push_back(r);
  std::vector<Row> withPush = head;
  withPush.push_back({CommitPushLine, K::CutLabel, 12, 38, 536, 20, ""});
  for (const Row& r : rest(26, true)) withPush.push_back(r);

  const CommitWindowLayout a = CommitWindowLayoutFor(false, SmallestCommitWindow(false));
  EXPECT_EQ(Rows(a), alone);
  EXPECT_EQ(a.width, 560);
  EXPECT_EQ(a.height, 366);
  // An index into the controls, not a control number: six controls come first, so the diff view
  // takes its place just before the message's label. The push line makes it seven.
  EXPECT_EQ(a.diffViewAt, 6u);
  // The area fills the gap between the choice line, which ends at 154, and the message field,
  // which starts at 252: 160 + 84 = 244.
  EXPECT_EQ(a.diffArea.y, 160);
  EXPECT_EQ(a.diffArea.height, 84);
  const CommitWindowLayout b = CommitWindowLayoutFor(true, SmallestCommitWindow(true));
  EXPECT_EQ(Rows(b), withPush);
  EXPECT_EQ(b.width, 560);
  EXPECT_EQ(b.height, 392);
  EXPECT_EQ(b.diffViewAt, 7u);
  EXPECT_EQ(b.diffArea.y, 186);
  // Nothing smaller: a smaller size is the smallest.
  EXPECT_EQ(Rows(CommitWindowLayoutFor(false, {100, 50})), alone);
}

// The sizes the layout is checked at: the smallest, the opening one, a large one, a wide and low one.
std::vector<CommitWindowSize> Sizes(bool push) {
  // The last size grows in width alone and keeps the smallest height, so a layout that gets its
  // heights from the width would show up here.
  return {SmallestCommitWindow(push), OpeningCommitWindow(push), {1260, 980}, {1000, SmallestCommitWindow(push).height}};
}

// At 96 and 144 DPI every control and the diff view lie inside the inner area, with a margin,
// and none covers another. OK and Annuler carry the numbers of Enter and Esc.
TEST(CommitWindowLayout, FitsWithoutOverlapAt96And144DpiAtEverySize) {
  for (const bool push : {false, true}) {
    for (const CommitWindowSize size : Sizes(push)) {
      const CommitWindowLayout layout = CommitWindowLayoutFor(push, size);
      std::set<int> numbers;
      for (const ControlSpec& c : layout.controls) {
        // The insert reports false for a number already in the set, so two controls with one
        // number fail here.
        EXPECT_TRUE(numbers.insert(c.number).second) << c.name;
        EXPECT_TRUE(c.number == 1 || c.number == 2 || (c.number >= 310 && c.number <= 319)) << c.name;
      }
      std::vector<ControlSpec> boxes = layout.controls;
      const auto& d = layout.diffArea;
      // The diff view isn't among the layout's controls, so its area is added as one more box for
      // the geometry checks. It joins a copy, after the number checks, and leaves the layout as it
      // was.
      boxes.push_back({CommitDiffLines, "diff view", ControlKind::List, d.x, d.y, d.width, d.height, ""});
      for (const int dpi : {96, 144}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI, push " + std::to_string(push) + ", " + std::to_string(size.width) +
                     "x" + std::to_string(size.height));
        // The window is scaled from its 96-DPI size like the controls, so both sides of the
        // comparisons below are in pixels.
        const int width = ScaleForDpi(layout.width, dpi), height = ScaleForDpi(layout.height, dpi);
        const int margin = ScaleForDpi(12, dpi);
        for (size_t i = 0; i < boxes.size(); ++i) {
          const Rect r = Scaled(boxes[i], dpi);
          EXPECT_GE(r.left, margin) << boxes[i].name;
          EXPECT_GE(r.top, margin) << boxes[i].name;
          EXPECT_LE(r.right, width - margin) << boxes[i].name;
          EXPECT_LE(r.bottom, height - margin) << boxes[i].name;
          // Starting at i + 1 tests each pair once, which is enough because Overlap gives the same
          // answer both ways round.
          for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(r, Scaled(boxes[j], dpi))) << boxes[i].name << " and " << boxes[j].name;
        }
      }
    }
  }
}

// A larger window gives the list, the change and the message more room, and keeps the buttons
// in its lower right corner and the check box "Tout" at the list's right edge.
TEST(CommitWindowLayout, TheLayoutFollowsTheWindowsSize) {
  // Returns a copy of the spec. A missing number records a failure and yields an empty spec, so
  // the test goes on and the checks that follow may fail as well.
  auto find = [](const CommitWindowLayout& layout, int number) {
    for (const ControlSpec& c : layout.controls)
      if (c.number == number) return c;
    ADD_FAILURE() << number;
    return ControlSpec{};
  };
  for (const bool push : {false, true}) {
    const CommitWindowLayout small = CommitWindowLayoutFor(push, SmallestCommitWindow(push));
    // Without a size the layout takes the opening one, as the next two checks confirm.
    const CommitWindowLayout opening = CommitWindowLayoutFor(push);
    EXPECT_EQ(opening.width, OpeningCommitWindow(push).width);
    EXPECT_EQ(opening.height, OpeningCommitWindow(push).height);
    EXPECT_GT(opening.width, small.width);
    EXPECT_GT(opening.height, small.height);
    const CommitWindowLayout large = CommitWindowLayoutFor(push, {1260, 980});
    for (const CommitWindowLayout* l : {&small, &opening, &large}) {
      const ControlSpec refuse = find(*l, CommitRefuse), all = find(*l, CommitAllCheck);
      const ControlSpec list = find(*l, CommitChangesList), field = find(*l, CommitMessageField);
      // Both corners are derived from the window's own size: at 1260 wide Annuler must end at
      // 1248, at 980 high at 968.
      EXPECT_EQ(refuse.x + refuse.width, l->width - 12);
      EXPECT_EQ(refuse.y + refuse.height, l->height - 12);
      EXPECT_EQ(all.x + all.width, list.x + list.width);
      EXPECT_EQ(list.width, l->width - 24);
      EXPECT_EQ(field.x + field.width, l->width - 12);
      EXPECT_EQ(l->diffArea.width, l->width - 24);
    }
    EXPECT_GT(find(large, CommitChangesList).height, find(opening, CommitChangesList).height);
    EXPECT_GT(find(opening, CommitChangesList).height, find(small, CommitChangesList).height);
    // The message field is compared between the smallest and the large window only; nothing is
    // required of it at the opening size.
    EXPECT_GT(find(large, CommitMessageField).height, find(small, CommitMessageField).height);
    EXPECT_GT(large.diffArea.height, opening.diffArea.height);
    EXPECT_GT(opening.diffArea.height, small.diffArea.height);
  }
}

// FitOnScreen cuts each dimension to the screen, then keeps it at or above the smallest. A screen
// of 640 x 480 lies between the smallest 560 x 392 and the opening 720 x 600, so it is taken as it
// is; 300 x 200 gives 560 x 392, larger than the screen.
TEST(CommitWindowLayout, TheOpeningSizeFitsTheScreenAndNeverGoesBelowTheSmallest) {
  const CommitWindowSize smallest = SmallestCommitWindow(true), opening = OpeningCommitWindow(true);
  EXPECT_EQ(opening.width, 720);
  EXPECT_EQ(opening.height, 600);
  // 26 less than with the push line, the same difference as between the two smallest heights.
  EXPECT_EQ(OpeningCommitWindow(false).height, 574);
  const CommitWindowSize roomy = FitOnScreen(opening, smallest, {1900, 1000});
  EXPECT_EQ(roomy.width, 720);
  EXPECT_EQ(roomy.height, 600);
  const CommitWindowSize low = FitOnScreen(opening, smallest, {640, 480});
  EXPECT_EQ(low.width, 640);
  EXPECT_EQ(low.height, 480);
  const CommitWindowSize tiny = FitOnScreen(opening, smallest, {300, 200});
  EXPECT_EQ(tiny.width, smallest.width);
  EXPECT_EQ(tiny.height, smallest.height);
}

// Filters the controls by kind, so labels drop out and the rest stay in creation order. The diff
// view has no entry here because it isn't one of the controls.
TEST(CommitWindowLayout, TabStopsAreTheBoxTheListTheFieldThenTheButtons) {
  auto stops = [](bool push) {
    std::vector<int> numbers;
    for (const ControlSpec& c : CommitWindowLayoutFor(push).controls)
      if (TakesFocus(c.kind)) numbers.push_back(c.number);
    return numbers;
  };
  EXPECT_EQ(stops(false),
            (std::vector<int>{CommitAllCheck, CommitChangesList, CommitMessageField, CommitAccept, CommitRefuse}));
  EXPECT_EQ(stops(true), (std::vector<int>{CommitAllCheck, CommitChangesList, CommitMessageField, CommitPushAnyway,
                                           CommitAccept, CommitRefuse}));
}

// Each status is one line of git's short format: two letters, a blank, then the path, quoted and
// escaped when it holds special characters. The two UU cases differ only in the flag, which alone
// adds the words in brackets.
TEST(CommitWindowRules, EachFilesLineSaysInWordsWhatHappenedToIt) {
  const struct {
    std::string status;
    bool unresolved;
    std::string line;
  } cases[] = {
      {" M a.txt", false, "modifié : a.txt"},
      {"?? été à l’ombre.pb", false, "nouveau : été à l’ombre.pb"},
      {"A  n.pb", false, "nouveau : n.pb"},
      {" D \"vieux \\\"x\\\".pb\"", false, "supprimé : vieux \"x\".pb"},
      {"R  avant.pb -> après.pb", false, "renommé de avant.pb : après.pb"},
      {"UU c.pb", false, "conflit : c.pb"},
      {"UU c.pb", true, "conflit : c.pb (conflit non résolu)"},
  };
  for (const auto& c : cases) {
    const auto entries = CommitEntriesFrom(c.status);
    // An assertion, not an expectation, because entries[0] below must exist.
    ASSERT_EQ(entries.size(), 1u) << c.status;
    EXPECT_EQ(CommitLineText(entries[0], c.unresolved), c.line) << c.status;
  }
}

// The arguments are the chosen files, all files, the unresolved ones and whether a merge is going
// on. Zero, one and several chosen files have their own wording, and the verb follows the number
// chosen, not the total.
TEST(CommitWindowRules, TheLineUnderTheListCountsTheChosenFilesOrSaysWhyOkWaits) {
  EXPECT_EQ(ChoiceLineText(3, 5, 0, false), "3 fichiers sur 5 seront validés.");
  EXPECT_EQ(ChoiceLineText(1, 5, 0, false), "1 fichier sur 5 sera validé.");
  EXPECT_EQ(ChoiceLineText(1, 1, 0, false), "1 fichier sur 1 sera validé.");
  EXPECT_EQ(ChoiceLineText(0, 2, 0, false), "Aucun fichier sur 2 ne sera validé.");
  EXPECT_EQ(ChoiceLineText(4, 4, 0, true), "Fusion en cours : tous les fichiers sont validés ensemble.");
  EXPECT_EQ(ChoiceLineText(4, 4, 1, true),
            "Conflit non résolu : retirez les marques de git des fichiers marqués et enregistrez-les.");
  // An unresolved conflict wins over both the count and the merge, so two different choices give
  // the same text.
  EXPECT_EQ(ChoiceLineText(2, 4, 1, false), ChoiceLineText(4, 4, 1, true));
  // OK needs at least one chosen file and no unresolved one; three chosen files with one conflict
  // still wait.
  EXPECT_TRUE(CanCommitChoice(1, 0));
  EXPECT_FALSE(CanCommitChoice(0, 0));
  EXPECT_FALSE(CanCommitChoice(3, 1));
}

// CR LF pairs become LF, while a lone CR and blanks around the text stay. A message of nothing but
// blanks and line ends becomes empty.
TEST(CommitWindowRules, TheMessageKeepsItsLinesAndOnlyBlanksMakeNone) {
  EXPECT_EQ(CommitMessageFromField("Sujet\r\n\r\nCorps\r\nsuite"), "Sujet\n\nCorps\nsuite");
  EXPECT_EQ(CommitMessageFromField("-n \"#1\"\r"), "-n \"#1\"\r");
  EXPECT_EQ(CommitMessageFromField("  x  "), "  x  ");
  EXPECT_EQ(CommitMessageFromField(""), "");
  EXPECT_EQ(CommitMessageFromField(" \r\n\t\r\n "), "");
}

// Blanks around the remote and the branch are dropped before they are shown, so "  amont " reads «
// amont ».
TEST(CommitWindowRules, ThePushLineNamesWhatGitWillGet) {
  EXPECT_EQ(PushLineText("origin", "main", false), "Puis push vers « origin » / « main »");
  EXPECT_EQ(PushLineText("  amont ", "dév ", false), "Puis push vers « amont » / « dév »");
  EXPECT_EQ(PushLineText("origin", "main", true), "Rien à valider : seul le push vers « origin » / « main » peut être lancé.");
}

// The first argument of OfferFor says whether a push is on offer, the second whether there is
// nothing to commit. The push button appears only when both hold; with neither a change nor a
// push, the focus falls on Annuler.
TEST(CommitWindowRules, NothingToCommitDisablesTheMessageAndOffersThePushAlone) {
  EXPECT_TRUE(IsNothingToCommit(""));
  EXPECT_TRUE(IsNothingToCommit("  \n\n"));
  // An untracked file counts as something to commit.
  EXPECT_FALSE(IsNothingToCommit("?? é.pb\n"));

  const CommitWindowOffer changes = OfferFor(true, false);
  EXPECT_TRUE(changes.messageEnabled);
  EXPECT_FALSE(changes.pushAnywayShown);
  EXPECT_EQ(changes.focus, CommitMessageField);
  EXPECT_EQ(OfferFor(false, false).focus, CommitMessageField);

  const CommitWindowOffer pushAlone = OfferFor(true, true);
  EXPECT_FALSE(pushAlone.messageEnabled);
  EXPECT_TRUE(pushAlone.pushAnywayShown);
  EXPECT_EQ(pushAlone.focus, CommitPushAnyway);

  const CommitWindowOffer nothing = OfferFor(false, true);
  EXPECT_FALSE(nothing.messageEnabled);
  EXPECT_FALSE(nothing.pushAnywayShown);
  EXPECT_EQ(nothing.focus, CommitRefuse);
}

}  // namespace
}  // namespace ferrovane
