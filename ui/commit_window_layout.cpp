/*
 * Describes the commit window as data, then works out what it offers. The layout depends only on
 * whether a push follows, so it can be built before the status is in. IsNothingToCommit then reads
 * the status text, and its result selects both the wording of PushLineText and the controls that
 * OfferFor enables, shows and focuses.
 */
#include "ui/commit_window_layout.h"

#include "git/git_commands.h"
#include "ui/main_window_layout.h"

namespace ferrovane {

CommitWindowLayout CommitWindowLayoutFor(bool pushAfter) {
  using K = ControlKind;
  constexpr int kWidth = 560, kMargin = 12, kLineHeight = 20, kLabelWidth = 70, kGap = 6;
  constexpr int kInner = kWidth - 2 * kMargin;
  // The field starts at 86 and is 462 wide, so it ends at 548, level with the rows that span
  // kInner.
  constexpr int kFieldX = kMargin + kLabelWidth + 4, kFieldWidth = kWidth - kMargin - kFieldX;
  constexpr int kListHeight = 220, kFieldHeight = 24, kButtonWidth = 90, kButtonHeight = 26;
  CommitWindowLayout layout;
  layout.width = kWidth;
  auto add = [&layout](const ControlSpec& control) { layout.controls.push_back(control); };

  int y = kMargin;
  add({CommitRepoLabel, "CommitRepoLabel", K::Label, kMargin, y, kLabelWidth, kLineHeight, "Dépôt :"});
  add({CommitRepoText, "CommitRepoText", K::CutLabel, kFieldX, y, kFieldWidth, kLineHeight, ""});
  y += kLineHeight + kGap;
  // Without a push this row takes no space: everything below moves up by 26.
  if (pushAfter) {
    add({CommitPushLine, "CommitPushLine", K::CutLabel, kMargin, y, kInner, kLineHeight, ""});
    y += kLineHeight + kGap;
  }
  add({CommitChangesLabel, "CommitChangesLabel", K::Label, kMargin, y, kInner, kLineHeight,
       "Changements à valider :"});
  y += kLineHeight + 2;
  add({CommitChangesList, "CommitChangesList", K::List, kMargin, y, kInner, kListHeight, ""});
  y += kListHeight + kMargin;
  add({CommitMessageLabel, "CommitMessageLabel", K::Label, kMargin, y + 2, kLabelWidth, kLineHeight, "Message :"});
  add({CommitMessageField, "CommitMessageField", K::TextField, kFieldX, y, kFieldWidth, kFieldHeight, ""});
  y += kFieldHeight + kMargin;
  // This button shares the row of OK and Annuler, ending at 162 while OK starts at 362, so hiding
  // it leaves no gap and the height needs no change.
  if (pushAfter) {
    add({CommitPushAnyway, "CommitPushAnyway", K::Button, kMargin, y, 150, kButtonHeight, "Pousser quand même"});
  }
  const int refuseX = kWidth - kMargin - kButtonWidth;
  add({CommitAccept, "CommitAccept", K::DefaultButton, refuseX - kGap - kButtonWidth, y, kButtonWidth, kButtonHeight,
       "OK"});
  add({CommitRefuse, "CommitRefuse", K::Button, refuseX, y, kButtonWidth, kButtonHeight, "Annuler"});
  layout.height = y + kButtonHeight + kMargin;
  return layout;
}

std::string PushLineText(const std::string& remote, const std::string& branch, bool nothingToCommit) {
  const std::string where = "« " + TrimBlanks(remote) + " » / « " + TrimBlanks(branch) + " »";
  if (nothingToCommit) return "Rien à valider : seul le push vers " + where + " peut être lancé.";
  return "Puis push vers " + where;
}

bool IsNothingToCommit(const std::string& statusText) {
  // One line passed to the callback is enough; the text itself is not tested for being empty.
  bool any = false;
  ForEachStatusListLine(std::string_view(statusText), [&any](std::string_view) { any = true; });
  return !any;
}

CommitWindowOffer OfferFor(bool pushAfter, bool nothingToCommit) {
  CommitWindowOffer offer;
  // With something to commit the defaults hold, even when a push follows: message and OK enabled,
  // focus on the message.
  if (!nothingToCommit) return offer;
  offer.messageEnabled = false;
  offer.pushAnywayShown = pushAfter;
  // The focus must leave the message field, which is disabled here. Without a push the layout has
  // no CommitPushAnyway, so it goes to CommitRefuse.
  offer.focus = pushAfter ? CommitPushAnyway : CommitRefuse;
  return offer;
}

}  // namespace ferrovane
