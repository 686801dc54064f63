/*
 * Checks the history window's geometry as plain numbers, without opening a window: first the boxes
 * of its controls, then the widths of its list columns.
 */
#include "ui/history_window.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(HistoryWindowLayout, ControlsStandTopToBottomInsideTheWindowAtEverySize) {
  for (const auto& [width, height] : {std::pair{760, 620}, std::pair{420, 360}, std::pair{1900, 1400}}) {
    // The 8 is the margin that the checks below hold the boxes to.
    const HistoryPlaces p = HistoryLayout(width, height, 8, 24, 60);
    const Box order[] = {p.filterField, p.commitList, p.details, p.files, p.diff};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
      EXPECT_LE(order[i].y + order[i].height, order[i + 1].y) << width << " " << i;
    for (const Box& box : order) {
      EXPECT_GE(box.x, 8);
      EXPECT_LE(box.x + box.width, width - 8);
      EXPECT_GT(box.height, 0);
    }
    EXPECT_LE(p.diff.y + p.diff.height, height - 8);
    EXPECT_EQ(p.filterLabel.x + p.filterLabel.width, p.filterField.x);
  }
}

TEST(HistoryWindowLayout, TheSubjectTakesWhatTheOtherColumnsLeave) {
  const HistoryColumnWidths w = HistoryColumns(744, 96);
  EXPECT_EQ(w.subject + w.author + w.date + w.id + 24, 744);
  // The other columns leave too little of 100, so the subject stops at its minimum of 120.
  EXPECT_EQ(HistoryColumns(100, 96).subject, 120);
  EXPECT_EQ(HistoryColumns(1116, 144).author, 210);
}

}  // namespace
}  // namespace ferrovane
