/*
 * Puts a proxy over the application's style that hands out two toolbar extension icons as
 * placeholders. Each placeholder keeps the base style and the icon's number, and every drawing or
 * size request goes through Icon(), which fetches the real icon on first use. Other icons pass
 * straight to QProxyStyle.
 */
#include "windows/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// An icon of the base style, asked for when it is first drawn.
class DrawnWhenShown : public QIconEngine {
public:
    DrawnWhenShown(QStyle* base, QStyle::StandardPixmap icon) : base(base), icon(icon) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    // A copy starts unloaded and fetches the icon for itself when first used.
    QIconEngine* clone() const override { return new DrawnWhenShown(base, icon); }

private:
    // The flag, not a null test on the icon, marks the fetch as done, so a lookup that gave
    // nothing is not repeated.
    const QIcon& Icon() {
        if (!loaded) {
            loaded = true;
            if (base) {
                real = base->standardIcon(icon);
            }
        }
        return real;
    }

    // Becomes null if the style is destroyed first; the icon then stays empty.
    QPointer<QStyle> base;
    QStyle::StandardPixmap icon;
    bool loaded = false;
    QIcon real;
};

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        return QIcon(new DrawnWhenShown(baseStyle(), icon));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

// QApplication takes ownership of the style, and a further call finds it in place and does
// nothing.
void UseProgramStyle() {
    if (!qobject_cast<ProgramStyle*>(QApplication::style())) {
        QApplication::setStyle(new ProgramStyle);
    }
}
