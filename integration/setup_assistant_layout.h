// The installation assistant as data: its controls, tool tips, texts and choosers.
#pragma once

#include <array>
#include <string>

#include "base/window_layout.h"

namespace ferrovane {

enum SetupAssistantControl {
  IdeExeLabel = 110,
  IdeExeField = 111,
  IdeExeBrowse = 112,
  ToolsFileLabel = 113,
  ToolsFileField = 114,
  ToolsFileBrowse = 115,
  ThemeFileLabel = 116,
  ThemeFileField = 117,
  ThemeFileBrowse = 118,
  InstallButton = 119,
  CancelButton = 120,
  TipLabel = 121,
  UninstallButton = 122,
};

inline constexpr char kSetupAssistantTitle[] = "Ferrovane — Assistant d’installation IDE";
inline constexpr int kSetupAssistantWidth = 680;
inline constexpr int kSetupAssistantHeight = 240;

inline constexpr char kToolsFileName[] = "Fenwold.prefs";
inline constexpr char kThemeFileName[] = "Larkspire.zip";

// In creation order.
extern const std::array<ControlSpec, 13> kSetupAssistantControls;
extern const std::array<ToolTipSpec, 9> kSetupAssistantToolTips;

// A file chooser: its title and its "label|filter|label|filter" pattern; the first filter shows.
struct FileChooserSpec {
  const char* title;
  const char* pattern;
};
inline constexpr FileChooserSpec kIdeExeChooser{"Choisir PureBasic.exe", "Exécutable|*.exe;*|Tous|*.*"};
inline constexpr FileChooserSpec kToolsFileChooser{"Choisir le fichier d'outils", "Prefs|*.prefs;*.txt|Tous|*.*"};
inline constexpr FileChooserSpec kThemeFileChooser{"Choisir le thème (zip)", "Zip|*.zip|Tous|*.*"};

}  // namespace ferrovane
