#pragma once

#include <QWidget>

class QMenuBar;
class QVBoxLayout;

// A window with a menu bar over its client area, laid out as a QMainWindow
// lays out those two, without the docks, tool bars and status bar that the
// game never has: the main window is drawn at start-up, where they cost
// 0.3 MiB of Qt's code for nothing on screen.
class MenuWindow : public QWidget {
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

    // Made on first use, like a QMainWindow's, so that the window's children
    // come in the order they are made in.
    QMenuBar* menuBar();
    QWidget* centralWidget() const { return client; }
    void setCentralWidget(QWidget* widget);

private:
    QVBoxLayout* frame;
    QMenuBar* bar = nullptr;
    QWidget* client = nullptr;
};
