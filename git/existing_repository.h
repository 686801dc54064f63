// A folder that a repository holds already: init leaves it as it is, since git would make a
// second repository inside the first.
#pragma once

#include <optional>
#include <string>

#include "git/git_runner.h"

namespace ferrovane {

// The repository that holds the folder, from the finished lookup of its top level (TopLevelCall):
// the top level git printed, or, for a repository that git refuses as another user's, the path
// its refusal names. Nothing when git found none (or could not be started).
std::optional<std::string> HoldingRepository(const GitCall& topLevelLookup);

// "Ce dossier est déjà dans un dépôt git : <folder>."
std::string AlreadyInRepositoryText(const std::string& repository);

}  // namespace ferrovane
