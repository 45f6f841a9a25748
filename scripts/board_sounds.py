"""The sound board's sounds: a few short vehicle sounds per category, mono, one file each.

Used by make_sounds.py; every sound is drawn from fixed seeds so runs write the same files.
"""

import math
import random

TAU = 2.0 * math.pi
RATE = 22050

# make_sounds.py passes itself in as S; its rate, envelope and filter serve here too.
S = None


def _n(sec):
    return S.seconds(sec)


def _env(i, n, attack, release):
    return S.envelope(i, n, attack, release)


def _lowpass(samples, amount):
    return S.lowpass(samples, amount)


def _tone(freq_at, n, harmonics=((1, 1.0),), rnd=None, rough=0.0):
    """A tone whose frequency follows freq_at(t); `harmonics` are (multiple, level)."""
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * freq_at(t) / RATE
        s = sum(level * math.sin(phase * mult) for mult, level in harmonics)
        if rnd is not None and rough > 0:
            s += rough * (rnd.random() * 2 - 1)
        out.append(s)
    return out


def _noise(n, seed):
    rnd = random.Random(seed)
    return [rnd.random() * 2 - 1 for _ in range(n)]


def tyre_squeal(base, wobble, length, seed):
    n = _n(length)
    rnd = random.Random(seed)
    tone = _tone(lambda t: base + wobble * math.sin(TAU * 5.3 * t) + 40 * math.sin(TAU * 0.7 * t), n,
                 ((1, 0.6), (2, 0.3), (3, 0.12)), rnd, 0.15)
    hiss = _lowpass(_noise(n, seed + 1), 0.5)
    return [(tone[i] * 0.7 + hiss[i] * 0.3) * _env(i, n, _n(0.08), _n(0.3)) for i in range(n)]


def crash(length, glass, seed):
    n = _n(length)
    rnd = random.Random(seed)
    thump = [math.sin(TAU * (70 - 40 * i / n) * i / RATE) * math.exp(-i / _n(0.12)) for i in range(n)]
    crunch = _lowpass(_noise(n, seed), 0.35)
    out = []
    for i in range(n):
        s = thump[i] * 0.9 + crunch[i] * math.exp(-i / _n(0.25)) * 0.8
        if glass:
            # Bright tinkles scattered after the hit.
            s += 0.25 * math.sin(TAU * (3000 + 900 * rnd.random()) * i / RATE) * math.exp(-i / _n(0.5)) * rnd.random()
        out.append(s * _env(i, n, 20, _n(0.1)))
    return out


def horn_sound(f1, f2, length, pulses=1):
    n = _n(length)
    out = []
    for i in range(n):
        t = i / RATE
        gate = 1.0
        if pulses > 1:
            period = length / pulses
            gate = 1.0 if (t % period) < period * 0.7 else 0.0
        s = 0.5 * math.sin(TAU * f1 * t) + 0.5 * math.sin(TAU * f2 * t)
        s += 0.25 * math.sin(TAU * f1 * 2 * t) + 0.15 * math.sin(TAU * f2 * 3 * t)
        out.append(max(-0.8, min(0.8, s)) * gate * _env(i, n, _n(0.02), _n(0.05)))
    return _lowpass(out, 0.6)


def electric_whine(f0, f1, length, seed):
    n = _n(length)
    rnd = random.Random(seed)
    tone = _tone(lambda t: f0 + (f1 - f0) * min(1.0, t / (length * 0.8)), n, ((1, 0.7), (2, 0.2), (4, 0.1)), rnd, 0.03)
    return [tone[i] * _env(i, n, _n(0.1), _n(0.25)) for i in range(n)]


def zap(length, seed):
    n = _n(length)
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        t = i / RATE
        f = 800 + 600 * math.sin(TAU * 13 * t)
        s = math.copysign(1.0, math.sin(TAU * f * t)) * 0.4 + 0.3 * (rnd.random() * 2 - 1)
        out.append(s * math.exp(-t / (length * 0.5)) * _env(i, n, 10, _n(0.05)))
    return _lowpass(out, 0.5)


