// Checks PulseSound on a real sound server, driven by PulseSoundTest.sh, which
// starts the server and records what it plays. One mode a run:
//   PulseSoundTest played SILENCE FILE...   plays SILENCE until the server has
//                                           settled, then each file
//   PulseSoundTest timed SILENCE FILE...    the same, and each call lasts its
//                                           sound and ends at most 100 ms later
//   PulseSoundTest recording OUT FILE...    OUT holds each sound whole, in order
//   PulseSoundTest quick LIMIT_MS FILE...   each call returns within LIMIT_MS
//   PulseSoundTest libraries                the sound libraries load, and do not
//                                           when one or its functions is missing
// Prints what it measured on stdout; exit status 0 when every check holds.

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/PulseSound.h"
#include "platform/SoundLibraries.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// How late a call may return after its sound has ended.
constexpr double LateReturnMs = 100.0;
// Quiet time between two sounds, so that the recording separates them.
constexpr auto QuietBetweenSounds = std::chrono::milliseconds(300);
// A sample at least this loud is sound; below it, silence.
constexpr double Loudness = 0.05;
// Silence longer than this inside a sound counts as a gap.
constexpr double GapMs = 2.0;
// How far the recorded length of a sound may be from the file's.
constexpr double LengthToleranceMs = 5.0;
// How far the recorded pitch of a sound may be from the file's, relative.
constexpr double PitchTolerance = 0.03;

// A sound read whole: per frame, the loudest channel's sample, and the first
// channel's sample for the pitch.
struct Sound {
    int rate = 0;
    std::vector<float> loudest;
    std::vector<float> first;
    double LengthMs() const { return 1000.0 * static_cast<double>(loudest.size()) / rate; }
};

bool ReadSound(const std::string& fileName, Sound& sound) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(fileName.c_str(), SFM_READ, &info),
                                                     sf_close);
    if (!file || info.channels <= 0 || info.samplerate <= 0) {
        std::printf("cannot read %s\n", fileName.c_str());
        return false;
    }
    sound.rate = info.samplerate;
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> frame(channels * 1024);
    sf_count_t count = 0;
    while ((count = sf_readf_float(file.get(), frame.data(), 1024)) > 0) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            float loudest = 0.0f;
            for (std::size_t c = 0; c < channels; ++c) {
                loudest = std::max(loudest, std::fabs(frame[i * channels + c]));
            }
            sound.loudest.push_back(loudest);
            sound.first.push_back(frame[i * channels]);
        }
    }
    return true;
}

// Pitch in hertz of samples [begin, end), from their zero crossings.
double Pitch(const Sound& sound, std::size_t begin, std::size_t end) {
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        if ((sound.first[i - 1] < 0.0f) != (sound.first[i] < 0.0f)) {
            ++crossings;
        }
    }
    const double seconds = static_cast<double>(end - begin) / sound.rate;
    return seconds > 0.0 ? crossings / 2.0 / seconds : 0.0;
}

// A stretch of the recording that is sound, in frames [begin, end).
struct Segment {
    std::size_t begin;
    std::size_t end;
};

std::vector<Segment> SoundSegments(const Sound& sound) {
    const auto gapFrames = static_cast<std::size_t>(GapMs * sound.rate / 1000.0);
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < sound.loudest.size(); ++i) {
        if (sound.loudest[i] < Loudness) {
            continue;
        }
        if (!segments.empty() && i - segments.back().end <= gapFrames) {
            segments.back().end = i + 1;
        } else {
            segments.push_back({i, i + 1});
        }
    }
    return segments;
}

double TimedPlay(PulseSound& sound, const std::string& fileName) {
    const auto start = Clock::now();
    sound.PlaySync(fileName);
    return Milliseconds(Clock::now() - start).count();
}

// Whether a call of `elapsedMs` lasted a sound of `lengthMs` and no more than
// a little longer.
bool OnTime(double elapsedMs, double lengthMs) {
    return elapsedMs >= lengthMs && elapsedMs <= lengthMs + LateReturnMs;
}

// A new server's sink can keep the long latency it had while nothing was
// recording for a stream or two; silent sounds, which leave no trace in the
// recording, are played until two calls in a row are not late.
void WarmUp(PulseSound& sound, const std::string& silence, double silenceMs) {
    int notLate = 0;
    for (int attempt = 1; attempt <= 10 && notLate < 2; ++attempt) {
        const double elapsed = TimedPlay(sound, silence);
        std::printf("warm-up %d: %.1f ms for %.1f ms of silence\n", attempt, elapsed, silenceMs);
        notLate = elapsed <= silenceMs + LateReturnMs ? notLate + 1 : 0;
    }
}

