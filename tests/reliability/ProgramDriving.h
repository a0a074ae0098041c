#pragma once

#include <string_view>

#include "program/Program.h"
#include "support/SettingsFileText.h"
#include "support/TypeIntoRules.h"
#include "support/WordFiles.h"

// Types a Windows-1252 word into the program's game window.
inline void TypeWord(Program& program, std::string_view cp1252) {
    TypeIntoRules(program.GameRules(), program.Game(), cp1252);
}
