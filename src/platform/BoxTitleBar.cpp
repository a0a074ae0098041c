/*
 * Gives a box a title bar drawn inside its own area when Qt runs on Wayland. The constructor
 * reserves room through the contents margins and installs an event filter, through which painting,
 * presses and releases reach this object. Option describes the bar for both drawing and hit
 * testing, so the close button answers where it is drawn. `closing` is held from a press on that
 * button to the release.
 */
#include "platform/BoxTitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// The line around a frameless box, so that it stands out from its window.
constexpr int Border = 1;

}  // namespace

void BoxTitleBar::DrawOnWayland(QWidget& box) {
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        return;
    }
    // Frameless alone: Qt drops the hint beside any button hint.
    box.setWindowFlags((box.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    // The box becomes the parent of the new object and deletes it, so no pointer is kept here.
    new BoxTitleBar(box);
}

BoxTitleBar::BoxTitleBar(QWidget& box) : QObject(&box), box(box) {
    const QStyleOptionTitleBar option = Option();
    height = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &box);
    // The box's own layout keeps to the room below the bar.
    box.setContentsMargins(Border, Border + height, Border, Border);
    box.installEventFilter(this);
}

QRect BoxTitleBar::Bar() const {
    // For a box 300 wide and a bar 24 high this is 298 by 24 at (1, 1), and the box's content
    // starts at y = 25.
    return {Border, Border, box.width() - 2 * Border, height};
}

QStyleOptionTitleBar BoxTitleBar::Option() const {
    QStyleOptionTitleBar option;
    option.initFrom(&box);
    option.rect = Bar();
    option.text = box.windowTitle();
    option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    // The close button comes with the system menu's room; the menu itself is
    // not drawn.
    option.titleBarFlags =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // `state` and `titleBarState` are set together so that they agree about whether the box is
    // active.
    if (box.isActiveWindow()) {
        option.state |= QStyle::State_Active;
        option.titleBarState = Qt::WindowActive;
    } else {
        option.state &= ~QStyle::State_Active;
        option.titleBarState = Qt::WindowNoState;
    }
    // Makes the style draw the close button pressed in until the release.
    if (closing) {
        option.activeSubControls = QStyle::SC_TitleBarCloseButton;
        option.state |= QStyle::State_Sunken;
    }
    return option;
}

bool BoxTitleBar::OnCloseButton(QPoint at) const {
    const QStyleOptionTitleBar option = Option();
    return box.style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, at, &box) ==
           QStyle::SC_TitleBarCloseButton;
}

void BoxTitleBar::Paint() {
    QPainter painter(&box);
    painter.setPen(box.palette().color(QPalette::Shadow));
    // A one-pixel outline reaches one pixel past the rectangle's width and height; without the -1
    // its right and bottom lines would fall outside the box.
    painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
    const QStyleOptionTitleBar option = Option();
    box.style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, &box);
}

bool BoxTitleBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            // After the box's background, before its controls.
            Paint();
            // True would stop the event here, and the box's own painting would not run.
            return false;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QPoint at = press->position().toPoint();
            // Other buttons and presses below the bar go on to the box as usual.
            if (press->button() != Qt::LeftButton || !Bar().contains(at)) {
                return false;
            }
            if (OnCloseButton(at)) {
                // Only arms the button: the box closes on release, so the player can still slide
                // off it to cancel.
                closing = true;
                box.update(Bar());
            } else if (box.windowHandle() != nullptr) {
                // A Wayland client cannot place its own windows, so the move is handed to the
                // compositor. The handle is null until the native window exists.
                box.windowHandle()->startSystemMove();
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!closing) {
                return false;
            }
            // Cleared wherever the release falls, so that one outside the button cancels the close
            // and a later release is not taken for it.
            closing = false;
            box.update(Bar());
            if (OnCloseButton(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                box.close();  // as the close button of any title bar
            }
            return true;
        }
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            // The bar shows both the title and the active state, so a change of either needs it
            // redrawn.
            box.update(Bar());
            return false;
        default:
            return QObject::eventFilter(watched, event);
    }
}
