#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <deque>
#include <vector>

// What one modal box showed the player.
struct ShownBox {
    QString Title;
    QString Text;  // a message, or the prompt of an input box
    bool Input = false;
    QStringList Buttons;
    bool ButtonPictures = false;  // any button showing an icon
    QStringList Under;            // the titles of the other windows on screen
};

// Types a text as the player's keyboard does, into whatever has the focus,
// accented small letters included.
inline void TypeAsPlayer(const QString& text) {
    for (QChar letter : text) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            return;
        }
        if (letter.unicode() < 0x80) {
            QTest::keyClick(focus, letter.toLatin1());
        } else {
            const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, focus, key, QString(letter), Qt::NoModifier);
        }
    }
}

// Presses a key on whatever has the focus.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* focus = QApplication::focusWidget()) {
        QTest::keyClick(focus, key, modifiers);
    }
}

// Answers the program's modal boxes as the player does, for the life of the
// object: once a box has become the active modal window, the next answer is
// typed into it, then its closing key is pressed. A box nobody expected is
// counted and closed with Escape. What every box showed is kept.
class BoxAnswers : public QObject {
public:
    BoxAnswers() { QApplication::instance()->installEventFilter(this); }

    // The next box gets `typed`, then `closing`.
    void Then(const QString& typed = {}, Qt::Key closing = Qt::Key_Return) {
        answers.push_back({typed, closing});
    }

    std::vector<ShownBox> Shown;
    int Unexpected = 0;
    bool TypedOutsideTheBox = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::WindowActivate && box != nullptr &&
            box == QApplication::activeModalWidget() && !box->property("answered").toBool()) {
            box->setProperty("answered", true);
            // Answered from the box's own event loop, once its activation is
            // delivered.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QDialog>(box)] { Answer(shown); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    struct Reply {
        QString Typed;
        Qt::Key Closing;
    };

    void Answer(QDialog* box) {
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        Shown.push_back(Describe(*box));
        if (answers.empty()) {
            ++Unexpected;
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        const Reply answer = answers.front();
        answers.pop_front();
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus->window() != box) {
            TypedOutsideTheBox = true;
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        TypeAsPlayer(answer.Typed);
        QTest::keyClick(QApplication::focusWidget(), answer.Closing);
    }

    static ShownBox Describe(QDialog& box) {
        ShownBox shown;
        shown.Title = box.windowTitle();
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
            shown.Text = message->text();
        } else if (auto* input = qobject_cast<QInputDialog*>(&box)) {
            shown.Text = input->labelText();
            shown.Input = true;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != &box && window->isVisible()) {
                shown.Under.append(window->windowTitle());
            }
        }
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                shown.Buttons.append(button->text());
                shown.ButtonPictures = shown.ButtonPictures || !button->icon().isNull();
            }
        }
        return shown;
    }

    std::deque<Reply> answers;
};

// Chooses a menu item with the keyboard: Alt and the menu's access key, then
// the item's access key in the menu that opens.
inline void ChooseFromMenu(QWidget& window, Qt::Key menu, char item) {
    QTest::keyClick(&window, menu, Qt::AltModifier);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, item);
    }
}

// Presses Tab until the focus is on `target`; false when it never comes.
inline bool TabTo(QWidget* target) {
    for (int presses = 0; presses < 60; ++presses) {
        if (QApplication::focusWidget() == target) {
            return true;
        }
        PressKey(Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}
