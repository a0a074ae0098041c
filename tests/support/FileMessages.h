#pragma once

#include <string>

// The program's messages about the files it could not read or write, as the
// player reads them (UTF-8).
inline const std::string SettingsReadError =
    "Impossible d'ouvrir le fichier de configuration 'quintelle.ini' !";
inline const std::string SettingsWriteError =
    "Impossible d'écrire le fichier de configuration 'quintelle.ini' !";
inline const std::string WordsReadError = "Impossible d'ouvrir le fichier de mots 'mots.dat' !";
inline const std::string WordsWriteError = "Impossible d'écrire le fichier de mots 'mots.dat' !";
inline const std::string HelpReadError = "Impossible d'ouvrir le fichier d'aide 'quintelle.hlp' !";
