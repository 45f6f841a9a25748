#!/usr/bin/env python3
"""Builds the garage's 3D car models into assets/models as .vsm files.

Standard library only. Every car is put together from lofted solids (a cross-section swept
along the car's length) and cylinders: a painted body and roof, tinted glass, tyres and rims
at hub origins, head and tail lights, trim, an optional wing, and the paint effect: a frame
around the car that travels from the "PaintStart" marker (on the ground) up to "PaintEnd"
(above the roof).
Axes: x right, y up, z forward (the nose points to +z), metres, the ground at y = 0.
Triangles wind clockwise seen from outside, as the engine draws them.

The .vsm layout (little-endian) is described in engine/render/model.h.

Usage: scripts/make_models.py [OUTPUT_DIR]   (default: assets/models next to this script)
"""

import math
import os
import struct
import sys

UNIT = 1.0 / 4096.0  # metres per position step: +-8 m in 16 bits
PAINTABLE, EFFECT = 1, 2

# Shared looks: glass, rubber, metal, lights, trim and the effect.
GLASS = (32, 44, 58)
TYRE = (28, 28, 32)
RIM = (186, 192, 200)
HEADLIGHT = (246, 244, 222)
TAILLIGHT = (214, 34, 40)
TRIM = (20, 22, 26)
FX = (120, 236, 255)


