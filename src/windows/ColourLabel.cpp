/*
 * Paints background, border and text itself once a background colour is stored, and leaves the
 * painting to QLabel until then.
 */
#include "windows/ColourLabel.h"

#include <qdrawutil.h>
#include <QPainter>

ColourLabel::ColourLabel(QWidget* parent) : QLabel(parent) {}

ColourLabel::ColourLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ColourLabel::SetColours(QColor newBack, QColor newFore) {
    // An empty `back` equals no colour, so the first call always stores and repaints.
    if (back == newBack && fore == newFore) {
        return;
    }
    back = newBack;
    fore = newFore;
    update();
}

void ColourLabel::paintEvent(QPaintEvent* event) {
    if (!back) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), *back);
    painter.setPen(fore);
    if (frameShape() == QFrame::Box) {
        qDrawPlainRect(&painter, rect(), fore, lineWidth());  // as a label draws it
    }
    painter.setFont(font());
    // The contents rectangle already leaves out the frame; a margin of 3 takes 6 more pixels off
    // the width and the height.
    DrawText(painter,
             contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())));
}

void ColourLabel::DrawText(QPainter& painter, const QRect& area) {
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    painter.drawText(area, flags, text());
}
