#include "git/existing_repository.h"

#include "base/ascii_text.h"
#include "git/repository_trust.h"

namespace ferrovane {

std::optional<std::string> HoldingRepository(const GitCall& topLevelLookup) {
  if (topLevelLookup.Cancelled) return std::nullopt;
  if (topLevelLookup.ExitCode == 0) {
    std::string folder = Trim(topLevelLookup.Output, kLineEnds, TrimEnds::End);
    if (!folder.empty()) return folder;
    return std::nullopt;
  }
  return DubiousRepositoryPath(topLevelLookup.Errors);
}

std::string AlreadyInRepositoryText(const std::string& repository) {
  return "Ce dossier est déjà dans un dépôt git : " + repository + ".";
}

}  // namespace ferrovane
