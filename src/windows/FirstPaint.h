#pragma once

#include <functional>

class QWidget;

// Runs `work` once, after the window's first frame has been drawn: for what
// that frame does not show.
void AfterFirstPaint(QWidget& window, std::function<void()> work);
