#pragma once

#include <QObject>

// A button's access key (Alt and its underlined letter) presses it at once,
// as Enter and a click do. Qt shows the button held down for 100 ms first,
// and the letters the player types meanwhile go to the window that the
// button was about to leave: after "Le plus &Rapide", the first letters of
// the first word were lost.
class AccessKeyClick : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
