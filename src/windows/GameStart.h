#pragma once

#include <QApplication>

#include <optional>

// The game's start at the shell: the command line is answered first (help,
// version, a refused option), then the application opens its display. A
// display that cannot be opened ends the program with one line and status 1
// instead of the toolkit's abort; the toolkit's other start-up messages are
// passed on once the display is open. The launcher's error, when it gives
// one, is shown in a box and ends the program with status 1.
class GameStart {
public:
    GameStart(int& argc, char** argv);
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // Whether the program ends here, with Status(), or plays.
    bool Ended() const { return !application; }
    int Status() const { return status; }

private:
    int status = 0;
    std::optional<QApplication> application;
};
