#pragma once

#include <string>

// Plays WAV files through the sound server and returns when they have been
// heard whole, or their first one and a half seconds. With no server, or a
// missing or broken file, or one at a sample rate outside 8 to 192 kHz,
// returns at once and silently; a server that does not answer, or a sink that
// does not play, holds it two seconds past its sound at most. It blocks the
// calling thread meanwhile, so the program handles no input while a sound
// plays.
class PulseSound {
public:
    void PlaySync(const std::string& fileName);
};
