// Removing the program's IDE integration: exactly our tools from the IDE's tools file, our
// toolbar buttons from its PureBasic.prefs, and our theme, keeping everything of the user's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "integration/tools_file.h"

namespace ferrovane {

inline constexpr char kUninstallTitle[] = "Désinstallation";
inline constexpr char kUninstallQuestion[] = "Retirer de l’IDE les outils, les boutons et le thème de Ferrovane ?";
inline constexpr char kUninstallInvalidPath[] = "Chemin invalide. Merci de sélectionner PureBasic.exe.";
inline constexpr char kUninstallIdeRunning[] =
    "PureBasic est ouvert. Fermez l’IDE, puis cliquez de nouveau sur « Désinstaller ».";
inline constexpr char kNothingInstalled[] = "Rien de Ferrovane n’était installé dans cet IDE.";

// The theme the installation copies, by its name in the IDE's Themes\ folder, and the IDE's own.
inline constexpr char kOurThemeName[] = "Larkspire.zip";
inline constexpr char kIdeDefaultTheme[] = "SilkTheme.zip";

// The lines of the "Désinstallation" box, each after a line feed but the first.
std::string ToolsRemovedLine(const std::string& file, size_t count);
std::string ButtonsRemovedLine(const std::string& file, size_t count);
std::string ThemeChoiceResetLine(const std::string& file);
std::string ThemeRemovedLine(const std::string& file);
// What failed, with the file and why; that file is left as it was.
std::string UnreadableLine(const std::string& file);
std::string UnwritableLine(const std::string& file);
std::string NotToolsFileLine(const std::string& file);
std::string NotReEncodableLine(const std::string& file);
std::string NotRemovedLine(const std::string& file);

// The box's text: its lines, or kNothingInstalled when there are none.
std::string UninstallationText(const std::vector<std::string>& lines);

// The IDE's tools file without our tools (IsOurTool), in the IDE's own form, every other tool
// with all its keys in its order. Nothing when none is ours, and Unreadable for a text that holds
// no [ToolsInfo] group (IsUnreadableToolsText): nothing is written then.
struct ToolsRemovalPlan {
  enum class Outcome { Nothing, Ready, Unreadable } outcome = Outcome::Nothing;
  size_t removed = 0;
  std::string bytes;  // when Ready
};
ToolsRemovalPlan PlanToolsRemoval(std::string_view ideText, const NameFold& fold);

// The toolbar actions that run one of our tools, "Tool:" + each menu name: the buttons the
// installation adds, and any other that names one of the tools removed.
std::vector<std::string> OurToolActions();

}  // namespace ferrovane
