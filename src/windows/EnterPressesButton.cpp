#include "windows/EnterPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
        return false;
    }
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !button->hasFocus() || !button->isEnabled() || button->autoDefault() ||
        button->isDefault() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    // A held key presses once: its repeats would go on through the windows
    // that the press opens (a name box, then its score sheet's "Menu", then
    // the main window's first game) before the player has seen them.
    if (!key->isAutoRepeat()) {
        button->click();
    }
    return true;
}
