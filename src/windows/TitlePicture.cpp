#include "windows/TitlePicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QImage DrawTitlePicture() {
    QImage image(233, 42, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(38);
    font.setBold(true);
    painter.setFont(font);
    QLinearGradient shade(0, 0, 233, 0);
    shade.setColorAt(0, QColor(255, 0, 255));
    shade.setColorAt(1, QColor(128, 0, 128));
    painter.setPen(QPen(QBrush(shade), 1));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Quintelle"));
    return image;
}
