/*
 * Sends the X server a map request for a window that Qt holds as shown and not minimized; on other
 * platforms, or before a native window exists, it does nothing.
 */
#include "windows/UnmappedWindows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

void MapAgainIfShown(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.isVisible() ||
        window.isMinimized() || native == nullptr || native->handle() == nullptr) {
        return;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    // Mapping a window that is mapped already does nothing.
    xcb_map_window(x11->connection(), static_cast<xcb_window_t>(native->winId()));
    // Sends the request now instead of leaving it in xcb's output buffer.
    xcb_flush(x11->connection());
}
