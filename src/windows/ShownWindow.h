#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

// What a shown window remembers: the opening it was centred for, and the
// window that had the keyboard when it came, which gets it back when this
// one goes.
struct ShownWindow {
    std::uint32_t Opening = 0;
    QPointer<QWidget> Opener;
};
