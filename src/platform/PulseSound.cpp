#include "platform/PulseSound.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>
#include <pulse/timeval.h>
#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Frames read from the file and handed to the server at a time.
constexpr sf_count_t ChunkFrames = 4096;

// Sound buffered ahead of the device: a mark's sound (a few tenths of a second)
// goes to the server at once, and the device runs with a small latency, so the
// drain ends soon after the sound has been heard.
constexpr pa_usec_t TargetLatency = 250 * PA_USEC_PER_MSEC;

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

struct StreamCloser {
    void operator()(pa_simple* stream) const { pa_simple_free(stream); }
};
using Stream = std::unique_ptr<pa_simple, StreamCloser>;

// Sets `sampleFormat` to float samples at the file's own rate and channel count;
// false when the server cannot take them.
bool SampleSpecOf(const SF_INFO& info, pa_sample_spec& sampleFormat) {
    if (info.samplerate <= 0 || static_cast<std::uint32_t>(info.samplerate) > PA_RATE_MAX ||
        info.channels <= 0 || static_cast<unsigned>(info.channels) > PA_CHANNELS_MAX) {
        return false;
    }
    sampleFormat.format = PA_SAMPLE_FLOAT32NE;
    sampleFormat.rate = static_cast<std::uint32_t>(info.samplerate);
    sampleFormat.channels = static_cast<std::uint8_t>(info.channels);
    return pa_sample_spec_valid(&sampleFormat) != 0;
}

// Whether a sound server answers. pa_simple_new starts a server of its own
// when none runs and the client configuration allows it (autospawn); this
// connection never does, so the game leaves no daemon behind it.
bool ServerAnswers() {
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) {
        return false;
    }
    bool ready = false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Quintelle");
    if (context != nullptr) {
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            for (;;) {
                const pa_context_state_t state = pa_context_get_state(context);
                if (state == PA_CONTEXT_READY) {
                    ready = true;
                    break;
                }
                if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop, 1, nullptr) < 0) {
                    break;
                }
            }
            pa_context_disconnect(context);
        }
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return ready;
}

}  // namespace

void PulseSound::PlaySync(const std::string& fileName) {
    SF_INFO info{};
    const SoundFile file(sf_open(fileName.c_str(), SFM_READ, &info));
    pa_sample_spec sampleFormat{};
    if (!file || !SampleSpecOf(info, sampleFormat)) {
        return;
    }
    std::vector<float> samples(static_cast<std::size_t>(ChunkFrames * info.channels));
    sf_count_t frames = sf_readf_float(file.get(), samples.data(), ChunkFrames);
    if (frames <= 0 || !ServerAnswers()) {
        return;
    }

    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(TargetLatency, &sampleFormat));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const Stream stream(pa_simple_new(nullptr, "Quintelle", PA_STREAM_PLAYBACK, nullptr, "Marque",
                                      &sampleFormat, nullptr, &buffer, nullptr));
    if (!stream) {
        return;
    }
    do {
        const auto bytes = static_cast<std::size_t>(frames * info.channels) * sizeof(float);
        if (pa_simple_write(stream.get(), samples.data(), bytes, nullptr) < 0) {
            return;
        }
        frames = sf_readf_float(file.get(), samples.data(), ChunkFrames);
    } while (frames > 0);
    pa_simple_drain(stream.get(), nullptr);
}
