#pragma once

#include <QLabel>

// A notice for screen readers: a notification that they speak as it shows,
// with nothing drawn on screen. Qt 6.4 sends the changes of a name or a
// description without their new text, which a screen reader cannot speak;
// a notification that shows is read whole.
class ScreenReaderNotice : public QLabel {
    Q_OBJECT
public:
    explicit ScreenReaderNotice(QWidget* parent);

    // Shows `text` as a new notification; an empty text takes it away.
    void Tell(const QString& text);
};
