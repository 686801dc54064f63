/*
 * Builds the git arguments for a first init, identity and remote, recognises the refusals that
 * call for them, and picks what a push or pull shows. IsMissingIdentity and IsMissingRemote read
 * git's errors; GlobalIdentityArgs and RemoteAddArgs then make the runs that record the answers.
 */
#include "git/first_day.h"

#include "base/argument_quoting.h"
#include "git/git_commands.h"
#include "git/git_text.h"

namespace ferrovane {

std::string InitArgs(const std::string& branch) {
  const std::string trimmed = TrimBlanks(branch);
  // An empty branch is not a valid name either, so it also gives the plain init.
  if (!IsValidBranchName(trimmed)) return kInitArgs;
  return std::string(kInitArgs) + " -b " + QuoteArgument(trimmed);
}

std::string TrimField(std::string_view value) {
  const size_t first = value.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // The last kept position plus one, less the first: "  ab " has 2 and 3, so 2 characters are
  // kept.
  return std::string(value.substr(first, value.find_last_not_of(" \t") + 1 - first));
}

bool IsMissingIdentity(std::string_view errors) {
  for (const std::string_view sign : {"*** Please tell me who you are.", "Author identity unknown",
                                      "Committer identity unknown"}) {
    if (errors.find(sign) != std::string_view::npos) return true;
  }
  return false;
}

std::string GlobalIdentityArgs(const char* key, const std::string& value) {
  return std::string("config --global ") + key + " " + QuoteArgument(value);
}

bool IsRemoteName(const std::string& remote) {
  return !remote.empty() && remote.front() != '-' && remote.front() != '.' &&
         remote.find_first_of("/\\:") == std::string::npos;
}

bool IsMissingRemote(std::string_view errors, const std::string& remote) {
  const std::string name = TrimBlanks(remote);
  if (!IsRemoteName(name)) return false;
  // The quotes are part of the search, so "origin" does not match a refusal of 'origin2'.
  const std::string refusal = "fatal: '" + name + "' does not appear to be a git repository";
  return errors.find(refusal) != std::string_view::npos;
}

std::string RemoteAddArgs(const std::string& name, const std::string& address) {
  // After "--" git reads no options, so a name or address beginning with "-" stays a plain
  // argument.
  return "remote add -- " + QuoteArgument(name) + " " + QuoteArgument(address);
}

std::string RemoteQuestionText(const std::string& name) {
  return "Le dépôt distant « " + name +
         " » n’est pas encore configuré dans ce dépôt. Entrez son adresse (par exemple https://… ou git@…) pour "
         "l’ajouter :";
}

std::string RemoteReportText(bool push, const std::string& output, const std::string& errors) {
  const std::string out = TrimLineEnds(output);
  const std::string err = TrimLineEnds(errors);
  if (out.empty()) return err;
  // A pull with text on both shows its standard output alone; only a push joins the two.
  if (!push || err.empty()) return out;
  return err + "\n" + out;
}

std::string RemoteFailureGitText(const std::string& output, const std::string& errors) {
  const std::string out = TrimLineEnds(output);
  const std::string err = TrimLineEnds(errors);
  if (out.empty()) return err;
  return err.empty() ? out : err + "\n" + out;
}

}  // namespace ferrovane
