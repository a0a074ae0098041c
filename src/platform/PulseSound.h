#pragma once

#include <string>

// Plays WAV files through the sound server and returns when they have been
// heard whole. With no server, or a missing or broken file, returns at once
// and silently. It blocks the calling thread meanwhile, so the program handles
// no input while a sound plays.
class PulseSound {
public:
    void PlaySync(const std::string& fileName);
};
