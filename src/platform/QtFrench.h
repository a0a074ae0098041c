#pragma once

// Qt's own texts in French: the buttons of the message and input boxes, the
// menus of the text boxes. Installed once, before the first of them is made
// rather than at start, since the main window shows none.
void UseQtInFrench();
