#pragma once

#include <cstdint>

// The tick of a sound menu item ("&Sons" in the main window, "&Sons Actifs"
// in the game window) and the sound switch SoundOff it stands for: ticked
// for sounds on (0), not ticked for sounds off (-1).

// A window loading: any other value of SoundOff leaves the tick as designed.
inline void TickSoundSwitch(bool& ticked, std::int16_t soundOff) {
    if (soundOff == 0) {
        ticked = true;
    } else if (soundOff == -1) {
        ticked = false;
    }
}

// The item chosen: sounds off if it was ticked, on if not, then the tick
// turns over. SoundOff changes in memory only.
inline void ToggleSoundSwitch(bool& ticked, std::int16_t& soundOff) {
    soundOff = ticked ? -1 : 0;
    ticked = !ticked;
}
