#include "windows/AccessKeyClick.h"

#include <QAbstractButton>
#include <QShortcutEvent>

bool AccessKeyClick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) {
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // An access key that several controls share only moves the focus.
    if (button == nullptr || static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        return false;
    }
    button->click();
    return true;
}
