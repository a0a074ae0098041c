#pragma once

#include <QAbstractNativeEventFilter>

// On X, another program can destroy one of the game's windows outright
// (`xdotool windowclose`, some window managers' "destroy"). The toolkit
// would go on holding the dead window as shown: a message box gone that way
// leaves its modal loop running and every window blocked, and a window gone
// that way never shows again, nor does the main window when a later start
// asks it forward. A window destroyed from outside is closed as its close
// box would close it, and gets a new native window when it shows again.
class DestroyedWindows : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
