#pragma once

#include <QObject>

#include <cstdint>

// The menus answer Alt under a screen reader as they do without one. Qt's
// accessibility bridge holds every key press until the reader has seen it
// and then hands it on, but the menu bar and the access keys' shortcuts act
// on the key as it is made. Handed on late, an Alt pressed alone turned the
// menu bar's keyboard mode off again, and the Alt of Alt+J reached the menu
// that J had opened, which closes on Alt. A late Alt press is dropped,
// unless a menu opened before it: Alt still closes an open menu.
class LateAltPress : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Order of what was seen: the last Alt pressed, the last menu opened.
    std::uint64_t seen = 0;
    std::uint64_t altPressedAt = 0;
    std::uint64_t menuOpenedAt = 0;
};
