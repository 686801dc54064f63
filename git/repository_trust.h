// A repository that git refuses because another user owns it (a network share, an external
// disk): when Ferrovane may offer to trust it, and what it says when it may not.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ferrovane {

// git's own refusal of the local repository: the path it names, exactly as git printed it, from
// a line of standard error that begins with the refusal. Nothing for any other failure; a line
// that a server sent ("remote: ...") is never git's refusal of ours.
std::optional<std::string> DubiousRepositoryPath(const std::string& errors);

// What Ferrovane does about a refused repository.
enum class TrustOffer {
  Ask,    // the folder the user chose is the repository: ask whether to trust it
  Above,  // a repository above the chosen folder, which anyone may have put there
  Root,   // the root of a disk or a share, which anyone may write to
  None,   // anything else (another repository git met, a pattern): git's refusal alone
};

// Trusting a repository runs the programs its configuration names (core.fsmonitor, hooks), so
// it is offered only for the folder the operation runs in (`folder`, absolute), never for a
// repository above it, a disk's or a share's root, a folder that holds the user's profile, nor
// a path that git would read as a pattern (git compares safe.directory literally, "*" alone is
// special: "[" and "]" are letters like others). Paths are compared with "/" and "\" alike and
// their letters lower-cased by `lower`.
TrustOffer TrustOfferFor(const std::string& refused, const std::string& folder, const std::string& profile,
                         const std::function<std::string(const std::string&)>& lower);

// The question asked before the path, on Ask.
inline constexpr char kTrustRepositoryQuestion[] =
    "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\n";
// What follows git's refusal in the failure box on Above and Root; empty otherwise.
std::string TrustRefusalText(TrustOffer offer, const std::string& refused);
// What follows it, besides, when the operation runs in a folder that nobody named (the program's
// own, where anyone may have put a repository): trust is never offered there.
inline constexpr char kNoFolderChosenText[] =
    "\n\nAucun dossier de dépôt n’a été choisi : enregistrez la source dans le dossier de votre dépôt, ou "
    "choisissez-le dans la fenêtre.";

// True when both name the same folder, compared as TrustOfferFor does; never for an empty one.
bool SameFolder(const std::string& a, const std::string& b, const std::function<std::string(const std::string&)>& lower);

// "config --global --add safe.directory" and the path as one argument; a path of a share
// (//server/share or \\server\share) after "%(prefix)/", as git itself asks for one.
std::string TrustRepositoryArgs(const std::string& path);

}  // namespace ferrovane
