/*
 * Computes where the commit window's controls go for a given size, and the texts and rules that
 * depend on the status and the choice. The height is a fixed part plus the list, the diff and the
 * message, which share whatever exceeds the smallest size. The sizes and the layout use the same
 * constants, so a row added to the layout must also be added to HeightBesideParts. All of it works
 * on plain values, without a window.
 */
#include "ui/commit_window_layout.h"

#include <algorithm>

#include "base/ascii_text.h"
#include "git/diff_model.h"
#include "git/git_commands.h"
#include "ui/main_window_layout.h"

namespace ferrovane {
namespace {

constexpr int kMargin = 12, kLineHeight = 20, kLabelWidth = 70, kGap = 6;
constexpr int kSmallestWidth = 560;
// The three parts that share the height, at the smallest size.
constexpr int kSmallestList = 70, kSmallestDiff = 84, kSmallestMessage = 64;
constexpr int kButtonWidth = 90, kButtonHeight = 26, kAllWidth = 70;
constexpr int kPushLineHeight = kLineHeight + kGap;

// Without a push this is 12 + 26 + 22 + 30 + 8 + 12 + 26 + 12 = 148, and 174 with the push line.
// The terms follow the steps of y in CommitWindowLayoutFor; if they differ, the buttons lose their
// bottom margin or leave a gap.
int HeightBesideParts(bool pushAfter) {
  // Repository line, the list's label; under the list its line; the gaps; the buttons.
  return kMargin + (kLineHeight + kGap) + (pushAfter ? kPushLineHeight : 0) + (kLineHeight + 2) + (4 + kLineHeight + kGap) +
         8 + kMargin + kButtonHeight + kMargin;
}

}  // namespace

// The three smallest parts add 70 + 84 + 64 = 218, so the smallest window is 560 × 366, or 560 ×
// 392 with a push.
CommitWindowSize SmallestCommitWindow(bool pushAfter) {
  return {kSmallestWidth, HeightBesideParts(pushAfter) + kSmallestList + kSmallestDiff + kSmallestMessage};
}

CommitWindowSize OpeningCommitWindow(bool pushAfter) {
  // That is 720 × 574, or 720 × 600 with a push line.
  return {720, SmallestCommitWindow(pushAfter).height + 208};
}

// The smallest size wins over the screen: 720 × 574 wanted on 640 × 350, with 560 × 366 as the
// smallest, gives 640 × 366.
CommitWindowSize FitOnScreen(CommitWindowSize wanted, CommitWindowSize smallest, CommitWindowSize screen) {
  return {std::max(smallest.width, std::min(wanted.width, screen.width)),
          std::max(smallest.height, std::min(wanted.height, screen.height))};
}

CommitWindowLayout CommitWindowLayoutFor(bool pushAfter) {
  return CommitWindowLayoutFor(pushAfter, OpeningCommitWindow(pushAfter));
}

CommitWindowLayout CommitWindowLayoutFor(bool pushAfter, CommitWindowSize size) {
  using K = ControlKind;
  const CommitWindowSize smallest = SmallestCommitWindow(pushAfter);
  // A smaller size is raised to the smallest, so `extra` is never negative and no part shrinks
  // below its minimum.
  const int width = std::max(size.width, smallest.width);
  const int height = std::max(size.height, smallest.height);
  const int extra = height - smallest.height;
  const int listHeight = kSmallestList + extra / 4;
  const int messageHeight = kSmallestMessage + extra * 3 / 20;
  // The diff takes what the other two leave, rounding included, so the parts always fill the
  // height. At the opening size `extra` is 208: the list gets 52, the message 31 and the diff 125,
  // which makes 122, 95 and 209.
  const int diffHeight = kSmallestDiff + extra - extra / 4 - extra * 3 / 20;
  const int inner = width - 2 * kMargin;
  // At a width of 720 the fields start at 86 and are 622 wide, ending at the right margin.
  const int fieldX = kMargin + kLabelWidth + 4, fieldWidth = width - kMargin - fieldX;

  CommitWindowLayout layout;
  layout.width = width;
  layout.height = height;
  auto add = [&layout](const ControlSpec& control) { layout.controls.push_back(control); };

  int y = kMargin;
  add({CommitRepoLabel, "CommitRepoLabel", K::Label, kMargin, y, kLabelWidth, kLineHeight, "Dépôt :"});
  add({CommitRepoText, "CommitRepoText", K::CutLabel, fieldX, y, fieldWidth, kLineHeight, ""});
  y += kLineHeight + kGap;
  if (pushAfter) {
    add({CommitPushLine, "CommitPushLine", K::CutLabel, kMargin, y, inner, kLineHeight, ""});
    y += kPushLineHeight;
  }
  add({CommitChangesLabel, "CommitChangesLabel", K::Label, kMargin, y, inner - kAllWidth - kGap, kLineHeight,
       "Changements à valider :"});
  add({CommitAllCheck, "CommitAllCheck", K::CheckBox, width - kMargin - kAllWidth, y, kAllWidth, kLineHeight,
       kCommitAllText});
  y += kLineHeight + 2;
  add({CommitChangesList, "CommitChangesList", K::CheckList, kMargin, y, inner, listHeight, ""});
  y += listHeight + 4;
  add({CommitChoiceLine, "CommitChoiceLine", K::Label, kMargin, y, inner, kLineHeight, ""});
  y += kLineHeight + kGap;
  // The diff view is not among the controls; this records how many come before it, 6 without a
  // push line and 7 with one, so that it can take its place in the order.
  layout.diffViewAt = layout.controls.size();
  layout.diffArea = {kMargin, y, inner, diffHeight};
  y += diffHeight + 8;
  add({CommitMessageLabel, "CommitMessageLabel", K::Label, kMargin, y + 2, kLabelWidth, kLineHeight, "Message :"});
  add({CommitMessageField, "CommitMessageField", K::MessageArea, fieldX, y, fieldWidth, messageHeight, ""});
  y += messageHeight + kMargin;
  if (pushAfter) {
    // Exists only when a push follows; OfferFor decides whether it is shown, and asks for it under
    // the same condition.
    add({CommitPushAnyway, "CommitPushAnyway", K::Button, kMargin, y, 150, kButtonHeight, "Pousser quand même"});
  }
  // Placed from the right edge: at a width of 720, "Annuler" starts at 618 and "OK" at 522, 6
  // apart.
  const int refuseX = width - kMargin - kButtonWidth;
  add({CommitAccept, "CommitAccept", K::DefaultButton, refuseX - kGap - kButtonWidth, y, kButtonWidth, kButtonHeight,
       "OK"});
  add({CommitRefuse, "CommitRefuse", K::Button, refuseX, y, kButtonWidth, kButtonHeight, "Annuler"});
  return layout;
}

std::string PushLineText(const std::string& remote, const std::string& branch, bool nothingToCommit) {
  const std::string where = "« " + Trim(remote, kSpaces) + " » / « " + Trim(branch, kSpaces) + " »";
  if (nothingToCommit) return "Rien à valider : seul le push vers " + where + " peut être lancé.";
  return "Puis push vers " + where;
}

bool IsNothingToCommit(const std::string& statusText) {
  // One line is enough to count as something to commit; an empty status gives none.
  bool any = false;
  ForEachStatusListLine(std::string_view(statusText), [&any](std::string_view) { any = true; });
  return !any;
}

CommitWindowOffer OfferFor(bool pushAfter, bool nothingToCommit) {
  CommitWindowOffer offer;
  // With something to commit, the defaults of CommitWindowOffer apply unchanged.
  if (!nothingToCommit) return offer;
  offer.messageEnabled = false;
  offer.pushAnywayShown = pushAfter;
  // The focus goes to a button that exists: without a push there is no "Pousser quand même", so
  // "Annuler" gets it.
  offer.focus = pushAfter ? CommitPushAnyway : CommitRefuse;
  return offer;
}

std::string CommitLineText(const CommitEntry& entry, bool unresolved, bool ideOptionsOnly) {
  std::string line;
  switch (entry.kind) {
    case ChangeKind::Modified: line = "modifié"; break;
    case ChangeKind::New: line = "nouveau"; break;
    case ChangeKind::Deleted: line = "supprimé"; break;
    // A rename names both paths, as in "renommé de a.txt : b.txt".
    case ChangeKind::Renamed: line = "renommé de " + entry.oldPath; break;
    case ChangeKind::Conflict: line = "conflit"; break;
  }
  line += " : " + entry.path;
  // The two marks are independent and come after the path, this one first.
  if (unresolved) line += kUnresolvedMark;
  if (ideOptionsOnly) line += kIdeOptionsLineSuffix;
  return line;
}

// The order of the tests is the priority: chosen files with conflict markers hide the merge line,
// and a merge hides the count. Otherwise 2 of 5 gives "2 fichiers sur 5 seront validés."
std::string ChoiceLineText(size_t chosen, size_t total, size_t unresolvedChosen, bool merging) {
  if (unresolvedChosen > 0) return kUnresolvedLine;
  if (merging) return kMergeInProgressLine;
  const std::string of = " sur " + std::to_string(total);
  if (chosen == 0) return "Aucun fichier" + of + " ne sera validé.";
  if (chosen == 1) return "1 fichier" + of + " sera validé.";
  return std::to_string(chosen) + " fichiers" + of + " seront validés.";
}

// Matches the first test of ChoiceLineText: while that line reports unresolved files, the commit
// is refused.
bool CanCommitChoice(size_t chosen, size_t unresolvedChosen) { return chosen > 0 && unresolvedChosen == 0; }

std::string CommitMessageFromField(const std::string& text) {
  // Blanks matter for this test alone; in a message with any text, leading and trailing ones are
  // kept.
  if (Trim(std::string_view(text), kSpacesTabsAndLineEnds).empty()) return {};
  std::string message;
  message.reserve(text.size());
  // Drops a CR only when an LF follows, so "a\r\nb" becomes "a\nb" while a lone CR, even as the
  // last character, stays.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) message += text[i];
  return message;
}

}  // namespace ferrovane
