#include "platform/Utf8Locale.h"

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <string>

#include <langinfo.h>
#include <strings.h>

namespace {

bool IsUtf8(const char* codeset) {
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The UTF-8 locale that stands in for the current one, now the character type.
std::string SwitchToUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string language = current != nullptr ? current : "";
    // fr_FR.ISO-8859-1 and fr_FR@euro give fr_FR.
    language = language.substr(0, language.find_first_of(".@"));
    if (!language.empty() && language != "C" && language != "POSIX") {
        const std::string utf8 = language + ".UTF-8";
        if (std::setlocale(LC_CTYPE, utf8.c_str()) != nullptr) {
            return utf8;
        }
    }
    for (const char* fallback : {"C.UTF-8", "C.utf8"}) {
        if (std::setlocale(LC_CTYPE, fallback) != nullptr) {
            return fallback;
        }
    }
    return {};
}

}  // namespace

void UseUtf8CharacterType() {
    if (IsUtf8(nl_langinfo(CODESET))) {
        return;
    }
    const std::string utf8 = SwitchToUtf8();
    if (utf8.empty()) {
        return;
    }
    // The first of these that is set names the locale of the dead keys.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            qputenv(variable, QByteArray::fromStdString(utf8));
            return;
        }
    }
}