enum class Timing { Unchecked, Checked };

int Play(Timing timing, int count, char** files) {
    PulseSound sound;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        Sound file;
        if (!ReadSound(files[i], file)) {
            return 1;
        }
        if (i == 0) {
            WarmUp(sound, files[i], file.LengthMs());
            continue;
        }
        std::this_thread::sleep_for(QuietBetweenSounds);
        const double elapsed = TimedPlay(sound, files[i]);
        const bool onTime = timing == Timing::Unchecked || OnTime(elapsed, file.LengthMs());
        const char* verdict = timing == Timing::Unchecked ? "    " : "ok  ";
        std::printf("%s %s: returned after %.1f ms for %.1f ms of sound\n",
                    onTime ? verdict : "FAIL", files[i], elapsed, file.LengthMs());
        ok = ok && onTime;
    }
    return ok ? 0 : 1;
}

int Recording(const char* out, int count, char** files) {
    Sound recording;
    if (!ReadSound(out, recording)) {
        return 1;
    }
    const std::vector<Segment> segments = SoundSegments(recording);
    std::printf("recording %s: %.1f ms, %zu stretches of sound\n", out, recording.LengthMs(),
                segments.size());
    bool ok = segments.size() == static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        const double lengthMs =
            1000.0 * static_cast<double>(segment.end - segment.begin) / recording.rate;
        const double pitch = Pitch(recording, segment.begin, segment.end);
        Sound file;
        const bool known = i < static_cast<std::size_t>(count) && ReadSound(files[i], file);
        const double expectedPitch = known ? Pitch(file, 0, file.first.size()) : 0.0;
        const bool whole = known && std::fabs(lengthMs - file.LengthMs()) <= LengthToleranceMs &&
                           std::fabs(pitch - expectedPitch) <= PitchTolerance * expectedPitch;
        std::printf("%s stretch %zu at %.1f ms: %.1f ms at %.1f Hz; ", whole ? "ok  " : "FAIL",
                    i + 1, 1000.0 * static_cast<double>(segment.begin) / recording.rate, lengthMs,
                    pitch);
        if (known) {
            std::printf("%s: %.1f ms at %.1f Hz\n", files[i], file.LengthMs(), expectedPitch);
        } else {
            std::printf("no sound expected\n");
        }
        ok = ok && whole;
    }
    if (segments.size() != static_cast<std::size_t>(count)) {
        std::printf("FAIL expected %d stretches of sound\n", count);
    }
    return ok ? 0 : 1;
}

int Quick(double limitMs, int count, char** files) {
    PulseSound sound;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const double elapsed = TimedPlay(sound, files[i]);
        const bool quick = elapsed <= limitMs;
        std::printf("%s %s: returned after %.1f ms (limit %.0f ms)\n", quick ? "ok  " : "FAIL",
                    files[i], elapsed, limitMs);
        ok = ok && quick;
    }
    return ok ? 0 : 1;
}

// Each way the sound libraries can fail to load: a library that is not
// installed, or a library without the functions (the maths library under its
// name: the sound libraries depend on one another, so that each one's handle
// reaches some of the others' functions).
int Libraries() {
    bool ok = true;
    const auto check = [&ok](const char* what, const SoundLibraryNames& names, bool loads) {
        const bool loaded = LoadSoundLibraries(names).has_value();
        std::printf("%s %s: %s\n", loaded == loads ? "ok  " : "FAIL", what,
                    loaded ? "loaded" : "not loaded");
        ok = ok && loaded == loads;
    };
    const char* const absent = "libquintelle-absent.so.0";
    const char* const unrelated = "libm.so.6";
    check("the system's libraries", {}, true);
    check("libsndfile not installed", {.SoundFile = absent}, false);
    check("libpulse not installed", {.Pulse = absent}, false);
    check("libsndfile without its functions", {.SoundFile = unrelated}, false);
    check("libpulse without its functions", {.Pulse = unrelated}, false);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "played" && argc > 3) {
        return Play(Timing::Unchecked, argc - 2, argv + 2);
    }
    if (mode == "timed" && argc > 3) {
        return Play(Timing::Checked, argc - 2, argv + 2);
    }
    if (mode == "recording" && argc > 3) {
        return Recording(argv[2], argc - 3, argv + 3);
    }
    if (mode == "quick" && argc > 3) {
        return Quick(std::atof(argv[2]), argc - 3, argv + 3);
    }
    if (mode == "libraries" && argc == 2) {
        return Libraries();
    }
    std::fprintf(stderr,
                 "usage: PulseSoundTest played|timed SILENCE FILE... | recording OUT FILE... "
                 "| quick LIMIT_MS FILE... | libraries\n");
    return 2;
}
