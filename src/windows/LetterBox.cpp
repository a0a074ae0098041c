#include "windows/LetterBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

LetterBox::LetterBox(int index, QWidget* parent) : QLineEdit(parent), index(index) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

void LetterBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (KeyDown) {
            KeyDown(index,
                    event->key() == Qt::Key_Backspace ? EntryKey::Backspace : EntryKey::Delete);
        }
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Forward(QGuiApplication::clipboard()->text());
        return;
    }
    const QString text = event->text();
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        Forward(text);
        return;
    }
    event->ignore();
}

void LetterBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        Forward(event->commitString());
    }
    event->accept();
}

void LetterBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (Focused) {
        Focused(index);
    }
}

// Clicking only gives the focus: no selection, no cursor games.
void LetterBox::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}
void LetterBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void LetterBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void LetterBox::Forward(const QString& text) {
    if (Typed && !text.isEmpty()) {
        Typed(index, text.toStdString());
    }
}
