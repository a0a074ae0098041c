#include "platform/PulseSound.h"

#include <filesystem>

#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>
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

// How long the server has to accept the connection and the stream: a server
// on this machine answers in milliseconds, and one that is stopped or hung
// must not hold the game.
constexpr auto ConnectTime = std::chrono::milliseconds(500);

// How long after the end of its sound a drain may still take: the device's
// latency. A sink that does not play (suspended, stalled) cuts the sound here
// instead of holding the game until it plays again.
constexpr auto DrainSlack = std::chrono::seconds(2);

using Clock = std::chrono::steady_clock;
using SoundFile = std::unique_ptr<SNDFILE, decltype(&::sf_close)>;

// Whether a wait on the server is over, and how it ended.
enum class Wait { Pending, Done, Failed };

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

// One playback on its own connection to the server, driven by a private loop
// that never waits past a deadline, and closed in order when it goes.
class Playback {
public:
    explicit Playback(const SoundLibraries& libraries) : libraries(libraries) {}
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    ~Playback() {
        if (drain != nullptr) {
            libraries.pa_operation_unref(drain);
        }
        if (stream != nullptr) {
            libraries.pa_stream_disconnect(stream);
            libraries.pa_stream_unref(stream);
        }
        if (context != nullptr) {
            libraries.pa_context_disconnect(context);
            libraries.pa_context_unref(context);
        }
        if (loop != nullptr) {
            libraries.pa_mainloop_free(loop);
        }
    }

    // Connects to the server and opens a stream for `sampleFormat`. A server
    // is never started for it (autospawn), so the game leaves no daemon behind;
    // a sink suspended on purpose refuses the stream rather than holding it.
    bool Open(const pa_sample_spec& sampleFormat) {
        const Clock::time_point deadline = Clock::now() + ConnectTime;
        loop = libraries.pa_mainloop_new();
        if (loop == nullptr) {
            return false;
        }
        context = libraries.pa_context_new(libraries.pa_mainloop_get_api(loop), "Quintelle");
        if (context == nullptr ||
            libraries.pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            !RunUntil(deadline, [this] { return ContextWait(); })) {
            return false;
        }
        stream = libraries.pa_stream_new(context, "Marque", &sampleFormat, nullptr);
        if (stream == nullptr) {
            return false;
        }
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength =
            static_cast<std::uint32_t>(libraries.pa_usec_to_bytes(TargetLatency, &sampleFormat));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        const auto flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_FAIL_ON_SUSPEND);
        return libraries.pa_stream_connect_playback(stream, nullptr, &buffer, flags, nullptr,
                                                    nullptr) >= 0 &&
               RunUntil(deadline, [this] { return StreamWait(); });
    }

    // Hands the first `count` samples to the server as it makes room for them,
    // until `deadline`.
    bool Write(const std::vector<float>& samples, std::size_t count, Clock::time_point deadline) {
        const auto* bytes = reinterpret_cast<const char*>(samples.data());
        std::size_t left = count * sizeof(float);
        while (left > 0) {
            if (!RunUntil(deadline, [this] { return RoomWait(); })) {
                return false;
            }
            const std::size_t room = std::min(left, libraries.pa_stream_writable_size(stream));
            if (libraries.pa_stream_write(stream, bytes, room, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                return false;
            }
            bytes += room;
            left -= room;
        }
        return true;
    }

    // Waits until what was written has been played, or until `deadline`.
    void Drain(Clock::time_point deadline) {
        drain = libraries.pa_stream_drain(stream, nullptr, nullptr);
        if (drain != nullptr) {
            RunUntil(deadline, [this] { return DrainWait(); });
        }
    }

private:
    Wait ContextWait() const {
        const pa_context_state_t state = libraries.pa_context_get_state(context);
        return state == PA_CONTEXT_READY   ? Wait::Done
               : PA_CONTEXT_IS_GOOD(state) ? Wait::Pending
                                           : Wait::Failed;
    }
    Wait StreamWait() const {
        const pa_stream_state_t state = libraries.pa_stream_get_state(stream);
        return state == PA_STREAM_READY   ? Wait::Done
               : PA_STREAM_IS_GOOD(state) ? Wait::Pending
                                          : Wait::Failed;
    }
    Wait RoomWait() const {
        const Wait state = StreamWait();
        if (state != Wait::Done) {
            return Wait::Failed;
        }
        const std::size_t room = libraries.pa_stream_writable_size(stream);
        return room == static_cast<std::size_t>(-1) ? Wait::Failed
               : room > 0                           ? Wait::Done
                                                    : Wait::Pending;
    }
    Wait DrainWait() const {
        if (libraries.pa_operation_get_state(drain) != PA_OPERATION_RUNNING) {
            return Wait::Done;
        }
        return StreamWait() == Wait::Done ? Wait::Pending : Wait::Failed;
    }

    // Runs the loop until `wait` is over or `deadline` has passed; true when
    // it ended done.
    template <class Waiting>
    bool RunUntil(Clock::time_point deadline, Waiting wait) {
        for (;;) {
            const Wait state = wait();
            if (state != Wait::Pending) {
                return state == Wait::Done;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0 ||
                libraries.pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 ||
                libraries.pa_mainloop_poll(loop) < 0 || libraries.pa_mainloop_dispatch(loop) < 0) {
                return false;
            }
        }
    }

    const SoundLibraries& libraries;
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_operation* drain = nullptr;
};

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
    if (frames <= 0) {
        return;
    }

    Playback playback(libraries);
    if (!playback.Open(sampleFormat)) {
        return;
    }
    const sf_count_t framesAllowed = sf_count_t{info.samplerate} * MaxSoundMilliseconds / 1000;
    const sf_count_t framesToPlay = std::clamp<sf_count_t>(info.frames, frames, framesAllowed);
    const Clock::time_point deadline =
        Clock::now() + std::chrono::microseconds(framesToPlay * 1000000 / info.samplerate) +
        DrainSlack;
    sf_count_t framesLeft = framesAllowed;
    do {
        frames = std::min(frames, framesLeft);
        framesLeft -= frames;
        if (!playback.Write(samples, static_cast<std::size_t>(frames * info.channels), deadline)) {
            return;
        }
        frames = libraries.sf_readf_float(file.get(), samples.data(), ChunkFrames);
    } while (frames > 0 && framesLeft > 0);
    playback.Drain(deadline);
}
