// What a new user meets first, as data: the branch of a new repository, the git identity asked
// at the first commit, the remote asked at the first push or pull, and git's report of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "git/question_window.h"

namespace ferrovane {

// "init -b <branch>" when the trimmed branch is a valid branch name (IsValidBranchName), so that
// the new repository's branch is the one push and pull use; plain "init" otherwise. git leaves
// an existing repository's branch as it is.
std::string InitArgs(const std::string& branch);

// git refused the commit because it has no name or e-mail address to sign it with.
bool IsMissingIdentity(std::string_view errors);
// "config --global user.name <name>" (or user.email): the value as exactly one argument.
std::string GlobalIdentityArgs(const char* key, const std::string& value);
inline constexpr char kUserNameKey[] = "user.name";
inline constexpr char kUserEmailKey[] = "user.email";

inline constexpr char kIdentityTitle[] = "Ferrovane — Identité git";
inline constexpr char kIdentityText[] =
    "Git a besoin de votre nom et de votre adresse e-mail pour signer vos commits. Ils seront enregistrés dans votre "
    "configuration git globale.";
inline constexpr char kIdentityNameLabel[] = "Nom :";
inline constexpr char kIdentityEmailLabel[] = "E-mail :";

// git drops these characters from the ends of a name or an address, and < and > from anywhere
// in it; a name made of nothing else it refuses ("name consists only of disallowed characters").
bool IsIdentityCrud(unsigned char c);
inline constexpr char kIdentityNameCrudLine[] =
    "Git n’accepte pas ce nom : il ne contient que des blancs ou des signes que git retire (. , : ; < > \" ' \\).";
inline constexpr char kIdentityNameBracketLine[] = "Git n’accepte pas < ni > dans un nom : git les retirerait.";
inline constexpr char kIdentityEmailBracketLine[] =
    "Git n’accepte pas < ni > dans une adresse e-mail : entrez l’adresse seule, par exemple zoe@exemple.fr.";
inline constexpr char kIdentityEmailCrudLine[] =
    "Git n’accepte pas cette adresse e-mail : elle ne contient que des blancs ou des signes que git retire (. , : ; "
    "< > \" ' \\).";
// Why the identity window does not take the name and the address (fields 0 and 1) as they are
// typed, since git would refuse or change them; nothing when git takes both as they are.
std::optional<QuestionRefusal> IdentityRefusal(const std::string& name, const std::string& email);

// git refused the push or pull because the remote it was given (trimmed) is a name that this
// repository does not know; never for a remote given as a path or an address.
bool IsMissingRemote(std::string_view errors, const std::string& remote);
// A remote as a name rather than as a path or URL: nothing git would read as a folder or address.
bool IsRemoteName(const std::string& remote);
// "remote add -- <name> <address>": each one argument, neither read as an option.
std::string RemoteAddArgs(const std::string& name, const std::string& address);

inline constexpr char kRemoteTitle[] = "Ferrovane — Dépôt distant";
std::string RemoteQuestionText(const std::string& name);

// An address with a password in it (scheme://name:password@host…): git would keep it in clear in
// .git/config. A name alone before the "@" is no password.
bool AddressHoldsPassword(const std::string& address);
inline constexpr char kPasswordInAddressLine[] =
    "Cette adresse contient un mot de passe : il serait enregistré en clair dans .git/config. Retirez-le (le nom "
    "seul peut rester) : git demandera le mot de passe lui-même et le gardera dans le gestionnaire d’informations "
    "d’identification de Windows.";
// Why the remote window does not take the address (its only field); nothing when it may.
std::optional<QuestionRefusal> RemoteAddressRefusal(const std::string& address);

// git refused the push or pull because the address of the configured remote (trimmed name) leads
// nowhere: no repository there, a host that is not found, a transport git refuses or does not
// know. Never for a remote that is not configured (IsMissingRemote) or given as an address.
bool IsUnreachableRemoteAddress(std::string_view errors, const std::string& remote);
// The question that ends such a failure's box, and the window that then takes the new address.
std::string RemoteChangeQuestion(const std::string& name);
std::string RemoteChangeText(const std::string& name);
// "remote get-url -- <name>" and "remote set-url -- <name> <address>": each one argument.
std::string RemoteGetUrlArgs(const std::string& name);
std::string RemoteSetUrlArgs(const std::string& name, const std::string& address);

// The verb of the push made once more after the remote is added: its branch then tracks it.
inline constexpr char kPushTrackingVerb[] = "push -u";

// What a successful push or pull shows after "OK:\n": git's standard output, or, when that is
// empty, its standard error (the push's report, "To …", "main -> main"). A push that says
// something on both (the tracking line of "push -u") shows the report first, then the rest.
std::string RemoteReportText(bool push, const std::string& output, const std::string& errors);

// The text a failed push or pull shows after its prefix: standard error, then the standard
// output when there is one (a merge tells its conflicts there).
std::string RemoteFailureGitText(const std::string& output, const std::string& errors);

}  // namespace ferrovane
