"""The car drive's sounds: engine loop and sweeps, the indicator's tick, the siren, breaking
glass and three horns. Made with make_sounds' helpers, at its rate and format."""

import math
import random

from make_sounds import RATE, TAU, envelope, engine_loop, engine_sweep, lowpass, seconds

BLINK_SECONDS = 0.3  # the indicator light's on and off time, which the tick follows


def horn(freqs, length=0.7, brass=1.0):
    n = seconds(length)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for f in freqs:
            for k, a in ((1, 1.0), (2, 0.4 * brass), (3, 0.3), (5, 0.18), (7, 0.1 * brass)):
                s += a * math.sin(TAU * f * k * t)
        out.append(math.tanh(s * 0.7) * envelope(i, n, seconds(0.012), seconds(0.06)))
    return out


def indicator_tick():
    """A relay's tick as the light comes on and a softer tock as it goes off; loops."""
    n = seconds(2 * BLINK_SECONDS)
    rnd = random.Random(21)
    out = [0.0] * n
    for start, level, freq in ((0.0, 1.0, 2400.0), (BLINK_SECONDS, 0.6, 1700.0)):
        s0 = seconds(start)
        for i in range(s0, min(n, s0 + seconds(0.04))):
            t = (i - s0) / RATE
            out[i] += level * (math.sin(TAU * freq * t) * 0.6 + (rnd.random() * 2 - 1) * 0.4) * math.exp(-t * 160)
    return out


def siren():
    """A wail up and down over two seconds; loops (it ends where it starts)."""
    n = seconds(2.0)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 950.0 - 380.0 * math.cos(TAU * t / 2.0)
        phase += TAU * f / RATE
        s = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase)
        out.append(math.tanh(1.2 * s) * 0.8)
    return out


def glass_break():
    """A crack, then falling shards ringing at random high pitches."""
    n = seconds(1.4)
    rnd = random.Random(22)
    out = [0.0] * n
    crack = lowpass([rnd.random() * 2 - 1 for _ in range(seconds(0.12))], 0.8)
    for i, s in enumerate(crack):
        out[i] += s * math.exp(-i / RATE * 25)
    for _ in range(40):
        s0 = seconds(rnd.uniform(0.03, 1.1))
        freq = rnd.uniform(2500, 6500)
        level = rnd.uniform(0.15, 0.45)
        for i in range(s0, min(n, s0 + seconds(0.18))):
            t = (i - s0) / RATE
            out[i] += level * math.sin(TAU * freq * t) * math.exp(-t * 30)
    return [s * envelope(i, n, 4, seconds(0.1)) for i, s in enumerate(out)]


SOUNDS = {
    "sfx/car_idle.wav": lambda: engine_loop(24.0, 1.0),
    "sfx/car_speed_up.wav": lambda: engine_sweep(24.0, 96.0, 4.0),
    "sfx/car_speed_down.wav": lambda: engine_sweep(96.0, 24.0, 2.2),
    "sfx/indicator_tick.wav": indicator_tick,
    "sfx/police_siren.wav": siren,
    "sfx/glass_break.wav": glass_break,
    "sfx/horn_high.wav": lambda: horn((440.0, 554.0)),
    "sfx/horn_low.wav": lambda: horn((311.0, 392.0), 0.8),
    "sfx/horn_bolide.wav": lambda: horn((233.0, 294.0, 349.0), 1.0, brass=1.6),
}
