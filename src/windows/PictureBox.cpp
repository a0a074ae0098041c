/*
 * Replaces the label's own painting: the pixmap goes at the top left in its device-independent
 * size, and a null pixmap leaves nothing drawn.
 */
#include "windows/PictureBox.h"

#include <QPainter>

#include <cmath>

void PictureBox::paintEvent(QPaintEvent*) {
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.25 the floor is 1, so smoothing is on; at 2.0 they are equal and it is off.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
    painter.drawPixmap(QRect(QPoint(0, 0), shown.deviceIndependentSize().toSize()), shown);
}
