#!/usr/bin/env python3
"""Makes the three mark sounds of the game folder as WAV files:

    rouge.son  a well-placed letter: two bright notes rising a fifth
    jaune.son  a letter present elsewhere: one soft, round note
    rien.son   an absent letter: a short low blip, falling a little

    python3 data/make_sounds.py [FOLDER]     (default: this script's folder)

Standard library only, so the same files come out everywhere: 16-bit mono
PCM at 22,050 Hz. Each sound fades in and out (raised cosine) so that it
starts and ends without a click; the sound service plays a file whole, so
no silence is added after it.
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
FADE_IN_SECONDS = 0.006


def note(frequency_at, seconds, harmonics, decay, fade_out):
    """Samples in -1..1 of a tone whose pitch follows frequency_at(t).

    harmonics: relative amplitudes of partials 1, 2, 3...; decay: how fast
    the tone dies away (1/s); fade_out: seconds of the closing fade.
    """
    samples = []
    phase = 0.0
    count = round(seconds * RATE)
    norm = sum(harmonics)
    for i in range(count):
        t = i / RATE
        phase += 2 * math.pi * frequency_at(t) / RATE
        value = sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics)) / norm
        value *= math.exp(-decay * t) * envelope(i, count, fade_out)
        samples.append(value)
    return samples


def envelope(i, count, fade_out):
    """Raised-cosine fade in over FADE_IN_SECONDS and fade out over fade_out."""
    fade_in_samples = FADE_IN_SECONDS * RATE
    fade_out_samples = fade_out * RATE
    gain = 1.0
    if i < fade_in_samples:
        gain *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in_samples)
    left = count - 1 - i
    if left < fade_out_samples:
        gain *= 0.5 - 0.5 * math.cos(math.pi * left / fade_out_samples)
    return gain


def mix(*parts):
    """Sums (start in seconds, samples) parts into one sound."""
    length = max(round(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = round(start * RATE)
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


def bright_rising():
    # E5 then B5, bell-like: strong upper partials that die away quickly.
    bright = [1.0, 0.45, 0.25, 0.12]
    first = note(lambda t: 659.26, 0.12, bright, 9.0, 0.03)
    second = note(lambda t: 987.77, 0.17, bright, 8.0, 0.08)
    return mix((0.0, first), (0.1, second))


def soft():
    # A5, almost a pure sine, with a slower attack through its own decay.
    return note(lambda t: 880.0 * (1 + 0.004 * math.sin(2 * math.pi * 6 * t)), 0.2,
                [1.0, 0.08], 5.0, 0.09)


def low_blip():
    # G3 gliding down to E3, short and dull.
    return note(lambda t: 196.0 * (1 - 0.9 * t), 0.13, [1.0, 0.3, 0.1], 12.0, 0.05)


SOUNDS = {
    "rouge.son": (bright_rising, 0.55),
    "jaune.son": (soft, 0.32),
    "rien.son": (low_blip, 0.50),
}


def write_wav(path, samples, peak):
    top = max(abs(value) for value in samples)
    frames = b"".join(struct.pack("<h", round(32767 * peak * value / top)) for value in samples)
    with wave.open(str(path), "wb") as sound:
        sound.setnchannels(1)
        sound.setsampwidth(2)
        sound.setframerate(RATE)
        sound.writeframes(frames)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    for name, (make, peak) in SOUNDS.items():
        samples = make()
        write_wav(folder / name, samples, peak)
        print(f"{name}: {1000 * len(samples) / RATE:.0f} ms", file=sys.stderr)


if __name__ == "__main__":
    main()
