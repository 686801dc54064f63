// The main window as data: its controls, tool tips and texts, and the pure rules of its
// behaviour.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/window_layout.h"

namespace ferrovane {

enum MainWindowControl {
  RepoLabel = 10,
  RepoField = 11,
  RepoBrowse = 12,
  StatusList = 13,
  RefreshButton = 14,
  MessageLabel = 15,
  MessageField = 16,
  PushAfterCheck = 17,
  RemoteLabel = 18,
  RemoteField = 19,
  BranchLabel = 20,
  BranchChooser = 21,
  SaveDefaultsButton = 22,
  InitButton = 23,
  CommitButton = 24,
  PullButton = 25,
  PushButton = 26,
  HistoryButton = 27,
  BranchesButton = 28,
};

inline constexpr char kMainWindowTitle[] = "Ferrovane — Git simplifié pour PureBasic";
inline constexpr int kMainWindowWidth = 680;
inline constexpr int kMainWindowHeight = 520;
inline constexpr char kRepoChooserTitle[] = "Choisir le répertoire du dépôt";

inline constexpr char kPreferencesTitle[] = "Préférences";
inline constexpr char kDefaultsSaved[] = "Valeurs par défaut enregistrées.";
inline constexpr char kDefaultsNotSaved[] = "Échec d'enregistrement.";
inline constexpr char kCommitRefusedTitle[] = "Commit";
inline constexpr char kCommitMessageMissing[] = "Merci de saisir un message.";

// In creation order.
extern const std::array<ControlSpec, 19> kMainWindowControls;
extern const std::array<ToolTipSpec, 16> kMainWindowToolTips;

// The lines of the status list: the status text cut at line feeds, fields that are empty or
// made only of spaces left out, the others unchanged. Each goes to keep, in order. The text may
// be UTF-8 or UTF-16.
template <class Char, class Keep>
void ForEachStatusListLine(std::basic_string_view<Char> statusText, Keep&& keep) {
  size_t start = 0;
  for (;;) {
    const size_t lf = statusText.find(Char('\n'), start);
    const size_t end = lf == std::basic_string_view<Char>::npos ? statusText.size() : lf;
    if (statusText.find_first_not_of(Char(' '), start) < end) keep(statusText.substr(start, end - start));
    if (lf == std::basic_string_view<Char>::npos) return;
    start = lf + 1;
  }
}

}  // namespace ferrovane
