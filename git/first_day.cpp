#include "git/first_day.h"

#include "base/argument_quoting.h"
#include "base/ascii_text.h"
#include "git/git_commands.h"

namespace ferrovane {

std::string InitArgs(const std::string& branch) {
  const std::string trimmed = Trim(branch, kSpaces);
  if (!IsValidBranchName(trimmed)) return kInitArgs;
  return std::string(kInitArgs) + " -b " + QuoteArgument(trimmed);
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

bool IsIdentityCrud(unsigned char c) {
  return c <= 32 || c == '.' || c == ',' || c == ':' || c == ';' || c == '<' || c == '>' || c == '"' || c == '\\' ||
         c == '\'';
}

namespace {

bool OnlyCrud(const std::string& value) {
  for (const char c : value) {
    if (!IsIdentityCrud(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool HoldsBracket(const std::string& value) { return value.find_first_of("<>") != std::string::npos; }

}  // namespace

std::optional<QuestionRefusal> IdentityRefusal(const std::string& name, const std::string& email) {
  if (OnlyCrud(name)) return QuestionRefusal{0, kIdentityNameCrudLine};
  if (HoldsBracket(name)) return QuestionRefusal{0, kIdentityNameBracketLine};
  if (HoldsBracket(email)) return QuestionRefusal{1, kIdentityEmailBracketLine};
  if (OnlyCrud(email)) return QuestionRefusal{1, kIdentityEmailCrudLine};
  return std::nullopt;
}

bool AddressHoldsPassword(const std::string& address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string::npos) return false;
  const size_t start = scheme + 3;
  const std::string authority = address.substr(start, address.find_first_of("/?#", start) - start);
  const size_t at = authority.rfind('@');
  if (at == std::string::npos) return false;
  const size_t colon = authority.find(':');
  return colon < at && colon + 1 < at;
}

std::optional<QuestionRefusal> RemoteAddressRefusal(const std::string& address) {
  if (AddressHoldsPassword(address)) return QuestionRefusal{0, kPasswordInAddressLine};
  return std::nullopt;
}

bool IsRemoteName(const std::string& remote) {
  return !remote.empty() && remote.front() != '-' && remote.front() != '.' &&
         remote.find_first_of("/\\:") == std::string::npos;
}

bool IsMissingRemote(std::string_view errors, const std::string& remote) {
  const std::string name = Trim(remote, kSpaces);
  if (!IsRemoteName(name)) return false;
  const std::string refusal = "fatal: '" + name + "' does not appear to be a git repository";
  return errors.find(refusal) != std::string_view::npos;
}

bool IsUnreachableRemoteAddress(std::string_view errors, const std::string& remote) {
  const std::string name = Trim(remote, kSpaces);
  if (!IsRemoteName(name) || IsMissingRemote(errors, name)) return false;
  const auto holds = [&](std::string_view part) { return errors.find(part) != std::string_view::npos; };
  return holds("' does not appear to be a git repository") || (holds("fatal: repository '") && holds("' not found")) ||
         holds("Repository not found") || holds("Could not resolve host") ||
         (holds("transport '") && holds("' not allowed")) ||
         (holds("git: 'remote-") && holds("' is not a git command")) || holds("nable to find remote helper for '");
}

std::string RemoteChangeQuestion(const std::string& name) {
  return "Changer l’adresse du dépôt distant « " + name + " » ?";
}

std::string RemoteChangeText(const std::string& name) {
  return "Entrez la nouvelle adresse du dépôt distant « " + name + " » (par exemple https://… ou git@…) :";
}

std::string RemoteGetUrlArgs(const std::string& name) { return "remote get-url -- " + QuoteArgument(name); }

std::string RemoteSetUrlArgs(const std::string& name, const std::string& address) {
  return "remote set-url -- " + QuoteArgument(name) + " " + QuoteArgument(address);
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
  const std::string out = Trim(output, kLineEnds, TrimEnds::End);
  const std::string err = Trim(errors, kLineEnds, TrimEnds::End);
  if (out.empty()) return err;
  if (!push || err.empty()) return out;
  return err + "\n" + out;
}

std::string RemoteFailureGitText(const std::string& output, const std::string& errors) {
  const std::string out = Trim(output, kLineEnds, TrimEnds::End);
  const std::string err = Trim(errors, kLineEnds, TrimEnds::End);
  if (out.empty()) return err;
  return err.empty() ? out : err + "\n" + out;
}

}  // namespace ferrovane