# ---------------------------------------------------------------------------- geometry


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Mesh:
    """Vertices and triangles; each triangle is turned to face away from a given inside point."""

    def __init__(self):
        self.vertices = []
        self.triangles = []

    def vertex(self, p):
        self.vertices.append(p)
        return len(self.vertices) - 1

    def triangle(self, a, b, c, inside):
        pa, pb, pc = self.vertices[a], self.vertices[b], self.vertices[c]
        face = cross(sub(pb, pa), sub(pc, pa))
        centre = tuple((pa[i] + pb[i] + pc[i]) / 3.0 for i in range(3))
        if dot(face, sub(centre, inside)) < 0.0:
            b, c = c, b
        self.triangles.append((a, b, c))

    def quad(self, a, b, c, d, inside):
        self.triangle(a, b, c, inside)
        self.triangle(a, c, d, inside)

    def box(self, centre, size):
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
        v = [self.vertex((cx + sx * hx, cy + sy * hy, cz + sz * hz))
             for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        # corner index = 4 * (x side) + 2 * (y side) + (z side)
        for face in ((0, 1, 3, 2), (4, 5, 7, 6), (0, 1, 5, 4), (2, 3, 7, 6), (0, 2, 6, 4), (1, 3, 7, 5)):
            self.quad(*(v[i] for i in face), centre)

    def cylinder_x(self, centre, radius, width, segments):
        """A cylinder lying along x (a wheel), closed at both ends."""
        cx, cy, cz = centre
        rings = []
        for side in (-0.5, 0.5):
            ring = []
            for i in range(segments):
                a = 2.0 * math.pi * i / segments
                ring.append(self.vertex((cx + side * width, cy + radius * math.cos(a), cz + radius * math.sin(a))))
            rings.append(ring)
        for i in range(segments):
            j = (i + 1) % segments
            self.quad(rings[0][i], rings[0][j], rings[1][j], rings[1][i], centre)
        for side, ring in zip((-0.5, 0.5), rings):
            middle = self.vertex((cx + side * width, cy, cz))
            inside = (cx - side * width, cy, cz)
            for i in range(segments):
                self.triangle(middle, ring[i], ring[(i + 1) % segments], inside)

    def loft(self, stations, points, pick=None):
        """A closed tube along z: `stations` are (z, half width, bottom y, top y, roundness).
        `pick(k, i)` may hand the side quad between stations k, k + 1 and points i, i + 1 to
        another mesh (the roof of a cabin); the rest and the end caps go into this one."""
        rings = []
        axes = []
        for z, half, bottom, top, n in stations:
            mid, half_h = (bottom + top) / 2.0, (top - bottom) / 2.0
            ring = []
            for i in range(points):
                a = 2.0 * math.pi * (i + 0.5) / points
                c, s = math.cos(a), math.sin(a)
                # A superellipse: roundness 2 is an ellipse, larger values a box with round corners.
                x = half * math.copysign(abs(c) ** (2.0 / n), c)
                y = mid + half_h * math.copysign(abs(s) ** (2.0 / n), s)
                ring.append((x, y, z))
            rings.append(ring)
            axes.append((0.0, mid, z))
        made = {}

        def at(mesh, k, i):
            key = (id(mesh), k, i)
            if key not in made:
                made[key] = mesh.vertex(rings[k][i])
            return made[key]

        for k in range(len(rings) - 1):
            inside = tuple((axes[k][i] + axes[k + 1][i]) / 2.0 for i in range(3))
            for i in range(points):
                j = (i + 1) % points
                mesh = (pick(k, i) if pick else None) or self
                mesh.quad(at(mesh, k, i), at(mesh, k, j), at(mesh, k + 1, j), at(mesh, k + 1, i), inside)
        for k, towards in ((0, 1.0), (len(rings) - 1, -1.0)):
            middle = self.vertex(axes[k])
            inside = (axes[k][0], axes[k][1], axes[k][2] + towards)
            for i in range(points):
                self.triangle(middle, at(self, k, i), at(self, k, (i + 1) % points), inside)

    def moved(self, offset):
        out = Mesh()
        out.vertices = [sub(p, offset) for p in self.vertices]
        out.triangles = list(self.triangles)
        return out


def smooth(keys, t):
    """Value at t of a curve through (t, value) keys (t rising), eased between them."""
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            u = u * u * (3.0 - 2.0 * u)
            return v0 + (v1 - v0) * u
    return keys[-1][1]


# ---------------------------------------------------------------------------- cars


class Car:
    def __init__(self, key, paint, length, width, height, wheel, wheelbase, cabin, nose, tail,
                 roundness=3.0, wing=None, stripe=None, ride=0.12):
        self.key = key
        self.paint = paint
        self.length, self.width, self.height = length, width, height
        self.wheel, self.wheelbase = wheel, wheelbase
        self.cabin = cabin  # (start t, end t, height above the body, narrowing)
        self.nose, self.tail = nose, tail  # body height at the very front / back, as a share
        self.roundness = roundness
        self.wing = wing  # (height above the body, chord) or None
        self.stripe = stripe  # colour of a stripe over the bonnet and roof, or None
        self.ride = ride  # height of the floor above the ground


CARS = [
    Car("bolide", (30, 30, 36), 4.45, 2.0, 0.98, 0.36, 2.75, (0.38, 0.62, 0.26, 0.5), 0.28, 0.75,
        roundness=2.6, wing=(0.34, 0.42), stripe=(40, 110, 220), ride=0.08),
    Car("camaro", (242, 201, 76), 4.8, 1.9, 1.12, 0.37, 2.8, (0.34, 0.66, 0.36, 0.78), 0.72, 0.8,
        roundness=5.0, stripe=(20, 22, 26)),
    Car("laferarri", (235, 87, 87), 4.7, 1.98, 1.02, 0.36, 2.65, (0.42, 0.7, 0.28, 0.58), 0.35, 0.8,
        roundness=2.4),
    Car("lamaven", (242, 153, 74), 4.78, 2.03, 1.0, 0.37, 2.7, (0.4, 0.72, 0.26, 0.56), 0.25, 0.86,
        roundness=4.2, wing=(0.12, 0.3)),
    Car("lykan", (47, 128, 237), 4.48, 1.94, 1.1, 0.36, 2.6, (0.36, 0.68, 0.3, 0.62), 0.45, 0.85,
        roundness=3.4),
    Car("mclaren", (255, 128, 0), 4.56, 1.93, 1.06, 0.35, 2.67, (0.38, 0.66, 0.3, 0.6), 0.38, 0.82,
        roundness=2.8, wing=(0.06, 0.26)),
    Car("tesla", (255, 255, 255), 4.98, 1.96, 1.42, 0.35, 2.96, (0.26, 0.78, 0.44, 0.86), 0.7, 0.86,
        roundness=3.2, ride=0.14),
    Car("r8", (138, 155, 176), 4.43, 1.94, 1.12, 0.35, 2.65, (0.36, 0.7, 0.32, 0.64), 0.46, 0.86,
        roundness=3.6, stripe=(30, 30, 36)),
    Car("sian", (39, 174, 96), 4.98, 2.1, 1.0, 0.37, 2.7, (0.4, 0.68, 0.26, 0.55), 0.24, 0.82,
        roundness=3.9, wing=(0.05, 0.24)),
    Car("veneno", (90, 90, 100), 5.02, 2.07, 1.04, 0.37, 2.7, (0.42, 0.68, 0.26, 0.52), 0.22, 0.9,
        roundness=4.6, wing=(0.4, 0.46), stripe=(235, 87, 87)),
    Car("venenors", (196, 58, 58), 5.02, 2.07, 0.92, 0.37, 2.7, (0.48, 0.64, 0.14, 0.62), 0.22, 0.9,
        roundness=4.6, wing=(0.36, 0.42)),
    Car("bugatti", (36, 71, 107), 4.54, 2.04, 1.12, 0.37, 2.71, (0.4, 0.66, 0.3, 0.6), 0.55, 0.86,
        roundness=2.7, stripe=(138, 155, 176)),
    Car("ferrari", (200, 30, 40), 4.66, 1.98, 1.2, 0.35, 2.72, (0.32, 0.6, 0.34, 0.7), 0.5, 0.84,
        roundness=3.0),
    Car("lambor", (140, 200, 40), 4.52, 1.93, 1.06, 0.36, 2.62, (0.38, 0.7, 0.28, 0.58), 0.3, 0.86,
        roundness=4.4, wing=(0.08, 0.28)),
]


class Part:
    def __init__(self, name, material, colour, mesh, flags=0, origin=(0.0, 0.0, 0.0)):
        self.name, self.material, self.colour, self.mesh = name, material, colour, mesh
        self.flags, self.origin = flags, origin


def body_stations(car, count):
    half_len = car.length / 2.0
    # The body's flank stands above the wheels, which sit in arches cut into its underside,
    # so no solid passes through another and the far-to-near drawing order holds.
    arch = 2.0 * car.wheel + 0.03
    shoulder = max(car.height * 0.58, arch + 0.14)
    out = []
    for k in range(count):
        t = k / (count - 1)  # 0 at the tail, 1 at the nose
        z = -half_len + t * car.length
        top = car.ride + (shoulder - car.ride) * smooth([(0.0, car.tail), (0.12, 1.0), (0.7, 1.0), (1.0, car.nose)], t)
        half = car.width / 2.0 * smooth([(0.0, 0.86), (0.1, 1.0), (0.85, 1.0), (1.0, 0.8)], t)
        near = min(abs(z - car.wheelbase / 2.0), abs(z + car.wheelbase / 2.0))
        cut = smooth([(0.0, 1.0), (car.wheel + 0.06, 1.0), (car.wheel + 0.3, 0.0), (99.0, 0.0)], near)
        bottom = car.ride + (arch - car.ride) * cut
        top = max(top, bottom + 0.1)
        out.append((z, half, bottom, top, car.roundness))
    return out, shoulder


def cabin_stations(car, shoulder, count, lift=0.0, shrink=1.0):
    start, end, rise, narrow = car.cabin
    out = []
    for k in range(count):
        u = k / (count - 1)
        t = start + (end - start) * u
        z = -car.length / 2.0 + t * car.length
        # Steep at the back, a long raked screen at the front.
        top = shoulder + lift + rise * shrink * smooth([(0.0, 0.25), (0.25, 1.0), (0.55, 1.0), (1.0, 0.1)], u)
        half = car.width / 2.0 * narrow * shrink * smooth([(0.0, 0.9), (0.3, 1.0), (1.0, 0.92)], u)
        out.append((z, half, shoulder - 0.08, max(top, shoulder + 0.02), 3.0))
    return out


def build(car):
    parts = []
    stations, shoulder = body_stations(car, 36)
    # The body; a stripe, where the car has one, is the bonnet's top of the same tube.
    body, stripe = Mesh(), Mesh()
    body_points = 18
    crown = {i for i in range(body_points) if math.sin(2.0 * math.pi * (i + 1.0) / body_points) > 0.97}
    bonnet = {k for k in range(len(stations) - 1) if stations[k][0] > car.length * 0.12}
    body.loft(stations, body_points, pick=lambda k, i: stripe if car.stripe and k in bonnet and i in crown else None)
    parts.append(Part("Body", "Paint", car.paint, body, PAINTABLE))
    if car.stripe:
        parts.append(Part("Stripe", "Stripe", car.stripe, stripe))

    # The cabin: glass all round, its top between the screen and the rear window painted as
    # the roof. Both come from one tube, so no face of one lies inside the other.
    glass, roof = Mesh(), Mesh()
    cabin_count, cabin_points = 12, 16
    top_arc = {i for i in range(cabin_points) if math.sin(2.0 * math.pi * (i + 1.0) / cabin_points) > 0.55}
    roof_from, roof_to = int((cabin_count - 1) * 0.2), int((cabin_count - 1) * 0.7)
    glass.loft(cabin_stations(car, shoulder, cabin_count), cabin_points,
               pick=lambda k, i: roof if roof_from <= k < roof_to and i in top_arc else None)
    parts.append(Part("Glass", "Glass", GLASS, glass))
    parts.append(Part("Roof", "Paint", car.paint, roof, PAINTABLE))

    half_len = car.length / 2.0
    lights = Mesh()
    tails = Mesh()
    trim = Mesh()
    front_y = car.ride + (shoulder - car.ride) * car.nose * 0.6
    back_y = car.ride + (shoulder - car.ride) * car.tail * 0.7
    for side in (-1.0, 1.0):
        lights.box((side * car.width * 0.32, front_y, half_len - 0.04), (car.width * 0.2, 0.07, 0.12))
        tails.box((side * car.width * 0.33, back_y, -half_len + 0.05), (car.width * 0.22, 0.07, 0.12))
        # Mirrors, standing on the body beside the foot of the screen.
        trim.box((side * (car.width / 2.0 * car.cabin[3] + 0.1), shoulder + 0.04,
                  -half_len + car.length * (car.cabin[0] + (car.cabin[1] - car.cabin[0]) * 0.8)), (0.12, 0.08, 0.14))
    trim.box((0.0, car.ride + 0.09, half_len - 0.02), (car.width * 0.5, 0.1, 0.1))  # grille
    trim.box((0.0, car.ride + 0.06, -half_len + 0.04), (car.width * 0.6, 0.08, 0.1))  # diffuser
    parts.append(Part("Headlights", "Headlight", HEADLIGHT, lights))
    parts.append(Part("TailLights", "TailLight", TAILLIGHT, tails))

    if car.wing:
        lift, chord = car.wing
        y = stations[1][3] + lift
        z = -half_len + chord * 0.6
        wing = Mesh()
        wing.box((0.0, y, z), (car.width * 0.92, 0.05, chord))
        for side in (-1.0, 1.0):
            trim.box((side * car.width * 0.3, (stations[1][3] + y) / 2.0, z), (0.05, y - stations[1][3] + 0.02, 0.12))
        parts.append(Part("Wing", "Paint", car.paint, wing, PAINTABLE))
    parts.append(Part("Trim", "Trim", TRIM, trim))

    for label, x, z in (("WheelFL", -1, 1), ("WheelFR", 1, 1), ("WheelRL", -1, -1), ("WheelRR", 1, -1)):
        hub = (x * (car.width / 2.0 - 0.16), car.wheel, z * car.wheelbase / 2.0)
        tyre = Mesh()
        tyre.cylinder_x(hub, car.wheel, 0.27, 24)
        rim = Mesh()
        rim.cylinder_x((hub[0] + x * 0.12, hub[1], hub[2]), car.wheel * 0.66, 0.04, 16)
        for i in range(5):
            a = 2.0 * math.pi * i / 5
            r = car.wheel * 0.36
            rim.box((hub[0] + x * 0.145, hub[1] + r * math.cos(a), hub[2] + r * math.sin(a)), (0.02, 0.08, 0.08))
        parts.append(Part(label, "Tyre", TYRE, tyre.moved(hub), origin=hub))
        parts.append(Part(label + "Rim", "Rim", RIM, rim.moved(hub), origin=hub))

    # The paint effect: a thin glowing frame around the car's footprint that rises from the
    # ground to above the roof, where it hangs as a light rig between repaints (clear of
    # whatever the car stands on).
    fx = Mesh()
    span, reach = car.width * 1.12, car.length * 1.04
    for side in (-1.0, 1.0):
        fx.box((side * span / 2.0, 0.0, 0.0), (0.05, 0.03, reach + 0.05))
        fx.box((0.0, 0.0, side * reach / 2.0), (span - 0.05, 0.03, 0.05))
    start = (0.0, 0.02, 0.0)
    end = (0.0, car.height + 0.35, 0.0)
    parts.append(Part("PaintFx", "Fx", FX, fx, EFFECT, origin=end))
    markers = [("PaintStart", start), ("PaintEnd", end)]
    return parts, markers


# ---------------------------------------------------------------------------- file


def quantise(v):
    q = int(round(v / UNIT))
    if not -32768 <= q <= 32767:
        raise ValueError(f"coordinate {v} is out of range")
    return q


def name_bytes(text):
    data = text.encode("ascii")
    assert 1 <= len(data) <= 64
    return struct.pack("<B", len(data)) + data


def encode(parts, markers):
    out = [b"VSM1", struct.pack("<HHf", len(parts), len(markers), UNIT)]
    for p in parts:
        out.append(struct.pack("<B", p.flags) + name_bytes(p.name) + name_bytes(p.material))
        out.append(struct.pack("<BBBB", *p.colour, 255))
        out.append(struct.pack("<hhh", *(quantise(c) for c in p.origin)))
        out.append(struct.pack("<HH", len(p.mesh.vertices), len(p.mesh.triangles)))
        out.append(b"".join(struct.pack("<hhh", *(quantise(c) for c in v)) for v in p.mesh.vertices))
        out.append(b"".join(struct.pack("<HHH", *t) for t in p.mesh.triangles))
    for name, position in markers:
        out.append(name_bytes(name) + struct.pack("<hhh", *(quantise(c) for c in position)))
    return b"".join(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "models")
    os.makedirs(out, exist_ok=True)
    total = 0
    for car in CARS:
        parts, markers = build(car)
        triangles = sum(len(p.mesh.triangles) for p in parts)
        assert triangles <= 3000, (car.key, triangles)
        data = encode(parts, markers)
        with open(os.path.join(out, "car_" + car.key + ".vsm"), "wb") as f:
            f.write(data)
        total += len(data)
        print(f"make_models: car_{car.key}: {len(parts)} parts, {triangles} triangles, {len(data)} bytes")
    print(f"make_models: {len(CARS)} models, {total // 1024} KiB, in {out}")


if __name__ == "__main__":
    main()
