#pragma once

#include <QObject>

// Enter or Return on a focused command button presses it, in every window, as
// Space does, once however long it is held. A button that is a dialog's
// default keeps its own handling, and no button reacts to Enter while another
// control has the focus.
class EnterPressesButton : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
