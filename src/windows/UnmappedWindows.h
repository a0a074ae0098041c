#pragma once

class QWidget;

// On X, another program can unmap one of the game's windows
// (`xdotool windowunmap`): it leaves the screen while the toolkit holds it
// as shown, so that nothing the game does brings it back. Asks the X server
// to map `window` again when it is shown; a window on screen stays as it is.
void MapAgainIfShown(const QWidget& window);
