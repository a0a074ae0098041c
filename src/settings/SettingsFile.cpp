#include "settings/SettingsFile.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "settings/SafeFile.h"
#include "settings/SettingsText.h"

namespace {

void ShowReadMessage(Platform& platform) {
    platform.MessageBox("Impossible d'ouvrir le fichier de configuration 'quintelle.ini' !",
                        MessageStyle::Exclamation, "Erreur !");
}

void ShowWriteMessage(Platform& platform) {
    platform.MessageBox("Impossible d'écrire le fichier de configuration 'quintelle.ini' !",
                        MessageStyle::Exclamation, "Erreur !");
}

}  // namespace

bool LoadSettings(SettingsState& settings, Platform& platform) {
    std::optional<std::string> bytes = ReadWholeFile(SettingsFileName);
    if (!bytes || !ParseSettings(*bytes, settings)) {
        ShowReadMessage(platform);
        return false;
    }
    return true;
}

void LoadColours(const std::function<void(Colour)>& apply, Platform& platform) {
    std::optional<std::string> bytes = ReadWholeFile(SettingsFileName);
    if (!bytes || !ParseColours(*bytes, apply)) {
        ShowReadMessage(platform);
    }
}

bool SaveSettings(const SettingsState& settings, Colour screenColour, Colour textBackColour,
                  Colour textColour, Platform& platform) {
    std::string bytes = FormatSettings(settings, screenColour, textBackColour, textColour);
    if (!ReplaceFileSafely(SettingsFileName, bytes)) {
        ShowWriteMessage(platform);
        return false;
    }
    return true;
}
