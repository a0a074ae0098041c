#pragma once

#include <QLabel>

#include <functional>

// A label that answers a click, like the colour swatches.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
