#include "git/first_day.h"

#include <gtest/gtest.h>

#include <optional>

#include "git/question_window.h"
#include "base/argument_splitting.h"

namespace ferrovane {
namespace {

using Args = std::vector<std::string>;

TEST(FirstDay, ANewRepositoryTakesTheBranchThatPushAndPullUse) {
  // A usable name is trimmed and passed with -b. For any of the unusable names here the whole
  // option is dropped, which leaves the choice of the first branch to git itself.
  const struct {
    const char* branch;
    Args args;
  } cases[] = {
      {"main", {"init", "-b", "main"}},
      {" dev ", {"init", "-b", "dev"}},
      {"feature/é", {"init", "-b", "feature/é"}},
      {"", {"init"}},
      {"-x", {"init"}},             // never an option
      {"a b", {"init"}},            // no branch name
      {"main\" --bare \"", {"init"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitArguments(InitArgs(c.branch)), c.args) << c.branch;
}

TEST(FirstDay, TheIdentityIsAskedWhenGitHasNone) {
  EXPECT_TRUE(IsMissingIdentity(
      "Author identity unknown\n\n*** Please tell me who you are.\n\nRun\n\n  git config --global user.email "
      "\"you@example.com\"\n\nfatal: unable to auto-detect email address (got 'root@vm.(none)')\n"));
  EXPECT_TRUE(IsMissingIdentity("Committer identity unknown\n\n*** Please tell me who you are.\n"));
  EXPECT_FALSE(IsMissingIdentity("nothing to commit, working tree clean\n"));
  EXPECT_FALSE(IsMissingIdentity(""));
  // Each value one argument, whatever it holds.
  EXPECT_EQ(SplitArguments(GlobalIdentityArgs(kUserNameKey, "Zoé \"Z\" d'Arc \\")),
            (Args{"config", "--global", "user.name", "Zoé \"Z\" d'Arc \\"}));
  EXPECT_EQ(SplitArguments(GlobalIdentityArgs(kUserEmailKey, "--z@x")),
            (Args{"config", "--global", "user.email", "--z@x"}));
}

TEST(FirstDay, AMissingRemoteIsAddedOnlyWhenItIsANameGitDoesNotKnow) {
  const std::string refused =
      "fatal: 'origin' does not appear to be a git repository\nfatal: Could not read from remote repository.\n";
  EXPECT_TRUE(IsMissingRemote(refused, "origin"));
  // The name is trimmed before it is compared with the one git quotes in its message.
  EXPECT_TRUE(IsMissingRemote(refused, " origin "));
  // A message about another remote must not lead to adding this one.
  EXPECT_FALSE(IsMissingRemote(refused, "upstream"));
  // Git says the same of a path or an address as of an unknown name. A slash, a backslash, a
  // colon, \"..\" or an empty text shows that the value is not a remote's name, so there is
  // nothing to add.
  EXPECT_FALSE(IsMissingRemote("fatal: '../r.git' does not appear to be a git repository\n", "../r.git"));
  EXPECT_FALSE(IsMissingRemote("fatal: 'C:\\r' does not appear to be a git repository\n", "C:\\r"));
  EXPECT_FALSE(IsMissingRemote("fatal: 'h:r' does not appear to be a git repository\n", "h:r"));
  EXPECT_FALSE(IsMissingRemote("fatal: '..' does not appear to be a git repository\n", ".."));
  EXPECT_FALSE(IsMissingRemote("fatal: '' does not appear to be a git repository\n", ""));
  // The -- ends the options, so a name or address that begins with a dash is still read as a
  // value. The final backslash must come back unchanged and not swallow the closing quote.
  EXPECT_EQ(SplitArguments(RemoteAddArgs("origin", "C:\\dépôts\\r.git\\")),
            (Args{"remote", "add", "--", "origin", "C:\\dépôts\\r.git\\"}));
  EXPECT_EQ(SplitArguments(RemoteAddArgs("o", "a \"b\"")), (Args{"remote", "add", "--", "o", "a \"b\""}));
  EXPECT_EQ(RemoteQuestionText("origin"),
            "Le dépôt distant « origin » n’est pas encore configuré dans ce dépôt. Entrez son adresse (par exemple "
            "https://… ou git@…) pour l’ajouter :");
}

TEST(FirstDay, APushShowsGitsReportAndAPullItsOutput) {
  const std::string report = "To ../remote.git\n * [new branch]      main -> main\n";
  const std::string tracking = "branch 'main' set up to track 'origin/main'.\n";
  EXPECT_EQ(RemoteReportText(true, "", report), "To ../remote.git\n * [new branch]      main -> main");
  // The arguments are whether this is a push, then standard output, then standard error. Git
  // writes its push report to standard error, so for a push that part comes first and the tracking
  // line from standard output follows.
  EXPECT_EQ(RemoteReportText(true, tracking, report),
            "To ../remote.git\n * [new branch]      main -> main\nbranch 'main' set up to track 'origin/main'.");
  EXPECT_EQ(RemoteReportText(true, "", "Everything up-to-date\n"), "Everything up-to-date");
  // A pull shows standard output alone; standard error is used only when the former is empty.
  EXPECT_EQ(RemoteReportText(false, "Already up to date.\n", "From ../remote\n"), "Already up to date.");
  EXPECT_EQ(RemoteReportText(false, "", "From ../remote\n"), "From ../remote");
  EXPECT_EQ(RemoteReportText(false, "", ""), "");
  // After a failure both outputs are shown, standard error first.
  EXPECT_EQ(RemoteFailureGitText("CONFLICT (content): a\n", "From ../r\n"), "From ../r\nCONFLICT (content): a");
  EXPECT_EQ(RemoteFailureGitText("", "fatal: x\n"), "fatal: x");
  EXPECT_EQ(RemoteFailureGitText("x\n", ""), "x");
}

TEST(FirstDay, AnIdentityThatGitWouldRefuseOrChangeIsRefusedWithItsLine) {
  const struct Case {
    const char* name;
    const char* email;
    std::optional<size_t> field;  // the field refused; nothing when both are taken
    const char* line;
  } cases[] = {
      {"Zoé \"Z\" d'Arc", "zoe@exemple.invalid", std::nullopt, nullptr},
      {"-", "a@b", std::nullopt, nullptr},  // git keeps a name of any other sign
      {"Zoé.", ".zoe@x.", std::nullopt, nullptr},  // git trims those ends, and keeps a name
      {".", "zoe@exemple.invalid", 0, kIdentityNameCrudLine},
      {"., :;\"'\\<>", "zoe@exemple.invalid", 0, kIdentityNameCrudLine},
      {"Zoé <zoe@x>", "zoe@x", 0, kIdentityNameBracketLine},
      {"Zoé", "<zoe@exemple.invalid>", 1, kIdentityEmailBracketLine},
      {"Zoé", "zoe>@x", 1, kIdentityEmailBracketLine},
      {"Zoé", ".", 1, kIdentityEmailCrudLine},
      {".", "<", 0, kIdentityNameCrudLine},  // the first field first
  };
  for (const Case& c : cases) {
    const auto refusal = IdentityRefusal(c.name, c.email);
    ASSERT_EQ(refusal.has_value(), c.field.has_value()) << c.name << " " << c.email;
    if (!refusal) continue;
    EXPECT_EQ(refusal->field, *c.field) << c.name << " " << c.email;
    EXPECT_EQ(refusal->line, c.line) << c.name << " " << c.email;
  }
  EXPECT_TRUE(IsIdentityCrud(' ') && IsIdentityCrud('\t') && IsIdentityCrud(1) && IsIdentityCrud('\''));
  EXPECT_FALSE(IsIdentityCrud('-') || IsIdentityCrud('@') || IsIdentityCrud(0xC3));
}

TEST(FirstDay, AnAddressWithAPasswordIsRefusedAndANameAloneIsNot) {
  for (const char* refused : {"https://nom:motdepasse@exemple.invalid/r.git", "http://a:b@127.0.0.1:8080/r.git",
                              "ssh://git:secret@h/r.git", "https://nom:mot@de@passe@h/r"}) {
    EXPECT_TRUE(AddressHoldsPassword(refused)) << refused;
    const auto refusal = RemoteAddressRefusal(refused);
    ASSERT_TRUE(refusal) << refused;
    EXPECT_EQ(refusal->field, 0u);
    EXPECT_EQ(refusal->line, kPasswordInAddressLine);
  }
  for (const char* taken : {"https://nom@exemple.invalid/r.git", "https://exemple.invalid:8443/r.git",
                            "https://nom:@h/r.git", "git@h:r.git", "ssh://git@[::1]:22/r.git", "../r.git",
                            "C:\\dépôts\\r.git", "https://h/r.git?a=b:c@d", "https://h/a:b@c"}) {
    EXPECT_FALSE(AddressHoldsPassword(taken)) << taken;
    EXPECT_FALSE(RemoteAddressRefusal(taken)) << taken;
  }
  EXPECT_NE(std::string(kPasswordInAddressLine).find("en clair dans .git/config"), std::string::npos);
}

// git 2.39's texts for a configured remote whose address leads nowhere.
TEST(FirstDay, AnAddressThatLeadsNowhereIsToldApartFromARemoteNotConfigured) {
  const char* nowhere[] = {
      "fatal: '../nowhere.git' does not appear to be a git repository\nfatal: Could not read from remote "
      "repository.\n",
      "fatal: repository 'http://127.0.0.1:8080/r.git/' not found\n",
      "remote: Repository not found.\nfatal: repository 'https://h/r.git/' not found\n",
      "ERROR: Repository not found.\nfatal: Could not read from remote repository.\n",
      "fatal: unable to access 'https://x.invalid/r.git/': Could not resolve host: x.invalid\n",
      "ssh: Could not resolve hostname x.invalid: Name or service not known\n",
      "fatal: transport 'ext' not allowed\n",
      "git: 'remote-htps' is not a git command. See 'git --help'.\n",
      "fatal: Unable to find remote helper for 'htps'\n",
  };
  for (const char* said : nowhere) {
    EXPECT_TRUE(IsUnreachableRemoteAddress(said, "origin")) << said;
    EXPECT_TRUE(IsUnreachableRemoteAddress(said, " amont ")) << said;
    EXPECT_FALSE(IsUnreachableRemoteAddress(said, "../nowhere.git")) << "an address given as the remote: " << said;
    EXPECT_FALSE(IsUnreachableRemoteAddress(said, "")) << said;
  }
  EXPECT_FALSE(IsUnreachableRemoteAddress("fatal: 'origin' does not appear to be a git repository\n", "origin"))
      << "not configured: the remote window adds it";
  EXPECT_FALSE(IsUnreachableRemoteAddress(" ! [rejected]        main -> main (fetch first)\n", "origin"));
  EXPECT_FALSE(IsUnreachableRemoteAddress("fatal: Authentication failed for 'https://h/r.git/'\n", "origin"));
  EXPECT_EQ(RemoteChangeQuestion("origin"), "Changer l’adresse du dépôt distant « origin » ?");
  EXPECT_EQ(SplitArguments(RemoteGetUrlArgs("origin")), (Args{"remote", "get-url", "--", "origin"}));
  EXPECT_EQ(SplitArguments(RemoteSetUrlArgs("origin", "C:\\mes dépôts\\r.git")),
            (Args{"remote", "set-url", "--", "origin", "C:\\mes dépôts\\r.git"}));
  EXPECT_EQ(SplitArguments(RemoteSetUrlArgs("o", "-x \"y\"")), (Args{"remote", "set-url", "--", "o", "-x \"y\""}));
}

TEST(FirstDay, TheQuestionWindowHasItsFieldsThenTheLineOfARefusalThenOkAndAnnuler) {
  const QuestionLayout two = QuestionLayoutFor(40, {kIdentityNameLabel, kIdentityEmailLabel});
  const std::vector<std::pair<int, ControlKind>> expected{
      {QuestionText, ControlKind::Label},     {QuestionFirstLabel, ControlKind::Label},
      {QuestionFirstField, ControlKind::TextField}, {QuestionFirstLabel + 2, ControlKind::Label},
      {QuestionFirstField + 2, ControlKind::TextField}, {QuestionNote, ControlKind::Label},
      {QuestionAccept, ControlKind::DefaultButton}, {QuestionRefuse, ControlKind::Button}};
  ASSERT_EQ(two.controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(two.controls[i].number, expected[i].first) << i;
    EXPECT_EQ(two.controls[i].kind, expected[i].second) << i;
    const ControlSpec& c = two.controls[i];
    EXPECT_LE(c.x + c.width, two.width - 12) << i;
  }
  EXPECT_STREQ(two.controls[1].text, "Nom :");
  EXPECT_STREQ(two.controls[3].text, "E-mail :");
  EXPECT_STREQ(two.controls[5].text, "") << "no refusal before an answer";
  EXPECT_EQ(two.controls[5].height, kQuestionNoteHeight);
  EXPECT_GT(two.controls[5].y, two.controls[4].y + two.controls[4].height - 1) << "under the fields";
  EXPECT_GT(two.controls[6].y, two.controls[5].y + two.controls[5].height - 1) << "above the buttons";
  EXPECT_STREQ(two.controls[6].text, "OK");
  EXPECT_STREQ(two.controls[7].text, "Annuler");
  EXPECT_EQ(two.controls[0].height, 40) << "the text as tall as measured";
  EXPECT_EQ(two.height, two.controls.back().y + two.controls.back().height + 12);
  EXPECT_GT(two.controls[4].y, two.controls[2].y + two.controls[2].height - 1) << "no overlap";

  const QuestionLayout one = QuestionLayoutFor(40, {""});
  ASSERT_EQ(one.controls.size(), 5u) << "a field without a label";
  EXPECT_EQ(one.controls[1].number, QuestionFirstField);
  EXPECT_EQ(one.controls[1].x, 12);
  EXPECT_EQ(one.controls[1].width, kQuestionTextWidth);
  EXPECT_EQ(QuestionLayoutFor(0, {""}).controls[0].height, kQuestionTextMinHeight);
  EXPECT_EQ(QuestionLayoutFor(5000, {""}).controls[0].height, kQuestionTextMaxHeight);
}

}  // namespace
}  // namespace ferrovane
