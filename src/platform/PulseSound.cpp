#include "platform/PulseSound.h"

#include <filesystem>

#include <pulse/timeval.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/SoundLibraries.h"

namespace {

// Frames read from the file and handed to the server at a time.
constexpr sf_count_t ChunkFrames = 4096;

// Sound buffered ahead of the device: a mark's sound (a few tenths of a second)
// goes to the server at once, and the device runs with a small latency, so the
// drain ends soon after the sound has been heard.
constexpr pa_usec_t TargetLatency = 250 * PA_USEC_PER_MSEC;

// A mark's sound lasts a few tenths of a second, and the game takes no input
// while it plays: a longer file is cut after this long.
constexpr int MaxSoundMilliseconds = 1500;

// The sample rates a mark's sound may have, from telephone quality to studio
// quality; a file outside them is not played.
constexpr int MinSampleRate = 8000;
constexpr int MaxSampleRate = 192000;

using SoundFile = std::unique_ptr<SNDFILE, decltype(&::sf_close)>;
using Stream = std::unique_ptr<pa_simple, decltype(&::pa_simple_free)>;

// Sets `sampleFormat` to float samples at the file's own rate and channel count;
// false when the server cannot take them.
bool SampleSpecOf(const SoundLibraries& libraries, const SF_INFO& info,
                  pa_sample_spec& sampleFormat) {
    if (info.samplerate < MinSampleRate || info.samplerate > MaxSampleRate || info.channels <= 0 ||
        static_cast<unsigned>(info.channels) > PA_CHANNELS_MAX) {
        return false;
    }
    sampleFormat.format = PA_SAMPLE_FLOAT32NE;
    sampleFormat.rate = static_cast<std::uint32_t>(info.samplerate);
    sampleFormat.channels = static_cast<std::uint8_t>(info.channels);
    return libraries.pa_sample_spec_valid(&sampleFormat) != 0;
}

// Whether a sound server answers. pa_simple_new starts a server of its own
// when none runs and the client configuration allows it (autospawn); this
// connection never does, so the game leaves no daemon behind it.
bool ServerAnswers(const SoundLibraries& libraries) {
    pa_mainloop* loop = libraries.pa_mainloop_new();
    if (loop == nullptr) {
        return false;
    }
    bool ready = false;
    pa_context* context =
        libraries.pa_context_new(libraries.pa_mainloop_get_api(loop), "Quintelle");
    if (context != nullptr) {
        if (libraries.pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            for (;;) {
                const pa_context_state_t state = libraries.pa_context_get_state(context);
                if (state == PA_CONTEXT_READY) {
                    ready = true;
                    break;
                }
                if (!PA_CONTEXT_IS_GOOD(state) ||
                    libraries.pa_mainloop_iterate(loop, 1, nullptr) < 0) {
                    break;
                }
            }
            libraries.pa_context_disconnect(context);
        }
        libraries.pa_context_unref(context);
    }
    libraries.pa_mainloop_free(loop);
    return ready;
}

}  // namespace

void PulseSound::PlaySync(const std::string& fileName) {
    // Only a regular file: opening a named pipe or a device would block.
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(fileName, unreadable)) {
        return;
    }
    // Loaded on the first sound, kept for the run; without them, no sound ever.
    static const std::optional<SoundLibraries> loaded = LoadSoundLibraries();
    if (!loaded) {
        return;
    }
    const SoundLibraries& libraries = *loaded;

    SF_INFO info{};
    const SoundFile file(libraries.sf_open(fileName.c_str(), SFM_READ, &info), libraries.sf_close);
    pa_sample_spec sampleFormat{};
    if (!file || !SampleSpecOf(libraries, info, sampleFormat)) {
        return;
    }
    std::vector<float> samples(static_cast<std::size_t>(ChunkFrames * info.channels));
    sf_count_t frames = libraries.sf_readf_float(file.get(), samples.data(), ChunkFrames);
    if (frames <= 0 || !ServerAnswers(libraries)) {
        return;
    }

    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength =
        static_cast<std::uint32_t>(libraries.pa_usec_to_bytes(TargetLatency, &sampleFormat));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const Stream stream(libraries.pa_simple_new(nullptr, "Quintelle", PA_STREAM_PLAYBACK, nullptr,
                                                "Marque", &sampleFormat, nullptr, &buffer, nullptr),
                        libraries.pa_simple_free);
    if (!stream) {
        return;
    }
    sf_count_t framesLeft = sf_count_t{info.samplerate} * MaxSoundMilliseconds / 1000;
    do {
        frames = std::min(frames, framesLeft);
        framesLeft -= frames;
        const auto bytes = static_cast<std::size_t>(frames * info.channels) * sizeof(float);
        if (libraries.pa_simple_write(stream.get(), samples.data(), bytes, nullptr) < 0) {
            return;
        }
        frames = libraries.sf_readf_float(file.get(), samples.data(), ChunkFrames);
    } while (frames > 0 && framesLeft > 0);
    libraries.pa_simple_drain(stream.get(), nullptr);
}
