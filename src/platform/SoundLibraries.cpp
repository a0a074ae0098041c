/*
 * Opens both libraries, then looks up each function by name and stores its pointer in one struct,
 * which is handed over only when nothing is missing. Until then the two handles are owned locally,
 * so an early return unloads whatever was opened. On success that ownership is given up without
 * closing, since unloading would leave the returned pointers dangling.
 */
#include "platform/SoundLibraries.h"

#include <dlfcn.h>

#include <memory>

namespace {

// unique_ptr skips its deleter for a null handle, so a failed dlopen never reaches dlclose.
struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};
using Library = std::unique_ptr<void, LibraryCloser>;

Library Open(const char* name) {
    // RTLD_NOW makes a library with unresolvable functions fail here rather than at a later call;
    // RTLD_LOCAL keeps its symbols from resolving those of libraries loaded afterwards.
    return Library(dlopen(name, RTLD_NOW | RTLD_LOCAL));
}

// Function is deduced from the struct member passed in, so the cast takes its type from the
// library's header.
template <typename Function>
bool Resolve(const Library& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library.get(), name));
    return function != nullptr;
}

}  // namespace

// Resolves `function` into `loaded`; the member and the symbol share one name,
// written once.
#define QUINTELLE_RESOLVE(library, function) Resolve(library, #function, loaded.function)

std::optional<SoundLibraries> LoadSoundLibraries(const SoundLibraryNames& names) {
    Library soundFile = Open(names.SoundFile);
    Library pulse = Open(names.Pulse);
    if (!soundFile || !pulse) {
        return std::nullopt;
    }
    SoundLibraries loaded{};
    // The chain stops at the first missing symbol; later members then stay null, and the whole
    // struct is dropped.
    const bool resolved =
        QUINTELLE_RESOLVE(soundFile, sf_open) && QUINTELLE_RESOLVE(soundFile, sf_readf_float) &&
        QUINTELLE_RESOLVE(soundFile, sf_close) && QUINTELLE_RESOLVE(pulse, pa_sample_spec_valid) &&
        QUINTELLE_RESOLVE(pulse, pa_usec_to_bytes) && QUINTELLE_RESOLVE(pulse, pa_mainloop_new) &&
        QUINTELLE_RESOLVE(pulse, pa_mainloop_get_api) &&
        QUINTELLE_RESOLVE(pulse, pa_mainloop_prepare) &&
        QUINTELLE_RESOLVE(pulse, pa_mainloop_poll) &&
        QUINTELLE_RESOLVE(pulse, pa_mainloop_dispatch) &&
        QUINTELLE_RESOLVE(pulse, pa_mainloop_free) && QUINTELLE_RESOLVE(pulse, pa_context_new) &&
        QUINTELLE_RESOLVE(pulse, pa_context_connect) &&
        QUINTELLE_RESOLVE(pulse, pa_context_get_state) &&
        QUINTELLE_RESOLVE(pulse, pa_context_disconnect) &&
        QUINTELLE_RESOLVE(pulse, pa_context_unref) && QUINTELLE_RESOLVE(pulse, pa_stream_new) &&
        QUINTELLE_RESOLVE(pulse, pa_stream_connect_playback) &&
        QUINTELLE_RESOLVE(pulse, pa_stream_get_state) &&
        QUINTELLE_RESOLVE(pulse, pa_stream_writable_size) &&
        QUINTELLE_RESOLVE(pulse, pa_stream_write) && QUINTELLE_RESOLVE(pulse, pa_stream_drain) &&
        QUINTELLE_RESOLVE(pulse, pa_stream_disconnect) &&
        QUINTELLE_RESOLVE(pulse, pa_stream_unref) &&
        QUINTELLE_RESOLVE(pulse, pa_operation_get_state) &&
        QUINTELLE_RESOLVE(pulse, pa_operation_unref);
    if (!resolved) {
        return std::nullopt;
    }
    // The functions stay in use until the program ends.
    soundFile.release();
    pulse.release();
    return loaded;
}

#undef QUINTELLE_RESOLVE
