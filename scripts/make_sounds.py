#!/usr/bin/env python3
"""Synthesises the game's placeholder sounds into assets/audio as WAV files.

Standard library only (wave, math, struct, random with fixed seeds, so every run writes the
same files). All files are 22050 Hz, mono, 16-bit. Loops (the music and the engine loops)
hold a whole number of periods of every tone in them and end where they begin, so they
repeat without a click.

Usage: scripts/make_sounds.py [OUTPUT_DIR]   (default: assets/audio next to this script)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def seconds(n):
    return int(round(n * RATE))


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.89 / peak if peak > 0.89 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return len(frames) + 44


def envelope(i, n, attack, release):
    """Linear attack and release, in samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (n - 1 - i) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def lowpass(samples, amount):
    """One-pole low-pass; amount 0..1 (higher keeps more treble)."""
    out, y = [], 0.0
    for s in samples:
        y += amount * (s - y)
        out.append(y)
    return out


def click():
    n = seconds(0.045)
    rnd = random.Random(1)
    out = []
    for i in range(n):
        t = i / RATE
        tone = math.sin(TAU * 1750 * t) * math.exp(-t * 90)
        tick = (rnd.random() * 2 - 1) * math.exp(-t * 400) * 0.6
        out.append((tone + tick) * envelope(i, n, 8, 60))
    return out


def brake():
    """A tyre squeal: a wavering high tone over hiss, swelling and fading."""
    n = seconds(0.85)
    rnd = random.Random(2)
    noise = lowpass([rnd.random() * 2 - 1 for _ in range(n)], 0.35)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 2100 + 140 * math.sin(TAU * 7 * t) + 60 * math.sin(TAU * 13 * t)
        phase += TAU * f / RATE
        squeal = math.sin(phase) + 0.35 * math.sin(2 * phase)
        swell = math.sin(math.pi * min(1.0, t / 0.85)) ** 0.6
        out.append((0.45 * squeal + 0.55 * noise[i]) * swell)
    return out


def horn():
    """Two detuned square-ish tones, as a car horn."""
    n = seconds(0.6)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for f in (370.0, 466.0):
            for k, a in ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.12)):
                s += a * math.sin(TAU * f * k * t)
        out.append(math.tanh(s * 0.8) * envelope(i, n, seconds(0.01), seconds(0.05)))
    return out


def exhaust_spark():
    """Exhaust pops: a few sharp bursts with a low thump under each."""
    n = seconds(0.35)
    rnd = random.Random(3)
    out = [0.0] * n
    for start, level in ((0.0, 1.0), (0.07, 0.7), (0.16, 0.85), (0.24, 0.5)):
        s0 = seconds(start)
        for i in range(s0, n):
            t = (i - s0) / RATE
            crack = (rnd.random() * 2 - 1) * math.exp(-t * 70)
            thump = math.sin(TAU * 85 * t) * math.exp(-t * 35)
            out[i] += level * (0.6 * crack + 0.7 * thump)
    return [s * envelope(i, n, 4, seconds(0.03)) for i, s in enumerate(out)]


def engine_tone(freq_at, n, rnd, roughness=0.25):
    """A combustion engine: firing pulses at freq_at(t) with harmonics and some grit."""
    out, phase = [], 0.0
    grit = lowpass([rnd.random() * 2 - 1 for _ in range(n)], 0.2)
    for i in range(n):
        t = i / RATE
        phase += TAU * freq_at(t) / RATE
        s = math.sin(phase) + 0.6 * math.sin(2 * phase + 0.4) + 0.35 * math.sin(3 * phase + 1.1)
        s += 0.2 * math.sin(0.5 * phase)  # the uneven beat of a twin
        out.append(math.tanh(1.4 * s) + roughness * grit[i])
    return out


def start_button():
    """A starter motor cranking, then the engine catching."""
    n = seconds(0.9)
    rnd = random.Random(4)
    crank_end = seconds(0.45)
    out = []
    catch = engine_tone(lambda t: 30 + 25 * min(1.0, max(0.0, t - 0.45) / 0.3), n, rnd)
    for i in range(n):
        t = i / RATE
        if i < crank_end:
            # Pulsed whirr at 12 compressions per second.
            pulse = 0.5 + 0.5 * math.sin(TAU * 12 * t)
            s = (math.sin(TAU * 180 * t) * 0.5 + (rnd.random() * 2 - 1) * 0.3) * pulse
        else:
            s = catch[i] * 0.7
        out.append(s * envelope(i, n, seconds(0.01), seconds(0.12)))
    return out


