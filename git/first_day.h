// What a new user meets first, as data: the branch of a new repository, the git identity asked
// at the first commit, the remote asked at the first push or pull, and git's report of them.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

// "init -b <branch>" when the trimmed branch is a valid branch name (IsValidBranchName), so that
// the new repository's branch is the one push and pull use; plain "init" otherwise. git leaves
// an existing repository's branch as it is.
std::string InitArgs(const std::string& branch);

// The text of a field without the blanks and tabs at its ends.
std::string TrimField(std::string_view value);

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

// git refused the push or pull because the remote it was given (trimmed) is a name that this
// repository does not know; never for a remote given as a path or an address.
bool IsMissingRemote(std::string_view errors, const std::string& remote);
// A remote as a name rather than as a path or URL: nothing git would read as a folder or address.
bool IsRemoteName(const std::string& remote);
// "remote add -- <name> <address>": each one argument, neither read as an option.
std::string RemoteAddArgs(const std::string& name, const std::string& address);

inline constexpr char kRemoteTitle[] = "Ferrovane — Dépôt distant";
std::string RemoteQuestionText(const std::string& name);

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
