#pragma once

// QT_SCALE_FACTOR as the player may set it, made safe before the application
// is built: a factor of zero or less (or no number at all) would give windows
// of one pixel that nobody sees, while the copy still holds its game folder,
// so it is taken as 1.
void IgnoreUnusableScaleFactor();