def engine_rev(idle, peak, length, cylinders, seed):
    n = _n(length)
    rnd = random.Random(seed)

    def freq(t):
        x = t / length
        return idle + (peak - idle) * math.sin(math.pi * min(1.0, x * 1.15)) ** 2

    harmonics = tuple((k, 1.0 / k) for k in range(1, cylinders + 1))
    tone = _tone(freq, n, harmonics, rnd, 0.2)
    return [s * _env(i, n, _n(0.05), _n(0.2)) for i, s in enumerate(_lowpass(tone, 0.45))]


def siren(low, high, sweep, length):
    n = _n(length)
    return [
        math.sin(TAU * (low + (high - low) * (0.5 - 0.5 * math.cos(TAU * i / RATE / sweep))) * i / RATE) * 0.6 *
        _env(i, n, _n(0.05), _n(0.1)) for i in range(n)
    ]


def siren_smooth(low, high, sweep, length):
    n = _n(length)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = low + (high - low) * (0.5 - 0.5 * math.cos(TAU * t / sweep))
        phase += TAU * f / RATE
        out.append((math.sin(phase) * 0.6 + 0.2 * math.sin(2 * phase)) * _env(i, n, _n(0.05), _n(0.1)))
    return out


def hi_lo(f1, f2, step, length):
    n = _n(length)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f1 if int(t / step) % 2 == 0 else f2
        phase += TAU * f / RATE
        out.append((math.sin(phase) * 0.5 + 0.25 * math.sin(3 * phase)) * _env(i, n, _n(0.02), _n(0.05)))
    return out


def reverse_beeper(length):
    n = _n(length)
    out = []
    for i in range(n):
        t = i / RATE
        on = (t % 0.9) < 0.45
        out.append(0.6 * math.sin(TAU * 1100 * t) * (1.0 if on else 0.0) * _env(i, n, 20, _n(0.02)))
    return out


def board_sounds(module):
    """file under assets/audio -> maker; `module` is make_sounds."""
    global S
    S = module
    return dict(_BOARD_SOUNDS)


_BOARD_SOUNDS = {
    "board/drift/board_drift_corner.wav": lambda: tyre_squeal(900, 120, 1.6, 11),
    "board/drift/board_drift_long_slide.wav": lambda: tyre_squeal(760, 60, 2.2, 12),
    "board/drift/board_drift_donut.wav": lambda: tyre_squeal(1050, 200, 1.8, 13),
    "board/crash/board_crash_bumper.wav": lambda: crash(1.2, False, 21),
    "board/crash/board_crash_glass.wav": lambda: crash(1.6, True, 22),
    "board/crash/board_crash_heavy.wav": lambda: crash(1.9, True, 23),
    "board/horn/board_horn_car.wav": lambda: horn_sound(420, 520, 1.0),
    "board/horn/board_horn_truck.wav": lambda: horn_sound(180, 230, 1.6),
    "board/horn/board_horn_scooter.wav": lambda: horn_sound(620, 780, 1.0, pulses=2),
    "board/electric/board_electric_takeoff.wav": lambda: electric_whine(220, 1400, 2.0, 31),
    "board/electric/board_electric_cruise.wav": lambda: electric_whine(600, 760, 1.6, 32),
    "board/electric/board_electric_zap.wav": lambda: zap(0.9, 33),
    "board/engine/board_engine_v8_rev.wav": lambda: engine_rev(38, 120, 2.0, 8, 41),
    "board/engine/board_engine_bike_rev.wav": lambda: engine_rev(55, 210, 1.8, 2, 42),
    "board/engine/board_engine_diesel.wav": lambda: engine_rev(26, 60, 2.0, 6, 43),
    "board/police/board_police_wail.wav": lambda: siren_smooth(650, 1350, 1.0, 2.0),
    "board/police/board_police_yelp.wav": lambda: siren_smooth(700, 1500, 0.25, 1.5),
    "board/police/board_police_hi_lo.wav": lambda: hi_lo(960, 770, 0.45, 1.8),
    "board/delivery/board_delivery_reverse.wav": lambda: reverse_beeper(1.8),
    "board/delivery/board_delivery_van_horn.wav": lambda: horn_sound(350, 440, 1.2, pulses=2),
    "board/delivery/board_delivery_scooter.wav": lambda: engine_rev(70, 160, 1.6, 1, 61),
}
