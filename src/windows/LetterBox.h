#pragma once

#include <QLineEdit>

#include <functional>
#include <string>

#include "game/GameTable.h"

// One entry box of the game window. It never edits its own text: what the
// player types, deletes or pastes goes to the game, and the box shows the
// game's letter.
class LetterBox : public QLineEdit {
    Q_OBJECT
public:
    LetterBox(int index, QWidget* parent);

    std::function<void(int, const std::string&)> Typed;
    // What an assistive tool wrote into the box (empty: it took the letter away).
    std::function<void(int, const std::string&)> Written;
    std::function<void(int, EntryKey)> KeyDown;
    std::function<void(int)> Focused;
    // F3: a screen reader is told the last proposal's result again.
    std::function<void()> RepeatResult;

    // Shows the game's letter (or nothing) in the box.
    void ShowLetter(const QString& letter);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Forward(const QString& text);
    void TextReplaced(const QString& text);
    int index;
    QString shown;  // the game's letter, as the box last showed it
};
