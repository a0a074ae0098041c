#include "windows/ScreenReaderNotice.h"

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);  // shown for screen readers, too small to see
    hide();
}

void ScreenReaderNotice::Tell(const QString& text) {
    hide();
    setAccessibleName(text);
    if (!text.isEmpty()) {
        show();
    }
}
