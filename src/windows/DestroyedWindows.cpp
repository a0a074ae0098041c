#include "windows/DestroyedWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

QWidget* TopLevelWithNativeWindow(WId id) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QWindow* native = window->windowHandle();
        if (native != nullptr && native->handle() != nullptr && native->winId() == id) {
            return window;
        }
    }
    return nullptr;
}

// Runs the window's own close handling, as for its close box (a box is
// cancelled), then hides it and drops its dead native window, so that it
// gets a new one when it shows again.
void CloseDestroyed(WId id) {
    QPointer<QWidget> window = TopLevelWithNativeWindow(id);
    if (window == nullptr) {
        return;
    }
    if (window->isVisible()) {
        QCloseEvent close;
        QCoreApplication::sendEvent(window, &close);
    }
    if (window != nullptr) {
        window->hide();
        if (QWindow* native = window->windowHandle()) {
            native->destroy();
        }
    }
}

}  // namespace

bool DestroyedWindows::nativeEventFilter(const QByteArray& eventType, void* message,
                                         qintptr* result) {
    (void)result;
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Only the window's own notice: its parent's is about a child window.
    if (destroyed->event == destroyed->window) {
        const WId id = destroyed->window;
        // Out of the toolkit's event handling, which the close may re-enter.
        QTimer::singleShot(0, qApp, [id] { CloseDestroyed(id); });
    }
    return false;
}
