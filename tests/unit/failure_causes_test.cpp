#include "git/failure_causes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ferrovane {
namespace {

// git's own texts (git 2.39, as Git for Windows prints them: it ships no translations).
TEST(FailureCauses, OneFrenchLineForEachCommonFailure) {
  const struct Case {
    const char* said;
    std::optional<std::string> line;
  } cases[] = {
      {"fatal: not a git repository (or any of the parent directories): .git\n",
       "Ce dossier n’est pas un dépôt git : « Init repo » (ou l’outil « Git - Init ») en crée un."},
      {"error: src refspec main does not match any\nerror: failed to push some refs to '../remote.git'\n",
       "La branche « main » n’existe pas ici : choisissez une branche existante dans la fenêtre, puis « Sauver "
       "défauts »."},
      {"fatal: couldn't find remote ref feature/x\n",
       "La branche « feature/x » n’existe pas ici : choisissez une branche existante dans la fenêtre, puis « Sauver "
       "défauts »."},
      {"fatal: couldn't find remote ref main\r\n",
       "La branche « main » n’existe pas ici : choisissez une branche existante dans la fenêtre, puis « Sauver "
       "défauts »."},
      {"To ../remote.git\n ! [rejected]        main -> main (fetch first)\nerror: failed to push some refs\n",
       "Le dépôt distant a des commits que vous n’avez pas : faites « Pull », puis poussez de nouveau."},
      {"To ../remote.git\n ! [rejected]        main -> main (non-fast-forward)\n",
       "Le dépôt distant a des commits que vous n’avez pas : faites « Pull », puis poussez de nouveau."},
      {" ! [rejected]        main -> main (stale info)\n", std::nullopt},  // a forced push's refusal: not that
      {"Auto-merging a.txt\nCONFLICT (content): Merge conflict in a.txt\n",
       "Conflit : corrigez les fichiers marqués dans l’éditeur, puis « Add + Commit »."},
      {"error: Your local changes to the following files would be overwritten by merge:\n\ta.txt\n",
       "Des modifications non validées bloquent le pull : faites d’abord « Add + Commit »."},
      {"remote: Invalid username or password.\nfatal: Authentication failed for 'https://h/r.git/'\n",
       "Le serveur a refusé l’identification : pour https, utilisez un jeton d’accès à la place du mot de passe du "
       "compte."},
      {"remote: Invalid username or password.\n",
       "Le serveur a refusé l’identification : pour https, utilisez un jeton d’accès à la place du mot de passe du "
       "compte."},
      {"git@h: Permission denied (publickey).\nfatal: Could not read from remote repository.\n",
       "Le serveur refuse votre clé ssh : ajoutez votre clé publique à votre compte sur le serveur."},
      {"fatal: unable to access 'https://nowhere.invalid/r.git/': Could not resolve host: nowhere.invalid\n",
       "Serveur introuvable : vérifiez la connexion et l’adresse du dépôt distant."},
      {"On branch main\nnothing to commit, working tree clean\n", std::nullopt},  // "Échec ou rien à valider" says it
      {"fatal: 'origin' does not appear to be a git repository\n", std::nullopt},
      {"error: could not lock config file C:/Users/zoe/.gitconfig: File exists\n",
       "Le fichier de configuration de git (C:/Users/zoe/.gitconfig) est verrouillé par un autre programme ou en "
       "lecture seule."},
      {"error: could not lock config file /home/z/.gitconfig: Permission denied\n",
       "Le fichier de configuration de git (/home/z/.gitconfig) est verrouillé par un autre programme ou en lecture "
       "seule."},
      {"error: could not commit config file C:/Users/zoe/.gitconfig\n",
       "Le fichier de configuration de git (C:/Users/zoe/.gitconfig) est verrouillé par un autre programme ou en "
       "lecture seule."},
      {"error: could not write config file C:/Users/zoe/.gitconfig: Permission denied\n",
       "Le fichier de configuration de git (C:/Users/zoe/.gitconfig) est verrouillé par un autre programme ou en "
       "lecture seule."},
      {"fatal: '../nowhere.git' does not appear to be a git repository\nfatal: Could not read from remote repository.\n",
       "Aucun dépôt git à l’adresse « ../nowhere.git » : vérifiez l’adresse du dépôt distant."},
      {"fatal: repository 'http://127.0.0.1:8080/r.git/' not found\n",
       "Aucun dépôt git à l’adresse « http://127.0.0.1:8080/r.git/ » : vérifiez l’adresse du dépôt distant."},
      {"ERROR: Repository not found.\nfatal: Could not read from remote repository.\n",
       "Le serveur ne montre aucun dépôt à cette adresse : vérifiez l’adresse du dépôt distant, et que votre compte y "
       "a accès."},
      {"ssh: Could not resolve hostname x.invalid: Name or service not known\n",
       "Serveur introuvable : vérifiez la connexion et l’adresse du dépôt distant."},
      {"fatal: transport 'ext' not allowed\n",
       "Git refuse le protocole « ext » de l’adresse du dépôt distant : utilisez une adresse https://…, ssh://… ou "
       "git@…."},
      {"git: 'remote-htps' is not a git command. See 'git --help'.\n",
       "Git ne connaît pas le protocole « htps » de l’adresse du dépôt distant : utilisez une adresse https://…, "
       "ssh://… ou git@…."},
      {"fatal: Unable to find remote helper for 'htps'\n",
       "Git ne connaît pas le protocole « htps » de l’adresse du dépôt distant : utilisez une adresse https://…, "
       "ssh://… ou git@…."},
      {"error: src refspec  does not match any\n", std::nullopt},  // no name to tell
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureCauseLine(c.said), c.line) << c.said;
}

TEST(FailureCauses, TheLineFollowsGitsTextAfterABlankLine) {
  // The newline that ends git's text is dropped before the two that make the blank line, so the
  // gap stays one line high.
  EXPECT_EQ(FailureText("Échec: \n", "fatal: not a git repository (or any of the parent directories): .git\n"),
            "Échec: \nfatal: not a git repository (or any of the parent directories): .git\n\nCe dossier n’est pas un "
            "dépôt git : « Init repo » (ou l’outil « Git - Init ») en crée un.");
  // Without a known cause nothing follows git's text, not even the blank line.
  EXPECT_EQ(FailureText("Échec: \n", "fatal: something else\n"), "Échec: \nfatal: something else");
  // Cut to the lines a box holds, the cause still shown after them.
  std::string many;
  // Fifty conflict lines, f0 to f49. Forty are kept, so f39 is the last one shown and the other
  // ten are replaced by a line that counts them.
  for (int i = 0; i < 50; ++i) many += "CONFLICT (content): Merge conflict in f" + std::to_string(i) + "\n";
  const std::string text = FailureText("Échec: \n", many);
  // Only the join is searched for: the last kept line, the count, the blank line and the start of
  // the advice.
  EXPECT_NE(text.find("f39\n… (10 lignes de plus)\n\nConflit : "), std::string::npos) << text;
}

}  // namespace
}  // namespace ferrovane
