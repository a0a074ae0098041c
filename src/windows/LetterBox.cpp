#include "windows/LetterBox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

LetterBox::LetterBox(int index, QWidget* parent) : QLineEdit(parent), index(index) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    connect(this, &QLineEdit::textChanged, this, &LetterBox::TextReplaced);
}

void LetterBox::ShowLetter(const QString& letter) {
    shown = letter;
    if (text() != letter) {
        setText(letter);
    }
}

// Assistive tools (an on-screen keyboard's completion, dictation) write the
// box's text through its accessible interface rather than by keys. What
// they add, or nothing when they take the letter away, goes to the game
// once their call has returned; the box then shows the game's letter again.
void LetterBox::TextReplaced(const QString& text) {
    if (text == shown) {
        return;
    }
    QString added = text;
    if (!shown.isEmpty() && text.startsWith(shown)) {
        added = text.mid(shown.size());
    } else if (!shown.isEmpty() && text.endsWith(shown)) {
        added.chop(shown.size());
    }
    QTimer::singleShot(0, this, [this, added] {
        if (Written) {
            Written(index, added.toStdString());
        }
    });
}

void LetterBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        if (RepeatResult) {
            RepeatResult();
        }
        return;
    }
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
    if (!hasFocus()) {
        // The focus rule moved the focus on from here; Qt tells screen
        // readers of this box's focus only after this handler, which would
        // leave them on a box that no longer has it. Tell them again where
        // the focus is once that is done.
        QTimer::singleShot(0, this, [] {
            QPointer<QWidget> focused = QApplication::focusWidget();
            if (focused) {
                QAccessibleEvent moved(focused, QAccessible::Focus);
                QAccessible::updateAccessibility(&moved);
            }
        });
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

// The middle button pastes the X selection: like Ctrl+V, it goes to the game
// as typed text, into the box that has the focus once the click is done.
void LetterBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
        return;
    }
    if (auto* focused = qobject_cast<LetterBox*>(QApplication::focusWidget())) {
        focused->Forward(clipboard->text(QClipboard::Selection));
    }
}

void LetterBox::Forward(const QString& text) {
    if (Typed && !text.isEmpty()) {
        Typed(index, text.toStdString());
    }
}
