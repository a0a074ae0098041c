#pragma once

#include <QProxyStyle>

// The platform's own style, but for the icons of the toolbars' and menu
// bars' overflow buttons: those are decoded the first time they are drawn
// instead of when a menu bar is made. Every menu bar asks for one, and
// decoding it loads every image plugin to learn the format of a built-in
// picture; the fixed windows' menu bars never overflow.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// The program's style, once, before the first window.
void UseProgramStyle();
