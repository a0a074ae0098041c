#include "windows/LateAltPress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

bool IsAlt(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Alt && !key->isAutoRepeat();
}

}  // namespace

bool LateAltPress::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
            if (qobject_cast<QMenu*>(watched) != nullptr) {
                menuOpenedAt = ++seen;
            }
            return false;
        // The key as the player pressed it: Qt asks the window about
        // shortcuts before the bridge holds the press.
        case QEvent::ShortcutOverride:
            if (event->spontaneous() && watched->isWindowType() && IsAlt(event)) {
                altPressedAt = ++seen;
            }
            return false;
        case QEvent::KeyPress:
            if (!watched->isWindowType() || !IsAlt(event)) {
                return false;
            }
            if (qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr) {
                return altPressedAt < menuOpenedAt;
            }
            // The menu bar acted on this Alt when it was made; handed on
            // again, it would undo what the menu bar did.
            return !event->spontaneous();
        default:
            return false;
    }
}
