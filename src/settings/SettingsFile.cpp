#include "settings/SettingsFile.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/Cp1252.h"
#include "base/Platform.h"
#include "base/SafeFile.h"
#include "settings/SettingsText.h"

#include <sys/stat.h>

namespace {

void ShowReadMessage(Platform& platform) {
    platform.MessageBox("Impossible d'ouvrir le fichier de configuration 'quintelle.ini' !",
                        MessageStyle::Exclamation, "Erreur !");
}

void ShowWriteMessage(Platform& platform) {
    platform.MessageBox("Impossible d'écrire le fichier de configuration 'quintelle.ini' !",
                        MessageStyle::Exclamation, "Erreur !");
}

std::optional<std::string> ReadSettingsFile() {
    RollBackInterruptedRewrite(SettingsFileName);
    return ReadWholeFile(SettingsFileName, LargestSettingsFile);
}

// What a save does with the file it replaces: a file that the game cannot
// read whole, or that holds more than its sixteen lines, is kept beside the
// new one rather than lost, and so is one that reads whole now but did not
// at the load. A missing or empty file holds nothing to keep.
OldContent WhatToKeep(const SettingsState& settings) {
    struct stat status {};
    if (stat(SettingsFileName, &status) != 0 || status.st_size == 0) {
        return OldContent::Dropped;
    }
    if (settings.FileNotRead) {
        return OldContent::KeptAsBackup;
    }
    std::optional<std::string> bytes = ReadSettingsFile();
    return bytes && ReadsWhole(*bytes) ? OldContent::Dropped : OldContent::KeptAsBackup;
}

}  // namespace

bool LoadSettings(SettingsState& settings, Platform& platform) {
    std::optional<std::string> bytes = ReadSettingsFile();
    settings.FileNotRead = !bytes || !ParseSettings(*bytes, settings);
    if (settings.FileNotRead) {
        ShowReadMessage(platform);
        return false;
    }
    return true;
}

void LoadColours(const std::function<void(Colour)>& apply, Platform& platform) {
    std::optional<std::string> bytes = ReadSettingsFile();
    if (!bytes || !ParseColours(*bytes, apply)) {
        ShowReadMessage(platform);
    }
}

bool SaveSettings(SettingsState& settings, Colour screenColour, Colour textBackColour,
                  Colour textColour, Platform& platform) {
    std::string bytes = FormatSettings(settings, screenColour, textBackColour, textColour);
    std::string keptAs;
    if (!ReplaceFileSafely(SettingsFileName, bytes, WhatToKeep(settings), &keptAs)) {
        ShowWriteMessage(platform);
        return false;
    }
    settings.FileNotRead = false;
    // "quintelle.ini.bak" is where the player is told to look; a backup that
    // had to take another name, that one being taken, is named to them.
    if (!keptAs.empty() && keptAs != BackupFileName) {
        platform.MessageBox(
            "Le fichier de configuration 'quintelle.ini' ne se lisait pas en "
            "entier : son ancien contenu est gardé dans '" +
                Cp1252::FileNameToUtf8(keptAs) + "'.",
            MessageStyle::Information, "Quintelle");
    }
    return true;
}
