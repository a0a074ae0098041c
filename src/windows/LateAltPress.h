#pragma once

#include <QObject>

#include <cstdint>

// A menu opened by its access key stays open under a screen reader. Qt's
// accessibility bridge holds every key press until the reader has seen it,
// but the access key's shortcut runs at once: the Alt of Alt+J then reaches
// the menu that J opened, after it, and a menu closes on Alt. An Alt press
// made before the menu in front opened is dropped; one made while it is
// open still closes it.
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
