#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>

// What a shown window remembers: the opening it was centred for, the
// window that had the keyboard when it came, which gets it back when this
// one goes, and where it was when it last hid, inside and frame.
struct ShownWindow {
    std::uint32_t Opening = 0;
    QPointer<QWidget> Opener;
    QRect Left;
    QRect LeftFrame;
};
