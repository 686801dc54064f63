// The program's own texts that several suites wait for or answer, written once for the tests
// (not taken from the program's sources, so that a changed text fails the suites).
#pragma once

namespace ferrovane::wine {

inline constexpr char kFirstRunQuestion[] =
    "Aucun paramètre détecté.\nSouhaitez-vous installer l’intégration IDE (outils + thème) maintenant ?";
inline constexpr char kAssistantTitle[] = "Ferrovane — Assistant d’installation IDE";
inline constexpr char kMainWindowTitle[] = "Ferrovane — Git simplifié pour PureBasic";
inline constexpr char kAskpassTitle[] = "Ferrovane — Question de git";
inline constexpr char kCommitWindowTitle[] = "Ferrovane — Commit";

}  // namespace ferrovane::wine
