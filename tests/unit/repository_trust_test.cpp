/*
 * Pins the steps from git's refusal of a repository owned by someone else to what the user is
 * offered. A path is read out of git's error output, compared with the chosen folder to give a
 * TrustOffer, and the offer then picks the text to show, while TrustRepositoryArgs turns a path
 * into the arguments of a git config run. The steps are fed by hand here, so a change in the form
 * of path that one step gives does not fail the test of the next. Refused paths mostly carry
 * forward slashes and chosen folders backslashes, and the comparisons have to take both.
 */
#include "git/repository_trust.h"

#include <gtest/gtest.h>

#include "base/ascii_text.h"
#include "base/argument_splitting.h"

namespace ferrovane {
namespace {

using Args = std::vector<std::string>;

// The sentence counts at the start of a line, and the path runs from the first quote to the one
// that ends that line, so the apostrophe in l'été stays inside it. A line end after the quote is
// not needed, but the quote is: 'cut gives no path rather than half of one.
TEST(RepositoryTrust, OnlyGitsOwnRefusalOfTheLocalRepositoryNamesAPath) {
  const struct {
    const char* errors;
    std::optional<std::string> path;
  } refusals[] = {
      {"fatal: detected dubious ownership in repository at 'D:/Projets/jeu'\n'D:/Projets/jeu' is owned by:\n"
       "\tBUILTIN/Administrators (S-1-5-32-544)\nbut the current user is:\n\tPC/ana (S-1-5-21-1-2-3-1001)\n"
       "To add an exception for this directory, call:\n\n\tgit config --global --add safe.directory D:/Projets/jeu\n",
       "D:/Projets/jeu"},
      {"fatal: detected dubious ownership in repository at '//serveur/partage/l'été'\n", "//serveur/partage/l'été"},
      {"fatal: detected dubious ownership in repository at '/srv/git/a b'", "/srv/git/a b"},
      {"warning: x\nfatal: detected dubious ownership in repository at 'D:/b'\n", "D:/b"},
      // A server's text, however it is worded, and the sentence inside another line.
      {"remote: fatal: detected dubious ownership in repository at '*'\nerror: failed to push some refs\n",
       std::nullopt},
      {"error: hook said fatal: detected dubious ownership in repository at 'D:/x'\n", std::nullopt},
      {"fatal: not a git repository (or any of the parent directories): .git\n", std::nullopt},
      {"fatal: detected dubious ownership in repository at 'cut", std::nullopt},
      {"", std::nullopt},
  };
  // The optional is compared whole, so an empty path returned in place of nullopt fails too.
  for (const auto& r : refusals) EXPECT_EQ(DubiousRepositoryPath(r.errors), r.path) << r.errors;
}

// Rows that fit two answers show which check wins: "C:/" lies above C:\Work\jeu and still gives
// Root, and "C:/Users" chosen itself gives None because it holds the profile, while with
// C:\Users\ana\jeu chosen it gives Above. The jeu and jeu2 rows keep a plain prefix test from
// passing, as a parent has to end at a separator.
TEST(RepositoryTrust, OfferedOnlyForTheChosenFolderItself) {
  // Case folding is handed in by the caller. Folding ASCII is enough here, since no row differs in
  // the case of an accented letter.
  const auto lower = [](const std::string& s) { return AsciiLower(s); };
  const std::string profile = "C:\\Users\\ana";
  const struct {
    const char* refused;
    const char* folder;
    TrustOffer offer;
  } cases[] = {
      {"D:/Projets/jeu", "D:\\Projets\\jeu\\", TrustOffer::Ask},  // the IDE's folder, with its backslash
      {"d:/projets/JEU", "D:\\Projets\\jeu", TrustOffer::Ask},
      {"//serveur/partage/jeu", "\\\\serveur\\partage\\jeu", TrustOffer::Ask},
      {"C:/Users/ana/jeu", "C:\\Users\\ana\\jeu", TrustOffer::Ask},
      {"C:/Users/ana", "C:\\Users\\ana", TrustOffer::Ask},  // the profile itself holds no other
      // A repository that someone may have put above the project.
      {"D:/partage", "D:\\partage\\mon-projet", TrustOffer::Above},
      {"D:/partage", "D:\\partage\\a\\b\\", TrustOffer::Above},
      {"//serveur/partage/commun", "\\\\serveur\\partage\\commun\\jeu", TrustOffer::Above},
      {"C:/Users", "C:\\Users\\ana\\jeu", TrustOffer::Above},
      // Roots, whoever chose them.
      {"C:/", "C:\\", TrustOffer::Root},
      {"C:/", "C:\\Work\\jeu", TrustOffer::Root},
      {"E:", "E:\\jeu", TrustOffer::Root},
      {"//serveur/partage", "\\\\serveur\\partage", TrustOffer::Root},
      {"//serveur/partage/", "\\\\serveur\\partage\\jeu", TrustOffer::Root},
      {"/", "C:\\jeu", TrustOffer::Root},
      // A folder that holds the user's profile, chosen itself.
      {"C:/Users", "C:\\Users", TrustOffer::None},
      // Neither the folder nor above it: a repository on disk that git met (a remote).
      {"D:/remotes/bare.git", "D:\\Projets\\jeu", TrustOffer::None},
      {"D:/Projets/jeu2", "D:\\Projets\\jeu", TrustOffer::None},
      {"D:/Projets/jeu", "D:\\Projets\\jeu2", TrustOffer::None},
      // Patterns, which safe.directory would take for more than one repository.
      {"*", "D:\\Projets\\jeu", TrustOffer::None},
      {"D:/Projets/je?", "D:\\Projets\\je?", TrustOffer::None},
      // git compares the rest literally: brackets are letters of a name like others.
      {"D:/Projets/projet [v2]", "D:\\Projets\\projet [v2]\\", TrustOffer::Ask},
      {"D:/Projets/[j]eu", "D:\\Projets\\[j]eu", TrustOffer::Ask},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrustOfferFor(c.refused, c.folder, profile, lower), c.offer) << c.refused << " for " << c.folder;
}

// One separator at the end is ignored on either side and brackets are plain letters, but a folder
// inside the other is not the same folder.
TEST(RepositoryTrust, SameFolderTakesBothSeparatorsAndAnyCase) {
  const auto lower = [](const std::string& s) { return AsciiLower(s); };
  EXPECT_TRUE(SameFolder("C:\\Outils\\Ferrovane\\", "c:/outils/ferrovane", lower));
  EXPECT_TRUE(SameFolder("C:\\Outils\\[v2]", "C:/Outils/[v2]/", lower));
  EXPECT_FALSE(SameFolder("C:\\Outils\\Ferrovane", "C:\\Outils\\Ferrovane\\jeu", lower));
  // Two empty texts would be equal after folding, so the empty case has to be ruled out by itself;
  // otherwise an unset folder would match an unset path.
  EXPECT_FALSE(SameFolder("", "", lower)) << "no folder is none";
  EXPECT_FALSE(SameFolder("C:\\Outils", "", lower));
}

// The refusal texts and kNoFolderChosenText begin with two line ends because they follow another
// message. The question works the other way round: it ends with a blank line and the path is put
// after it.
TEST(RepositoryTrust, TextsAndTheConfigurationRun) {
  EXPECT_EQ(TrustRefusalText(TrustOffer::Above, "D:/partage"),
            "\n\nCe dépôt appartient à un autre utilisateur et se trouve au-dessus du dossier choisi : D:/partage"
            "\nPour lui faire confiance, ouvrez son propre dossier dans la fenêtre.");
  EXPECT_EQ(TrustRefusalText(TrustOffer::Root, "C:/"),
            "\n\nCe dépôt appartient à un autre utilisateur et se trouve à la racine d’un disque ou d’un partage : "
            "Ferrovane ne propose pas de lui faire confiance.");
  // Both offers give an empty text, so a caller can append the result without looking at the offer
  // first.
  EXPECT_EQ(TrustRefusalText(TrustOffer::None, "*"), "");
  EXPECT_EQ(TrustRefusalText(TrustOffer::Ask, "D:/x"), "");
  EXPECT_EQ(std::string(kTrustRepositoryQuestion) + "D:/x",
            "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\nD:/x");

  EXPECT_EQ(std::string("x") + kNoFolderChosenText,
            "x\n\nAucun dossier de dépôt n’a été choisi : enregistrez la source dans le dossier de votre dépôt, ou "
            "choisissez-le dans la fenêtre.");

  // Splitting the line again checks what the started program would receive, whatever quoting was
  // used: the blank in "mon jeu" must not cut the path in two.
  EXPECT_EQ(SplitArguments(TrustRepositoryArgs("D:/Projets/mon jeu")),
            (Args{"config", "--global", "--add", "safe.directory", "D:/Projets/mon jeu"}));
  // A path that begins with two separators gets %(prefix)/ in front and is otherwise unchanged,
  // hence three slashes in a row.
  EXPECT_EQ(SplitArguments(TrustRepositoryArgs("//serveur/partage/jeu")).back(),
            "%(prefix)///serveur/partage/jeu");
  // The backslash at the end is the hard case, since by the usual Windows rules a backslash before
  // a closing quote escapes that quote.
  EXPECT_EQ(SplitArguments(TrustRepositoryArgs("\\\\serveur\\partage\\")).back(),
            "%(prefix)/\\\\serveur\\partage\\");
}

}  // namespace
}  // namespace ferrovane
