/*
 * An about box that reads its visibility from outside state through a const reference and asks to
 * be closed through a callback.
 */
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include "windows/ShownWindow.h"

struct Visibility;
class QPushButton;
class WindowsSync;

// The about box: the program's name and version.
class Form7 : public QWidget {
    Q_OBJECT
public:
    Form7(const Visibility& window, std::function<void()> close, WindowsSync& sync);

    void Sync();
    QPushButton* Command1() const { return command1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Held by reference, like sync, so it must outlive this window.
    const Visibility& window;
    std::function<void()> close;
    WindowsSync& sync;
    QPushButton* command1 = nullptr;
    ShownWindow shown;
    std::uint32_t shownRaise = 0;
};
