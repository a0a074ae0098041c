#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one modal box showed the player.
struct ShownBox {
    QString Title;
    QString Text;  // a message, or the prompt of an input box
    bool Input = false;
    QStringList Buttons;
    bool ButtonPictures = false;     // any button showing an icon
    QStringList Under;               // the titles of the other windows on screen
    const QWidget* Owner = nullptr;  // the window it belongs to
    bool FixedSize = false;
    QRect Frame;  // where it shows, frame included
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

// Types capitals (A to Z) into the game window as the player's keyboard
// does, in small letters, the window brought to the front before each key.
inline void TypeIntoGame(QWidget& game, const std::string& capitals) {
    for (char letter : capitals) {
        QApplication::setActiveWindow(&game);
        TypeAsPlayer(QString(QChar(letter - 'A' + 'a')));
    }
}

// Presses a key on whatever has the focus.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* focus = QApplication::focusWidget()) {
        QTest::keyClick(focus, key, modifiers);
    }
}

// When a modal box is handed over: once it is shown and modal, or once it
// has the keyboard as well, for answers typed into it.
enum class BoxReady { Shown, Active };

// Hands each modal box to `onBox` once it is ready, from the box's own event
// loop: the moment a player could answer it. Every box is answered once, by
// the first hook that takes it; a one-shot hook takes one box only.
class ModalBoxHook : public QObject {
public:
    ModalBoxHook(std::function<void(QDialog*)> onBox, BoxReady ready, bool once = false)
        : onBox(std::move(onBox)), ready(ready), once(once) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type readyEvent =
            ready == BoxReady::Active ? QEvent::WindowActivate : QEvent::Show;
        if (auto* box = qobject_cast<QDialog*>(watched);
            box != nullptr && event->type() == readyEvent) {
            // Looked at once the event is delivered and the box's loop runs.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QDialog>(box)] { Offer(shown); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Offer(QDialog* box) {
        if (taken || box == nullptr || !box->isVisible() ||
            box != QApplication::activeModalWidget() || box->property("answered").toBool()) {
            return;
        }
        box->setProperty("answered", true);
        taken = once;
        onBox(box);
        if (once) {
            deleteLater();
        }
    }

    std::function<void(QDialog*)> onBox;
    BoxReady ready;
    bool once;
    bool taken = false;
};

// Hands the next modal box to `answer` once it shows, and that box only.
inline void WhenDialogShows(std::function<void(QWidget*)> answer) {
    auto* hook = new ModalBoxHook([answer](QDialog* box) { answer(box); }, BoxReady::Shown, true);
    hook->setParent(QApplication::instance());  // gone with the application at the latest
}

// Answers the program's modal boxes as the player does, for the life of the
// object: once a box has become the active modal window, the next answer is
// typed into it, then its closing key is pressed. When no answer is queued,
// the standing one is given (Return alone for a message box); a box nobody
// expected is counted and closed with Escape. What every box showed is kept.
class BoxAnswers {
public:
    // The next box gets `typed`, then `closing`.
    void Then(const QString& typed = {}, Qt::Key closing = Qt::Key_Return) {
        answers.push_back({typed, closing});
    }

    // Every box no answer was queued for: an input box gets `typed`, then
    // `closing`; a message box, Return.
    void Always(const QString& typed = {}, Qt::Key closing = Qt::Key_Return) {
        standing = Reply{typed, closing};
    }

    // The texts of the message boxes shown, in order.
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const ShownBox& box : Shown) {
            if (!box.Input) {
                texts.push_back(box.Text);
            }
        }
        return texts;
    }
    int Inputs() const {
        return static_cast<int>(std::count_if(Shown.begin(), Shown.end(),
                                              [](const ShownBox& box) { return box.Input; }));
    }

    std::vector<ShownBox> Shown;
    int Unexpected = 0;
    bool TypedOutsideTheBox = false;
    // Runs on each box once it is up, before it is answered: what the
    // windows show while the player reads it.
    std::function<void(const ShownBox&)> WhileShown;

private:
    struct Reply {
        QString Typed;
        Qt::Key Closing;
    };

    void Answer(QDialog* box) {
        Shown.push_back(Describe(*box));
        if (WhileShown) {
            WhileShown(Shown.back());
        }
        if (answers.empty() && !standing) {
            ++Unexpected;
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        Reply answer = Reply{{}, Qt::Key_Return};
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        } else if (Shown.back().Input) {
            answer = *standing;
        }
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
        shown.Owner = box.parentWidget();
        shown.FixedSize = box.minimumSize() == box.maximumSize();
        // As the window system has it, frame included.
        shown.Frame = box.windowHandle() != nullptr ? box.windowHandle()->frameGeometry()
                                                    : box.frameGeometry();
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                shown.Buttons.append(button->text());
                shown.ButtonPictures = shown.ButtonPictures || !button->icon().isNull();
            }
        }
        return shown;
    }

    std::deque<Reply> answers;
    std::optional<Reply> standing;
    // Typed answers need the keyboard in the box.
    ModalBoxHook hook{[this](QDialog* box) { Answer(box); }, BoxReady::Active};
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
