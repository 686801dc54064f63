#include "git/failure_causes.h"

#include "git/first_day.h"
#include "git/git_commands.h"

namespace ferrovane {
namespace {

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The word that follows `before` on its line, up to `after` (to the line's end when empty).
std::optional<std::string> Between(std::string_view text, std::string_view before, std::string_view after) {
  const size_t found = text.find(before);
  if (found == std::string_view::npos) return std::nullopt;
  const size_t start = found + before.size();
  const size_t lineEnd = text.find_first_of("\r\n", start);
  // Cut at the line's end first, so that `after` is never found on a later line.
  const std::string_view line = text.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
  const size_t end = after.empty() ? line.size() : line.find(after);
  // Either `after` is not on this line or nothing stands before it: no name to show. From "src
  // refspec dev does not match any", the result is "dev".
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  return std::string(line.substr(0, end));
}

std::string MissingBranchLine(const std::string& branch) {
  return "La branche « " + branch +
         " » n’existe pas ici : choisissez une branche existante dans la fenêtre, puis « Sauver défauts ».";
}

std::string NoRepositoryLine(const std::string& address) {
  return "Aucun dépôt git à l’adresse « " + address + " » : vérifiez l’adresse du dépôt distant.";
}

std::string TransportLine(const char* what, const std::string& scheme) {
  return std::string("Git ") + what + " le protocole « " + scheme +
         " » de l’adresse du dépôt distant : utilisez une adresse https://…, ssh://… ou git@….";
}

// The causes that concern the address of a remote or git's configuration file.
std::optional<std::string> AddressOrConfigCause(std::string_view text) {
  for (const char* verb : {"lock", "write", "commit"}) {
    const std::string before = std::string("could not ") + verb + " config file ";
    if (auto file = Between(text, before, ": ")) return ConfigFileLockedLine(*file);
    if (auto file = Between(text, before, {})) return ConfigFileLockedLine(*file);
  }
  // A name is the remote window's to tell (the remote is not configured yet); an address is not.
  if (auto address = Between(text, "fatal: '", "' does not appear to be a git repository")) {
    if (!IsRemoteName(*address)) return NoRepositoryLine(*address);
  }
  if (auto address = Between(text, "fatal: repository '", "' not found")) return NoRepositoryLine(*address);
  if (Holds(text, "Repository not found"))
    return "Le serveur ne montre aucun dépôt à cette adresse : vérifiez l’adresse du dépôt distant, et que votre "
           "compte y a accès.";
  if (auto scheme = Between(text, "transport '", "' not allowed")) return TransportLine("refuse", *scheme);
  if (auto scheme = Between(text, "git: 'remote-", "' is not a git command")) return TransportLine("ne connaît pas", *scheme);
  if (auto scheme = Between(text, "nable to find remote helper for '", "'")) return TransportLine("ne connaît pas", *scheme);
  return std::nullopt;
}

}  // namespace

std::string ConfigFileLockedLine(const std::string& file) {
  return "Le fichier de configuration de git (" + file +
         ") est verrouillé par un autre programme ou en lecture seule.";
}

std::optional<std::string> FailureCauseLine(std::string_view text) {
  if (Holds(text, "not a git repository"))
    return "Ce dossier n’est pas un dépôt git : « Init repo » (ou l’outil « Git - Init ») en crée un.";
  if (auto branch = Between(text, "src refspec ", " does not match any")) return MissingBranchLine(*branch);
  if (auto branch = Between(text, "couldn't find remote ref ", {})) return MissingBranchLine(*branch);
  if (Holds(text, "! [rejected]") && (Holds(text, "fetch first") || Holds(text, "non-fast-forward")))
    return "Le dépôt distant a des commits que vous n’avez pas : faites « Pull », puis poussez de nouveau.";
  if (Holds(text, "CONFLICT")) return "Conflit : corrigez les fichiers marqués dans l’éditeur, puis « Add + Commit ».";
  if (Holds(text, "Your local changes to the following files would be overwritten"))
    return "Des modifications non validées bloquent le pull : faites d’abord « Add + Commit ».";
  if (Holds(text, "Authentication failed") || Holds(text, "Invalid username or password"))
    return "Le serveur a refusé l’identification : pour https, utilisez un jeton d’accès à la place du mot de passe "
           "du compte.";
  if (Holds(text, "Permission denied (publickey)"))
    return "Le serveur refuse votre clé ssh : ajoutez votre clé publique à votre compte sur le serveur.";
  if (auto cause = AddressOrConfigCause(text)) return cause;
  if (Holds(text, "Could not resolve host"))
    return "Serveur introuvable : vérifiez la connexion et l’adresse du dépôt distant.";
  return std::nullopt;
}

std::string FailureText(const char* prefix, const std::string& gitText) {
  std::string text = WithGitText(prefix, gitText);
  // The cause is sought in git's whole text, not in the shortened one above, so a phrase beyond
  // the lines shown still counts.
  if (const auto cause = FailureCauseLine(gitText)) text += "\n\n" + *cause;
  return text;
}

}  // namespace ferrovane
