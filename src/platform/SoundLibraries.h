#pragma once

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <sndfile.h>

#include <optional>

// The functions of libsndfile and libpulse that the sounds use. The libraries are loaded on the
// first sound rather than linked, so that the program starts sooner and smaller; the headers give
// each pointer its type.
struct SoundLibraries {
    decltype(&::sf_open) sf_open;
    decltype(&::sf_readf_float) sf_readf_float;
    decltype(&::sf_close) sf_close;

    decltype(&::pa_sample_spec_valid) pa_sample_spec_valid;
    decltype(&::pa_usec_to_bytes) pa_usec_to_bytes;
    decltype(&::pa_mainloop_new) pa_mainloop_new;
    decltype(&::pa_mainloop_get_api) pa_mainloop_get_api;
    decltype(&::pa_mainloop_prepare) pa_mainloop_prepare;
    decltype(&::pa_mainloop_poll) pa_mainloop_poll;
    decltype(&::pa_mainloop_dispatch) pa_mainloop_dispatch;
    decltype(&::pa_mainloop_free) pa_mainloop_free;
    decltype(&::pa_context_new) pa_context_new;
    decltype(&::pa_context_connect) pa_context_connect;
    decltype(&::pa_context_get_state) pa_context_get_state;
    decltype(&::pa_context_disconnect) pa_context_disconnect;
    decltype(&::pa_context_unref) pa_context_unref;

    decltype(&::pa_stream_new) pa_stream_new;
    decltype(&::pa_stream_connect_playback) pa_stream_connect_playback;
    decltype(&::pa_stream_get_state) pa_stream_get_state;
    decltype(&::pa_stream_writable_size) pa_stream_writable_size;
    decltype(&::pa_stream_write) pa_stream_write;
    decltype(&::pa_stream_drain) pa_stream_drain;
    decltype(&::pa_stream_disconnect) pa_stream_disconnect;
    decltype(&::pa_stream_unref) pa_stream_unref;
    decltype(&::pa_operation_get_state) pa_operation_get_state;
    decltype(&::pa_operation_unref) pa_operation_unref;
};

// The libraries' file names, looked up in the system's library folders.
struct SoundLibraryNames {
    const char* SoundFile = "libsndfile.so.1";
    const char* Pulse = "libpulse.so.0";
};

// Loads the two libraries and resolves every function; once loaded, they stay
// for the run. Empty, silently, when a library or one of its functions is
// missing.
std::optional<SoundLibraries> LoadSoundLibraries(const SoundLibraryNames& names = {});
