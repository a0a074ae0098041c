/*
 * Draws the title into a transparent image: the text is turned into an outline, fitted and
 * centred, then painted twice, first as a shadow and then with a gradient.
 */
#include "windows/TitlePicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Width = 233;
constexpr int Height = 42;
constexpr int Margin = 2;  // kept clear around the letters
const QString Title = QStringLiteral("Quintelle");

// The title's outline in the largest bold serif that fits the picture,
// centred in it.
QPainterPath TitleOutline() {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    QPainterPath outline;
    // Tries sizes from 42 down to 9 pixels until the outline fits in 229 x 38. If none fits, the 9
    // pixel outline is used as it is.
    for (int pixels = Height; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        // addText appends to the path, so each size needs an empty one.
        outline = QPainterPath();
        outline.addText(0, 0, font, Title);
        const QRectF bounds = outline.boundingRect();
        if (bounds.width() <= Width - 2 * Margin && bounds.height() <= Height - 2 * Margin) {
            break;
        }
    }
    // The text was laid out from its baseline at 0,0; this moves the middle of its bounds to
    // 116.5, 21.
    const QRectF bounds = outline.boundingRect();
    return outline.translated(QPointF(Width, Height) / 2 - bounds.center());
}

}  // namespace

QImage DrawTitlePicture() {
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QPainterPath outline = TitleOutline();
    // A soft shadow lifts the letters off the window's grey.
    painter.setBrush(QColor(64, 0, 64, 90));
    // One pixel right and down stays within the margin of 2.
    painter.drawPath(outline.translated(1, 1));

    // The gradient spans the letters, not the image, so the end colours fall on the outline's own
    // edges.
    const QRectF bounds = outline.boundingRect();
    QLinearGradient shade(bounds.topLeft(), bounds.topRight());
    shade.setColorAt(0, QColor(255, 0, 255));
    shade.setColorAt(1, QColor(128, 0, 128));
    painter.setBrush(shade);
    painter.drawPath(outline);
    return image;
}
