#include "git/repository_trust.h"

#include <algorithm>
#include <string_view>

#include "base/argument_quoting.h"

namespace ferrovane {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A path as compared: "/" for every separator, none at its end, letters lower-cased.
std::string Comparable(const std::string& path, const std::function<std::string(const std::string&)>& lower) {
  // "C:\Work\" and "c:/work" both give "c:/work". "C:\" gives "c:" and "/" gives the empty key,
  // the forms that IsRootKey expects.
  std::string key = lower(path);
  std::replace(key.begin(), key.end(), '\\', '/');
  while (!key.empty() && key.back() == '/') key.pop_back();
  return key;
}

// "c:" (a drive's root), "" (the root of the current drive), "//server" or "//server/share".
bool IsRootKey(const std::string& key) {
  if (key.empty()) return true;
  if (key.size() == 2 && key[1] == ':') return true;
  // Counts the slashes after the leading two: "//server/share" has one and is a root,
  // "//server/share/repo" has two and is not.
  if (key.rfind("//", 0) == 0) return std::count(key.begin() + 2, key.end(), '/') <= 1;
  return false;
}

// `outer` is a folder above `inner`.
bool Holds(const std::string& outer, const std::string& inner) {
  // The slash test keeps "c:/work" from holding "c:/workshop". The size test comes first, so that
  // the index is valid and a folder never holds itself.
  return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 && inner[outer.size()] == '/';
}

}  // namespace

std::optional<std::string> DubiousRepositoryPath(const std::string& errors) {
  constexpr std::string_view kRefusal = "fatal: detected dubious ownership in repository at '";
  for (size_t start = 0; start < errors.size();) {
    size_t end = errors.find('\n', start);
    if (end == std::string::npos) end = errors.size();
    const std::string_view line = std::string_view(errors).substr(start, end - start);
    // Advanced before the test below, so that a skipped line still moves the loop on.
    start = end + 1;
    if (line.substr(0, kRefusal.size()) != kRefusal) continue;
    // The path ends at the line's last quote: a path may hold quotes of its own.
    const std::string_view rest = line.substr(kRefusal.size());
    const size_t quote = rest.rfind('\'');
    // A refusal with no closing quote or an empty path ends the search: later lines are not tried.
    if (quote == std::string_view::npos || quote == 0) return std::nullopt;
    return std::string(rest.substr(0, quote));
  }
  return std::nullopt;
}

TrustOffer TrustOfferFor(const std::string& refused, const std::string& folder, const std::string& profile,
                         const std::function<std::string(const std::string&)>& lower) {
  // safe.directory takes "*" as every repository, and "<path>/*" as every one below it; Windows
  // allows neither "*" nor "?" in a name, so a path that holds one is no folder of the user's.
  if (refused.find_first_of("*?") != std::string::npos) return TrustOffer::None;
  const std::string repository = Comparable(refused, lower);
  if (IsRootKey(repository)) return TrustOffer::Root;
  const std::string chosen = Comparable(folder, lower);
  const std::string home = Comparable(profile, lower);
  const bool holdsProfile = !home.empty() && Holds(repository, home);
  if (repository == chosen) return holdsProfile ? TrustOffer::None : TrustOffer::Ask;
  return Holds(repository, chosen) ? TrustOffer::Above : TrustOffer::None;
}

std::string TrustRefusalText(TrustOffer offer, const std::string& refused) {
  switch (offer) {
    case TrustOffer::Above:
      return "\n\nCe dépôt appartient à un autre utilisateur et se trouve au-dessus du dossier choisi : " + refused +
             "\nPour lui faire confiance, ouvrez son propre dossier dans la fenêtre.";
    case TrustOffer::Root:
      return "\n\nCe dépôt appartient à un autre utilisateur et se trouve à la racine d’un disque ou d’un partage : "
             "Ferrovane ne propose pas de lui faire confiance.";
    case TrustOffer::Ask:
    case TrustOffer::None:
      break;
  }
  return {};
}

bool SameFolder(const std::string& a, const std::string& b, const std::function<std::string(const std::string&)>& lower) {
  return !a.empty() && !b.empty() && Comparable(a, lower) == Comparable(b, lower);
}

std::string TrustRepositoryArgs(const std::string& path) {
  const bool share = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  return "config --global --add safe.directory " + QuoteArgument(share ? "%(prefix)/" + path : path);
}

}  // namespace ferrovane
