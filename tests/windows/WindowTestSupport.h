#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

#include "support/PlayerInput.h"
#include "support/SettingsFileText.h"
#include "support/TempFolder.h"
#include "support/WordFiles.h"

inline QColor Background(QLabel* label) {
    return label->palette().color(QPalette::Window);
}
