// The diff window's texts and the pure rules around it.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

inline constexpr char kDiffWindowTitlePrefix[] = "Ferrovane — Différences — ";
inline constexpr char kDiffBoxTitle[] = "Git diff";
inline constexpr int kDiffWindowWidth = 760;  // 96-DPI units, inner size at opening and smallest
inline constexpr int kDiffWindowHeight = 520;
inline constexpr int kDiffWindowMinWidth = 320;
inline constexpr int kDiffWindowMinHeight = 200;
// Its two controls.
inline constexpr int kDiffKindLabel = 401;
inline constexpr int kDiffLines = 402;

// "Aucun changement dans « <name> » depuis le dernier commit."
std::string NoChangeText(const std::string& name);

// The path of a line of `status --porcelain` ("XY path", "R  old -> new": the new one), as a
// name: git's C-style quotes undone. Empty for a line that names none.
std::string PathOfStatusLine(std::string_view line);

}  // namespace ferrovane
