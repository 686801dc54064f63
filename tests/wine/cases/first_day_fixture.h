// What the first-day suites share: git's own defaults in its global configuration, the
// operations' git calls, and the question windows of ours (the identity, the remote) as the
// user sees and answers them.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

using Args = std::vector<std::string>;

inline constexpr char kIdentityTitle[] = "Ferrovane — Identité git";
inline constexpr char kRemoteTitle[] = "Ferrovane — Dépôt distant";
inline constexpr auto kQuestionWait = std::chrono::seconds(20);

// The numbers of a question window's controls.
enum QuestionNumber { kAccept = 1, kRefuse = 2, kNote = 229, kText = 230, kFirstLabel = 231, kFirstField = 232 };

// What a commit asks of git before it stages (the unmerged entries) and before the identity
// window opens (git's global values).
inline const Args kUnmergedLookup{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"};
// The lookup of the branch HEAD names, which a push or pull runs first.
inline const Args kCurrentBranch{"--no-pager", "symbolic-ref", "-q", "HEAD"};
inline const Args kIdentityLookup{"config", "--global", "--get-regexp", "^user\\.(name|email)$"};

// The arguments with "-c core.quotePath=false" before them, as the runs whose names a box shows.
Args WithNames(Args args);
std::string Trimmed(std::string text);
bool StartsWith(const std::string& text, const std::string& start);

// The value of a key in git's global configuration; nothing when it is not set.
std::optional<std::string> GlobalValue(const std::string& key);
void SetGlobal(const std::string& key, const std::optional<std::string>& value);

// While it lives, git's global configuration holds none of the values the harness gives it for
// the other suites: git's own defaults. A machine whose name makes git guess an address gets
// user.useConfigOnly, so that git refuses a commit without an identity there too, as on Windows.
class GitsOwnDefaults {
 public:
  GitsOwnDefaults();
  ~GitsOwnDefaults();
  GitsOwnDefaults(const GitsOwnDefaults&) = delete;
  GitsOwnDefaults& operator=(const GitsOwnDefaults&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Ferrovane with these arguments and no project of the IDE.
LaunchOptions Options(const Args& args);
// The arguments of git's runs logged so far, without the check of git and the top-level lookup.
std::vector<Args> CallArgs();

// A question window of ours as the user sees it.
struct Question {
  HWND window = nullptr;
  std::string text;
  std::vector<std::string> labels;  // of its fields; "" for a field without one
  std::vector<std::string> buttons;
  HWND owner = nullptr;
};

Question WaitForQuestion(const Session& session, const char* title);
void Type(HWND window, int field, const std::string& text);
// The answer: each value into its field, then the button.
void Answer(const Question& q, const std::vector<std::string>& values, int button);

}  // namespace ferrovane::wine
