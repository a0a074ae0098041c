#pragma once

#include <QObject>
#include <QRect>
#include <QStyleOptionTitleBar>

class QWidget;

// The title bar of a message or input box on Wayland, drawn by the box
// itself: its caption and a close button, a drag on it moving the box. The
// title bar that Qt 6.4 draws there always offers to minimise and maximise,
// whatever the box asks for, and a box minimised while it holds the game in
// its modal loop can be lost for good.
class BoxTitleBar : public QObject {
public:
    // On Wayland, makes `box` frameless and gives it its own title bar; does
    // nothing elsewhere. Before the box shows.
    static void DrawOnWayland(QWidget& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BoxTitleBar(QWidget& box);

    QRect Bar() const;
    QStyleOptionTitleBar Option() const;
    bool OnCloseButton(QPoint at) const;
    void Paint();

    QWidget& box;
    int height;
    // The close button is held down: it closes the box when released on it.
    bool closing = false;
};
