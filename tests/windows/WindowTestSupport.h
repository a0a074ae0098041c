#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"

// A silent platform stand-in for writing fixtures before the windows exist.
struct QuietPlatform : Platform {
    void MessageBox(std::string_view, MessageStyle, std::string_view) override {}
    std::string InputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    double TimeOfDay() override { return 0; }
    int RandomBetweenOneAnd(int) override { return 1; }
    void PlaySoundSync(const std::string&) override {}
    void Pause(double) override {}
    void Refresh() override {}
    void ProcessPendingRepaints() override {}
    void SetBusyPointer(bool) override {}
    void WinHelp(const std::string&, int, int) override {}
    void EndProgram() override {}
};

inline void WriteWords(const std::vector<std::string>& words) {
    QuietPlatform platform;
    WriteWordList(words, platform);
}

// A settings file with sounds off, so that tests run silently and fast.
inline void WriteQuietSettings() {
    std::string text = "0\r\n0\r\n0\r\n-1\r\n";
    for (int line = 5; line <= 16; ++line) {
        text += "\r\n";
    }
    TempFolder::Write("quintelle.ini", text);
}

// Answers the next modal dialog once it shows, with `answer`, which gets it.
inline void WhenDialogShows(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

inline QString DialogText(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        return box->text();
    }
    return {};
}

inline QColor Background(QLabel* label) { return label->palette().color(QPalette::Window); }

// Types into whatever has the focus, as the player's keyboard does.
inline void TypeIntoFocus(const QString& letters) {
    for (QChar letter : letters) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, letter.toLatin1());
    }
}
