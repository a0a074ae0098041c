#pragma once

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/sample.h>
#include <pulse/simple.h>
#include <sndfile.h>

#include <optional>

// The functions of libsndfile, libpulse and libpulse-simple that the sounds
// use. The libraries are loaded on the first sound rather than linked, so that
// the program starts sooner and smaller; the headers give each pointer its type.
struct SoundLibraries {
    decltype(&::sf_open) sf_open;
    decltype(&::sf_readf_float) sf_readf_float;
    decltype(&::sf_close) sf_close;

    decltype(&::pa_sample_spec_valid) pa_sample_spec_valid;
    decltype(&::pa_usec_to_bytes) pa_usec_to_bytes;
    decltype(&::pa_mainloop_new) pa_mainloop_new;
    decltype(&::pa_mainloop_get_api) pa_mainloop_get_api;
    decltype(&::pa_mainloop_iterate) pa_mainloop_iterate;
    decltype(&::pa_mainloop_free) pa_mainloop_free;
    decltype(&::pa_context_new) pa_context_new;
    decltype(&::pa_context_connect) pa_context_connect;
    decltype(&::pa_context_get_state) pa_context_get_state;
    decltype(&::pa_context_disconnect) pa_context_disconnect;
    decltype(&::pa_context_unref) pa_context_unref;

    decltype(&::pa_simple_new) pa_simple_new;
    decltype(&::pa_simple_write) pa_simple_write;
    decltype(&::pa_simple_drain) pa_simple_drain;
    decltype(&::pa_simple_free) pa_simple_free;
};

// The libraries' file names, looked up in the system's library folders.
struct SoundLibraryNames {
    const char* SoundFile = "libsndfile.so.1";
    const char* Pulse = "libpulse.so.0";
    const char* PulseSimple = "libpulse-simple.so.0";
};

// Loads the three libraries and resolves every function; once loaded, they stay
// for the run. Empty, silently, when a library or one of its functions is
// missing.
std::optional<SoundLibraries> LoadSoundLibraries(const SoundLibraryNames& names = {});
