#pragma once

#include <QLabel>

// A box that shows a picture at its top left, as the title picture is. At a
// whole scale factor each of its pixels becomes a square of screen pixels,
// so that the picture stays as sharp as it was drawn; only a fractional
// factor smooths it.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
