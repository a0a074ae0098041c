#pragma once

#include <functional>

#include "windows/ColourLabel.h"

// A label that answers a click, like the colour swatches. It also takes the
// keyboard focus, so that Space or Enter does what a click does; the arrow
// keys go to `Arrow` when it is set.
class ClickLabel : public ColourLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent);
    ClickLabel(const QString& text, QWidget* parent);
    std::function<void()> Clicked;
    std::function<void(Qt::Key)> Arrow;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
