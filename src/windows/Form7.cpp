/*
 * Closing by button or title bar takes one path: the stored callback runs, then SyncAll; the
 * window does not hide itself here, and Sync makes it follow the Visibility it was given.
 */
#include "windows/Form7.h"

#include <QCloseEvent>
#include <QPushButton>

#include "program/Visibility.h"
#include "windows/ColourLabel.h"
#include "windows/WindowLook.h"
#include "windows/WindowsSync.h"

Form7::Form7(const Visibility& window, std::function<void()> close, WindowsSync& sync)
    : QWidget(nullptr, FixedWindowFlags(MinimizeButton::Hidden)),
      window(window),
      close(std::move(close)),
      sync(sync) {
    setWindowTitle(QStringLiteral("A Propos..."));
    KeepDesignedSize(*this, TwipsSize(5490, 3240));
    setFont(DefaultFont());
    setObjectName(QStringLiteral("Form7"));
    setPalette(ClassicPalette(LightGrey));
    KeepBackground(*this, LightGrey);

    auto* label8 = new ColourLabel(QStringLiteral("Quintelle 1.10"), this);
    label8->setObjectName(QStringLiteral("Label8"));
    label8->setGeometry(Twips(1320, 0, 2655, 255));
    label8->setAlignment(Qt::AlignCenter);
    Paint(*label8, LightGrey, Black);

    command1 = new QPushButton(QStringLiteral("Okay !"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(Twips(1920, 2760, 1575, 375));
    command1->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, [this] {
        // The this-> matters: a bare close would name the constructor's parameter, which is
        // already moved from.
        this->close();
        this->sync.SyncAll();
    });
    PassOnLook(*this, PassedOn::FontAndColours);
}

void Form7::closeEvent(QCloseEvent* event) {
    // Refusing the event keeps Qt from hiding the window by itself. The next call is the stored
    // callback, not QWidget::close, which would send another close event.
    event->ignore();
    close();
    sync.SyncAll();
}

void Form7::Sync() {
    if (FollowVisibility(*this, window.Visible, window.Openings, shown)) {
        // Focus is set only when FollowVisibility returns true, not on each Sync.
        command1->setFocus();
    }
    FollowRaiseRequests(*this, window.Visible, window.RaiseRequests, shownRaise);
}