def engine_loop(freq, length):
    """A seamless loop: every tone repeats a whole number of times in `length`."""
    n = seconds(length)
    cycles = round(freq * length)
    f = cycles / length
    rnd = random.Random(int(freq))
    body = engine_tone(lambda t: f, n, rnd, roughness=0.15)
    # The grit does not repeat in step; a short cross-fade hides the seam.
    fade = seconds(0.03)
    for i in range(fade):
        k = i / fade
        body[i] = body[i] * k + body[n - fade + i] * (1 - k)
    return body[: n - fade] if fade else body


def engine_sweep(f0, f1, length):
    n = seconds(length)
    rnd = random.Random(int(f0 * 10 + f1))
    sweep = engine_tone(lambda t: f0 + (f1 - f0) * (t / length) ** 0.8, n, rnd, roughness=0.15)
    return [s * envelope(i, n, seconds(0.02), seconds(0.08)) for i, s in enumerate(sweep)]


def note_freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def bgm():
    """Two bars of an upbeat loop at 100 beats a minute: bass, chords and a plucked line."""
    bpm = 100.0
    beat = 60.0 / bpm
    bars = 2
    n = seconds(beat * 4 * bars)
    out = [0.0] * n
    # Chords (semitones from A4) for each half bar: C, G, A minor, F.
    chords = [(-9, -5, -2), (-14, -10, -7), (-12, -9, -5), (-16, -12, -9)]
    melody = [3, 7, 10, 7, 2, 5, 10, 5, 0, 3, 7, 3, -4, 0, 3, 8]

    def add(start, length, freq, level, shape):
        s0 = seconds(start)
        m = seconds(length)
        for i in range(m):
            j = (s0 + i) % n  # tails wrap around, so the loop is seamless
            t = i / RATE
            out[j] += level * shape(t, freq) * envelope(i, m, 40, seconds(0.05))

    pluck = lambda t, f: (math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 2 * f * t)) * math.exp(-t * 6)
    pad = lambda t, f: math.sin(TAU * f * t) * 0.6 + 0.2 * math.sin(TAU * 2 * f * t + 0.5)
    bass = lambda t, f: math.tanh(2.0 * math.sin(TAU * f * t)) * math.exp(-t * 2.5)
    kick = lambda t, f: math.sin(TAU * (f + 90 * math.exp(-t * 30)) * t) * math.exp(-t * 14)

    for half, chord in enumerate(chords):
        start = half * beat * 2
        for tone in chord:
            add(start, beat * 2, note_freq(tone), 0.10, pad)
        add(start, beat * 0.9, note_freq(chord[0] - 12), 0.35, bass)
        add(start + beat, beat * 0.9, note_freq(chord[0] - 12), 0.3, bass)
    for k, tone in enumerate(melody):
        add(k * beat * 0.5, beat * 0.5, note_freq(tone), 0.22, pluck)
    for k in range(bars * 4):
        add(k * beat, 0.25, 50.0, 0.5, kick)
    return out


SOUNDS = {
    "sfx/click.wav": click,
    "sfx/brake.wav": brake,
    "sfx/horn.wav": horn,
    "sfx/exhaust_spark.wav": exhaust_spark,
    "sfx/start_button.wav": start_button,
    "sfx/engine_idle.wav": lambda: engine_loop(32.0, 1.0),
    "sfx/engine_up.wav": lambda: engine_sweep(32.0, 110.0, 1.4),
    "sfx/engine_high.wav": lambda: engine_loop(110.0, 1.0),
    "sfx/engine_down.wav": lambda: engine_sweep(110.0, 32.0, 1.4),
    "music/bgm.wav": bgm,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio")
    import sounds_car  # the car drive's sounds, kept in a file of their own

    import board_sounds  # the sound board's sounds, drawn with this module's helpers

    sounds = dict(SOUNDS, **sounds_car.SOUNDS, **board_sounds.board_sounds(sys.modules[__name__]))
    total = 0
    for name, make in sounds.items():
        total += write_wav(os.path.join(out, name), make())
    print(f"make_sounds: {len(sounds)} sounds, {total // 1024} KiB, in {out}")


if __name__ == "__main__":
    main()
