/*
 * Stacks a menu bar above one client widget in a layout without margins or gaps.
 */
#include "windows/MenuWindow.h"

#include <QMenuBar>
#include <QVBoxLayout>

MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent), frame(new QVBoxLayout(this)) {
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
}

QMenuBar* MenuWindow::menuBar() {
    if (bar == nullptr) {
        bar = new QMenuBar(this);
        frame->setMenuBar(bar);
    }
    return bar;
}

void MenuWindow::setCentralWidget(QWidget* widget) {
    client = widget;
    // A second call would add below the earlier widget, not replace it.
    frame->addWidget(widget);
}
