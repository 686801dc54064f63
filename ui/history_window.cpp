#include "ui/history_window.h"

#include <algorithm>

namespace ferrovane {

HistoryPlaces HistoryLayout(int width, int height, int margin, int fieldHeight, int labelWidth) {
  HistoryPlaces p;
  const int inner = std::max(0, width - 2 * margin);
  p.filterLabel = {margin, margin + fieldHeight / 8, labelWidth, fieldHeight};
  p.filterField = {margin + labelWidth, margin, std::max(0, inner - labelWidth), fieldHeight};
  // Below the filter: the commits take 35 % of the height, the details and the files a fifth
  // of the rest each, and the diff what remains.
  const int top = margin + fieldHeight + margin;
  const int rest = std::max(0, height - top - margin - 3 * margin);
  const int commits = rest * 35 / 100;
  const int details = (rest - commits) / 5;
  const int files = (rest - commits) / 5;
  const int diff = std::max(0, rest - commits - details - files);
  p.commitList = {margin, top, inner, commits};
  p.details = {margin, p.commitList.y + commits + margin, inner, details};
  p.files = {margin, p.details.y + details + margin, inner, files};
  p.diff = {margin, p.files.y + files + margin, inner, diff};
  return p;
}

HistoryColumnWidths HistoryColumns(int listWidth, int scale96) {
  const auto scaled = [scale96](int value) { return value * scale96 / 96; };
  HistoryColumnWidths w{0, scaled(140), scaled(130), scaled(80)};
  // Room for the vertical scroll bar and the border.
  const int room = listWidth - w.author - w.date - w.id - scaled(24);
  w.subject = std::max(scaled(120), room);
  return w;
}

}  // namespace ferrovane
