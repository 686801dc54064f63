/*
 * Checks the commit window through plain data. CommitWindowLayoutFor gives a table of controls in
 * 96-DPI units, which the tests flatten into comparable rows, scale to two resolutions and filter
 * by focus. The last tests cover the rules that go with that table: the wording of the push line,
 * and what is enabled, shown and focused when there is nothing to commit.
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

// Position and size are scaled separately and then added, so each is rounded by itself. Scaling x
// + width in one step could give an edge one pixel away.
Rect Scaled(const ControlSpec& c, int dpi) {
  const int left = ScaleForDpi(c.x, dpi), top = ScaleForDpi(c.y, dpi);
  return {left, top, left + ScaleForDpi(c.width, dpi), top + ScaleForDpi(c.height, dpi)};
}

// Right and bottom edges are exclusive: a control that ends at 452 and one that starts at 452
// touch but do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The fields of a ControlSpec that the table test compares. The text is a std::string so that ==
// compares characters, and the name is left out because the tests use it only in messages.
struct Row {
  int number;
  ControlKind kind;
  int x, y, width, height;
  std::string text;
};

std::vector<Row> Rows(const CommitWindowLayout& layout) {
  std::vector<Row> rows;
  for (const ControlSpec& c : layout.controls) rows.push_back({c.number, c.kind, c.x, c.y, c.width, c.height, c.text});
  return rows;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace;
// otherwise a failed comparison would print raw bytes. The kind is not printed: two rows that
// differ only there look the same in the output.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.number << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height << ") \"" << r.text << "\"";
}
bool operator==(const Row& a, const Row& b) {
  return a.number == b.number && a.kind == b.kind && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height && a.text == b.text;
}

// The window as the user is promised it, in creation order (so in tab order), 96-DPI units.
TEST(CommitWindowLayout, TheTableWithoutAndWithThePush) {
  using K = ControlKind;
  const std::vector<Row> head = {
      {CommitRepoLabel, K::Label, 12, 12, 70, 20, "Dépôt :"},
      {CommitRepoText, K::CutLabel, 86, 12, 462, 20, ""},
  };
  // Builds the rows below the repository line, moved down by d. With a push d is 26, the room
  // taken by the push line: it starts at 38, where the changes label would be, and that label
  // moves to 38 + 26 = 64.
  auto rest = [](int d, bool push) {
    std::vector<Row> rows = {
        {CommitChangesLabel, K::Label, 12, 38 + d, 536, 20, "Changements à valider :"},
        {CommitChangesList, K::List, 12, 60 + d, 536, 220, ""},
        {CommitMessageLabel, K::Label, 12, 294 + d, 70, 20, "Message :"},
        {CommitMessageField, K::TextField, 86, 292 + d, 462, 24, ""},
    };
    // Inserted before OK, since the position in the vector is also the place in the tab order.
    if (push) rows.push_back({CommitPushAnyway, K::Button, 12, 328 + d, 150, 26, "Pousser quand même"});
    rows.push_back({CommitAccept, K::DefaultButton, 362, 328 + d, 90, 26, "OK"});
    rows.push_back({CommitRefuse, K::Button, 458, 328 + d, 90, 26, "Annuler"});
    return rows;
  };
  std::vector<Row> alone = head;
  for (const Row& r : rest(0, false)) alone.push_back(r);
  std::vector<Row> withPush = head;
  withPush.push_back({CommitPushLine, K::CutLabel, 12, 38, 536, 20, ""});
  for (const Row& r : rest(26, true)) withPush.push_back(r);

  const CommitWindowLayout a = CommitWindowLayoutFor(false);
  EXPECT_EQ(Rows(a), alone);
  EXPECT_EQ(a.width, 560);
  // The buttons end at 328 + 26 = 354, and a margin of 12 makes 366. The push line adds its 26 to
  // give 392 below.
  EXPECT_EQ(a.height, 366);
  const CommitWindowLayout b = CommitWindowLayoutFor(true);
  EXPECT_EQ(Rows(b), withPush);
  EXPECT_EQ(b.width, 560);
  EXPECT_EQ(b.height, 392);
}

// At 96 and 144 DPI every control lies inside the inner area, with a margin, and none covers
// another: the window needs no resizing. OK and Annuler carry the numbers of Enter and Esc.
TEST(CommitWindowLayout, FitsWithoutOverlapAt96And144Dpi) {
  for (const bool push : {false, true}) {
    const CommitWindowLayout layout = CommitWindowLayoutFor(push);
    std::set<int> numbers;
    for (const ControlSpec& c : layout.controls) {
      // insert reports false for a number already present, so two controls sharing one number fail
      // here.
      EXPECT_TRUE(numbers.insert(c.number).second) << c.name;
      // 1 and 2 are IDOK and IDCANCEL on Windows.
      EXPECT_TRUE(c.number == 1 || c.number == 2 || (c.number >= 310 && c.number <= 317)) << c.name;
    }
    for (const int dpi : {96, 144}) {
      SCOPED_TRACE(std::to_string(dpi) + " DPI, push " + std::to_string(push));
      const int width = ScaleForDpi(layout.width, dpi), height = ScaleForDpi(layout.height, dpi);
      // The margin grows with the resolution like everything else: 12 at 96 DPI, 18 at 144.
      const int margin = ScaleForDpi(12, dpi);
      for (size_t i = 0; i < layout.controls.size(); ++i) {
        const Rect r = Scaled(layout.controls[i], dpi);
        EXPECT_GE(r.left, margin) << layout.controls[i].name;
        EXPECT_GE(r.top, margin) << layout.controls[i].name;
        EXPECT_LE(r.right, width - margin) << layout.controls[i].name;
        EXPECT_LE(r.bottom, height - margin) << layout.controls[i].name;
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (size_t j = i + 1; j < layout.controls.size(); ++j) {
          EXPECT_FALSE(Overlap(r, Scaled(layout.controls[j], dpi)))
              << layout.controls[i].name << " and " << layout.controls[j].name;
        }
      }
    }
  }
}

TEST(CommitWindowLayout, TabStopsAreTheListTheFieldThenTheButtons) {
  auto stops = [](bool push) {
    std::vector<int> numbers;
    // The filter keeps the order of creation, so the expected lists pin the tab order as well as
    // the set of stops.
    for (const ControlSpec& c : CommitWindowLayoutFor(push).controls)
      if (TakesFocus(c.kind)) numbers.push_back(c.number);
    return numbers;
  };
  EXPECT_EQ(stops(false), (std::vector<int>{CommitChangesList, CommitMessageField, CommitAccept, CommitRefuse}));
  EXPECT_EQ(stops(true), (std::vector<int>{CommitChangesList, CommitMessageField, CommitPushAnyway, CommitAccept,
                                           CommitRefuse}));
}

TEST(CommitWindowRules, ThePushLineNamesWhatGitWillGet) {
  EXPECT_EQ(PushLineText("origin", "main", false), "Puis push vers « origin » / « main »");
  // Spaces around both names are trimmed, so the line shows the names as git receives them.
  EXPECT_EQ(PushLineText("  amont ", "dév ", false), "Puis push vers « amont » / « dév »");
  EXPECT_EQ(PushLineText("origin", "main", true), "Rien à valider : seul le push vers « origin » / « main » peut être lancé.");
}

TEST(CommitWindowRules, NothingToCommitDisablesTheMessageAndOffersThePushAlone) {
  EXPECT_TRUE(IsNothingToCommit(""));
  // Blank output counts as no changes; one status line is enough to count as a change.
  EXPECT_TRUE(IsNothingToCommit("  \n\n"));
  EXPECT_FALSE(IsNothingToCommit("?? é.pb\n"));

  // The arguments are whether a push was asked for and whether there is nothing to commit. The
  // button that pushes alone appears only when both are true.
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
  // With no message to type and no push to offer, the focus goes to Annuler.
  EXPECT_EQ(nothing.focus, CommitRefuse);
}

}  // namespace
}  // namespace ferrovane
