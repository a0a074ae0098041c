#pragma once

// What screen readers are given of the program's own windows: a window that
// is neither a main window nor a message box (the score sheets, the colour
// window, the about box) is a dialog, not an anonymous filler, and an empty
// label is left out of its children; a ScreenReaderNotice is a notification,
// and a ClickLabel with an action a button.
// Installed once, before any window is
// built.
void InstallWindowAccessibility();
