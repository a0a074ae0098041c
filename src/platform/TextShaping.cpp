/*
 * Replaces only the font's style strategy, keeping its family and size.
 */
#include "platform/TextShaping.h"

#include <QFont>
#include <QWidget>

void ShapeAnyScript(QWidget& widget) {
    QFont font = widget.font();
    font.setStyleStrategy(QFont::PreferDefault);
    widget.setFont(font);
}
