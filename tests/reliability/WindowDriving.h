#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "windows/Form1.h"
#include "windows/LetterBox.h"
#include "windows/ProgramWindows.h"
#include "windows/WindowTestSupport.h"

// Answers every modal dialog as it shows, for the whole life of the object:
// an input box gets `Name` and is accepted (or cancelled when `Cancel`), a
// message box is read and closed. What was asked is kept for the test.
class DialogAnswerer {
public:
    DialogAnswerer() {
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [this] { Answer(); });
        timer.start();
    }

    std::string Name;
    bool Cancel = false;
    int Inputs = 0;
    std::vector<QString> Messages;

private:
    void Answer() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            ++Inputs;
            if (Cancel) {
                input->reject();
            } else {
                input->setTextValue(QString::fromStdString(Name));
                input->accept();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            Messages.push_back(box->text());
            box->accept();
        }
    }

    QTimer timer;
};

// "&Quitter" ends the application's event loops for good (the next modal
// dialog or pause would return at once); a short run of the application's
// own loop clears that, so that the next test starts as a fresh program does.
inline void ClearProgramEnd() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Types Windows-1252 capitals (A to Z) into whatever box has the focus, as
// the player's keyboard does, in small letters.
inline void TypeIntoGame(Form1& game, const std::string& letters) {
    for (char letter : letters) {
        QApplication::setActiveWindow(&game);
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            return;
        }
        QTest::keyClick(focus, static_cast<char>(letter - 'A' + 'a'));
    }
}
