// A pull that git refuses because the remote branch and ours each have commits and no pull mode
// (pull.rebase, pull.ff) says how to bring them together: asked instead, and made a merge.
#pragma once

#include <string>
#include <string_view>

#include "git/git_commands.h"

namespace ferrovane {

// git's refusal ("fatal: Need to specify how to reconcile divergent branches."), which it
// prints only when no pull mode is configured and the pull cannot fast-forward.
bool IsDivergentPull(std::string_view errors);

inline constexpr char kDivergentPullQuestion[] =
    "Le dépôt distant et le vôtre ont chacun des commits.\nFusionner les commits distants dans les vôtres (merge) ?";
// The failure box's line after Non: git has fetched, and merged nothing.
inline constexpr char kDivergentPullNotMerged[] =
    "Les commits distants ont été reçus mais pas fusionnés : vos fichiers et votre branche n’ont pas changé. "
    "Relancez le pull et répondez Oui pour les fusionner.";

// The same pull as PullCommand, made a merge of the remote's commits ("pull --no-rebase").
GitCommand MergingPullCommand(const std::string& remote, const std::string& branch);

}  // namespace ferrovane
