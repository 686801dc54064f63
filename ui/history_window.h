// The history window's texts, numbers and layout: every commit of the branch, its details, its
// files and the diff of the selected file.
#pragma once

#include <string>

namespace ferrovane {

inline constexpr char kHistoryWindowTitle[] = "Ferrovane — Historique";
inline constexpr char kNoCommitsYetText[] = "Aucun commit pour l’instant.";
inline constexpr char kFilterLabelText[] = "Filtrer :";
// The commit list's column headers.
inline constexpr const char* kHistoryColumns[] = {"Sujet", "Auteur", "Date", "Id"};

// The inner size at opening (at least the main window's) and the smallest, in 96-DPI units.
inline constexpr int kHistoryWindowWidth = 760;
inline constexpr int kHistoryWindowHeight = 620;
inline constexpr int kHistoryWindowMinWidth = 420;
inline constexpr int kHistoryWindowMinHeight = 360;

// Its controls, in creation order (top to bottom).
enum HistoryWindowControl {
  HistoryFilterLabel = 501,
  HistoryFilterField = 502,
  HistoryCommitList = 503,
  HistoryDetailsText = 504,
  HistoryFilesList = 505,
  HistoryDiffKind = 506,
  HistoryDiffLines = 507,
};

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where each control goes in an inner area of that size (pixels), with the lengths of the
// layout (a margin, a line of a field) already at the display's scale.
struct HistoryPlaces {
  Box filterLabel, filterField, commitList, details, files, diff;
};
HistoryPlaces HistoryLayout(int width, int height, int margin, int fieldHeight, int labelWidth);

// The commit list's columns' widths for a list that wide: the subject takes what the others
// leave.
struct HistoryColumnWidths {
  int subject, author, date, id;
};
HistoryColumnWidths HistoryColumns(int listWidth, int scale96);

}  // namespace ferrovane
