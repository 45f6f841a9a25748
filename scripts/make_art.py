#!/usr/bin/env python3
"""Draws the game's placeholder art into assets/ui as PNG files.

Standard library only: shapes are signed distance functions filled with one pixel of
anti-aliasing, and the PNG files are written with zlib and struct. Every picture uses the
palette below (the desktop presenter draws its own overlays with the same colours).

Usage: scripts/make_art.py [OUTPUT_DIR]   (default: assets/ui next to this script)
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------- palette

INK = (30, 42, 58)
DEEP_BLUE = (36, 71, 107)
PRIMARY = (47, 128, 237)
PRIMARY_DARK = (31, 96, 190)
SKY = (86, 204, 242)
ORANGE = (242, 153, 74)
YELLOW = (242, 201, 76)
GREEN = (39, 174, 96)
GREEN_DARK = (27, 135, 73)
RED = (235, 87, 87)
RED_DARK = (196, 58, 58)
WHITE = (255, 255, 255)
CLOUD = (233, 238, 243)
SLATE = (138, 155, 176)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# ---------------------------------------------------------------------------- canvas


class Canvas:
    """RGBA pixels, y down, composited with the 'over' operator."""

    def __init__(self, width, height, fill=None):
        self.w = width
        self.h = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # premultiplied
        if fill is not None:
            self.rect_fill(0, 0, width, height, fill)

    def blend(self, x, y, rgb, alpha):
        if alpha <= 0.0:
            return
        p = self.px[y * self.w + x]
        k = 1.0 - alpha
        p[0] = rgb[0] * alpha + p[0] * k
        p[1] = rgb[1] * alpha + p[1] * k
        p[2] = rgb[2] * alpha + p[2] * k
        p[3] = alpha + p[3] * k

    def rect_fill(self, x0, y0, x1, y1, colour, alpha=1.0):
        """Fills whole pixels; colour may be a function of (x, y)."""
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                self.blend(x, y, c, alpha)

    def shape(self, sdf, colour, bbox=None, alpha=1.0):
        """Fills where sdf < 0, with a one-pixel soft edge."""
        if bbox is None:
            bbox = (0, 0, self.w, self.h)
        x0, y0, x1, y1 = bbox
        for y in range(max(0, int(math.floor(y0)) - 1), min(self.h, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(math.floor(x0)) - 1), min(self.w, int(math.ceil(x1)) + 1)):
                cx, cy = x + 0.5, y + 0.5
                d = sdf(cx, cy)
                cover = 0.5 - d
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                c = colour(cx, cy) if callable(colour) else colour
                self.blend(x, y, c, cover * alpha)

    def png_bytes(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a <= 0.0:
                    raw += b"\x00\x00\x00\x00"
                    continue
                raw += bytes(
                    (
                        min(255, int(r / a + 0.5)),
                        min(255, int(g / a + 0.5)),
                        min(255, int(b / a + 0.5)),
                        min(255, int(a * 255.0 + 0.5)),
                    )
                )
        opaque = all(p[3] >= 0.999 for p in self.px)
        return encode_png(self.w, self.h, bytes(raw), opaque)


def encode_png(width, height, rgba_rows, opaque):
    """PNG with filter 'Sub' on every row; RGB when every pixel is opaque."""
    channels = 3 if opaque else 4
    stride = width * 4
    out = bytearray()
    for y in range(height):
        row = rgba_rows[y * (stride + 1) + 1 : (y + 1) * (stride + 1)]
        if opaque:
            row = bytes(b for i, b in enumerate(row) if i % 4 != 3)
        out.append(1)
        for i, b in enumerate(row):
            left = row[i - channels] if i >= channels else 0
            out.append((b - left) & 0xFF)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 2 if opaque else 6
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(bytes(out), 9))
        + chunk(b"IEND", b"")
    )


# ---------------------------------------------------------------------------- shapes
# Each returns a signed distance function: negative inside, in pixels.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - r, (y1 - y0) * 0.5 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return sdf


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r

    return sdf


def polygon(points):
    n = len(points)

    def sdf(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            l2 = dx * dx + dy * dy or 1e-9
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / l2))
            best = min(best, math.hypot(x - ax - dx * t, y - ay - dy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best

    return sdf


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width * 0.5


def union(*sdfs):
    return lambda x, y: min(s(x, y) for s in sdfs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def arc(cx, cy, r, start_deg, end_deg, width, steps=16):
    pts = [
        (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
        for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))
    ]
    return union(*(capsule(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], width * 0.5) for i in range(steps)))


def star_points(cx, cy, outer, inner, tips=5, rotation=-90.0):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + 180.0 * i / tips)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def vgradient(top, bottom, height):
    return lambda x, y: mix(top, bottom, max(0.0, min(1.0, y / height)))


def hgradient(left, right, width):
    return lambda x, y: mix(left, right, max(0.0, min(1.0, x / width)))


# ---------------------------------------------------------------------------- pictures


def background():
    w, h = 144, 256
    c = Canvas(w, h, vgradient(DEEP_BLUE, INK, h))
    # A road running to the horizon, for the vehicles' screens.
    c.shape(polygon([(62, 150), (82, 150), (144, 256), (0, 256)]), mix(INK, SLATE, 0.18), (0, 150, w, h))
    for y0 in (160, 184, 214):
        y1 = y0 + 8 + (y0 - 150) // 8
        half = 1 + (y0 - 150) / 30
        c.shape(polygon([(72 - half, y0), (72 + half, y0), (72 + half * 1.4, y1), (72 - half * 1.4, y1)]), YELLOW,
                (60, y0, 84, y1), 0.8)
    # A few stars in the sky.
    for sx, sy, r in ((20, 30, 1.3), (110, 22, 1.0), (70, 60, 1.1), (128, 84, 0.9), (36, 100, 1.0)):
        c.shape(circle(sx, sy, r), WHITE, (sx - 3, sy - 3, sx + 3, sy + 3), 0.7)
    return c


def background_light():
    w, h = 144, 256
    c = Canvas(w, h, vgradient(WHITE, CLOUD, h))
    c.shape(circle(120, 40, 60), SKY, (50, 0, w, 110), 0.12)
    c.shape(circle(10, 220, 70), PRIMARY, (0, 140, 90, h), 0.08)
    return c


def panel(colour, alpha=1.0, border=None):
    # Large with small corners: panels are stretched over much of the screen.
    n = 256
    c = Canvas(n, n)
    c.shape(rounded_box(3, 7, n - 3, n - 1, 24), INK, alpha=0.18)  # soft shadow below
    c.shape(rounded_box(3, 2, n - 3, n - 6, 24), colour, alpha=alpha)
    if border:
        c.shape(subtract(rounded_box(3, 2, n - 3, n - 6, 24), rounded_box(9, 8, n - 9, n - 12, 18)), border)
    return c


def button(face, edge, outline=None):
    w, h = 256, 96
    c = Canvas(w, h)
    c.shape(rounded_box(2, 6, w - 2, h - 1, 40), edge)  # the lip under the face
    c.shape(rounded_box(2, 1, w - 2, h - 7, 40), face)
    # A soft highlight across the top half.
    c.shape(rounded_box(14, 6, w - 14, h * 0.45, 24), WHITE, alpha=0.16)
    if outline:
        c.shape(subtract(rounded_box(2, 1, w - 2, h - 7, 40), rounded_box(8, 7, w - 8, h - 13, 34)), outline)
    return c


def round_button():
    c = Canvas(128, 128)
    c.shape(circle(64, 68, 60), PRIMARY_DARK)
    c.shape(circle(64, 62, 60), PRIMARY)
    c.shape(circle(64, 40, 36), WHITE, (20, 0, 108, 80), 0.14)
    return c


def bar_back():
    c = Canvas(256, 32)
    c.shape(rounded_box(0, 0, 256, 32, 16), INK, alpha=0.85)
    c.shape(subtract(rounded_box(0, 0, 256, 32, 16), rounded_box(3, 3, 253, 29, 13)), SLATE)
    return c


def bar_fill():
    c = Canvas(256, 32)
    c.shape(rounded_box(0, 0, 256, 32, 16), hgradient(ORANGE, YELLOW, 256))
    c.shape(rounded_box(8, 4, 248, 13, 5), WHITE, alpha=0.3)
    return c


def loading_bike():
    w, h = 256, 160
    c = Canvas(w, h)
    wheel_y, r = 118, 34
    for cx in (58, 198):
        c.shape(ring(cx, wheel_y, r - 5, 10), INK, (cx - r, wheel_y - r, cx + r, wheel_y + r))
        c.shape(ring(cx, wheel_y, r - 5, 4), SLATE, (cx - r, wheel_y - r, cx + r, wheel_y + r))
        c.shape(circle(cx, wheel_y, 7), SLATE, (cx - 8, wheel_y - 8, cx + 8, wheel_y + 8))
    # Frame, tank, seat and fork.
    c.shape(capsule(58, 118, 110, 86, 6), INK)
    c.shape(capsule(198, 118, 176, 50, 6), INK)
    c.shape(polygon([(96, 66), (170, 58), (178, 84), (112, 100)]), ORANGE)
    c.shape(polygon([(120, 62), (170, 56), (166, 70), (126, 74)]), YELLOW, alpha=0.9)
    c.shape(rounded_box(60, 58, 120, 72, 7), INK)
    c.shape(capsule(168, 44, 190, 40, 5), INK)
    c.shape(rounded_box(104, 94, 150, 118, 8), DEEP_BLUE)
    c.shape(capsule(84, 112, 40, 104, 4), SLATE)  # exhaust
    c.shape(circle(186, 62, 8), YELLOW)  # headlight
    return c


def language_item(selected):
    w, h = 256, 80
    c = Canvas(w, h)
    face = PRIMARY if selected else WHITE
    c.shape(rounded_box(2, 5, w - 2, h - 1, 20), INK, alpha=0.15)
    c.shape(rounded_box(2, 1, w - 2, h - 5, 20), face)
    if not selected:
        c.shape(subtract(rounded_box(2, 1, w - 2, h - 5, 20), rounded_box(6, 5, w - 6, h - 9, 16)), SLATE)
    cx, cy = w - 40, (h - 4) / 2
    if selected:
        c.shape(circle(cx, cy, 20), WHITE)
        c.shape(union(capsule(cx - 9, cy + 1, cx - 3, cy + 8, 3), capsule(cx - 3, cy + 8, cx + 10, cy - 7, 3)), PRIMARY)
    else:
        c.shape(ring(cx, cy, 17, 4), SLATE)
    return c


# Flags: 96 x 64 with rounded corners.
FW, FH = 96, 64


def flag_canvas(draw):
    c = Canvas(FW, FH)
    inner = Canvas(FW, FH)
    draw(inner)
    clip = rounded_box(0, 0, FW, FH, 8)
    for y in range(FH):
        for x in range(FW):
            cover = max(0.0, min(1.0, 0.5 - clip(x + 0.5, y + 0.5)))
            p = inner.px[y * FW + x]
            q = c.px[y * FW + x]
            for i in range(4):
                q[i] = p[i] * cover
    # A faint edge, so white parts of a flag still show on white buttons.
    c.shape(subtract(clip, rounded_box(1.5, 1.5, FW - 1.5, FH - 1.5, 6.5)), SLATE, alpha=0.6)
    return c


def stripes(c, colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    pos = 0.0
    for colour, weight in zip(colours, weights):
        a = pos / total
        pos += weight
        b = pos / total
        if vertical:
            c.rect_fill(round(a * FW), 0, round(b * FW), FH, colour)
        else:
            c.rect_fill(0, round(a * FH), FW, round(b * FH), colour)


def flag_en(c):
    blue, red = (1, 33, 105), (200, 16, 46)
    c.rect_fill(0, 0, FW, FH, blue)
    c.shape(union(capsule(0, 0, FW, FH, 7), capsule(0, FH, FW, 0, 7)), WHITE)
    c.shape(union(capsule(0, 0, FW, FH, 2.5), capsule(0, FH, FW, 0, 2.5)), red)
    c.rect_fill(0, FH / 2 - 10, FW, FH / 2 + 10, WHITE)
    c.rect_fill(FW / 2 - 10, 0, FW / 2 + 10, FH, WHITE)
    c.rect_fill(0, FH / 2 - 6, FW, FH / 2 + 6, red)
    c.rect_fill(FW / 2 - 6, 0, FW / 2 + 6, FH, red)


def flag_vi(c):
    c.rect_fill(0, 0, FW, FH, (218, 37, 29))
    c.shape(polygon(star_points(FW / 2, FH / 2 + 1, 20, 8)), (255, 205, 0))


def flag_es(c):
    stripes(c, [(170, 21, 27), (241, 191, 0), (170, 21, 27)], weights=[1, 2, 1])


def flag_pt(c):
    c.rect_fill(0, 0, FW, FH, (255, 0, 0))
    c.rect_fill(0, 0, FW * 0.4, FH, (0, 102, 0))
    c.shape(ring(FW * 0.4, FH / 2, 11, 5), (255, 204, 0))
    c.shape(rounded_box(FW * 0.4 - 6, FH / 2 - 8, FW * 0.4 + 6, FH / 2 + 7, 3), WHITE)


def flag_pt_br(c):
    c.rect_fill(0, 0, FW, FH, (0, 156, 59))
    c.shape(polygon([(FW / 2, 7), (FW - 9, FH / 2), (FW / 2, FH - 7), (9, FH / 2)]), (255, 223, 0))
    c.shape(circle(FW / 2, FH / 2, 13), (0, 39, 118))
    c.shape(capsule(FW / 2 - 13, FH / 2 - 2, FW / 2 + 13, FH / 2 + 3, 1.6), WHITE)


def flag_fr(c):
    stripes(c, [(0, 35, 149), WHITE, (237, 41, 57)], vertical=True)


def flag_de(c):
    stripes(c, [(0, 0, 0), (221, 0, 0), (255, 206, 0)])


def flag_ru(c):
    stripes(c, [WHITE, (0, 57, 166), (213, 43, 30)])


def flag_id(c):
    stripes(c, [(206, 17, 38), WHITE])


def flag_it(c):
    stripes(c, [(0, 146, 70), WHITE, (206, 43, 55)], vertical=True)


def flag_ja(c):
    c.rect_fill(0, 0, FW, FH, WHITE)
    c.shape(circle(FW / 2, FH / 2, 19), (188, 0, 45))


def flag_hi(c):
    stripes(c, [(255, 153, 51), WHITE, (19, 136, 8)])
    c.shape(ring(FW / 2, FH / 2, 8, 2), (0, 0, 128))
    c.shape(circle(FW / 2, FH / 2, 2), (0, 0, 128))


def flag_tr(c):
    c.rect_fill(0, 0, FW, FH, (227, 10, 23))
    c.shape(subtract(circle(36, FH / 2, 16), circle(40, FH / 2, 13)), WHITE)
    c.shape(polygon(star_points(58, FH / 2, 8, 3.4, rotation=180.0)), WHITE)


def flag_th(c):
    stripes(c, [(165, 25, 49), WHITE, (45, 42, 74), WHITE, (165, 25, 49)], weights=[1, 1, 2, 1, 1])


FLAGS = {
    "flag_en": flag_en,
    "flag_vi": flag_vi,
    "flag_es": flag_es,
    "flag_pt": flag_pt,
    "flag_pt-BR": flag_pt_br,
    "flag_fr": flag_fr,
    "flag_de": flag_de,
    "flag_ru": flag_ru,
    "flag_id": flag_id,
    "flag_it": flag_it,
    "flag_ja": flag_ja,
    "flag_hi": flag_hi,
    "flag_tr": flag_tr,
    "flag_th": flag_th,
}

# Icons: 96 x 96 white glyphs, tinted by the image's colour in the game (the coin keeps its
# own colours).
S = 96


def icon(*shapes, colour=WHITE):
    c = Canvas(S, S)
    for s in shapes:
        c.shape(s, colour)
    return c


def gear():
    teeth = []
    for i in range(8):
        a = math.radians(i * 45.0)
        teeth.append(capsule(48 + 22 * math.cos(a), 48 + 22 * math.sin(a), 48 + 36 * math.cos(a), 48 + 36 * math.sin(a), 7))
    body = union(circle(48, 48, 27), *teeth)
    return icon(subtract(body, circle(48, 48, 11)))


def speaker():
    return polygon([(14, 38), (30, 38), (50, 20), (50, 76), (30, 58), (14, 58)])


def note():
    return union(circle(30, 72, 11), circle(68, 64, 11), capsule(39, 72, 39, 22, 3.5), capsule(77, 64, 77, 14, 3.5),
                 polygon([(36, 18), (80, 10), (80, 24), (36, 32)]))


def phone():
    return subtract(rounded_box(32, 14, 64, 82, 8), rounded_box(37, 22, 59, 70, 3))


def slash():
    return capsule(14, 14, 82, 82, 5)


def star():
    return polygon(star_points(48, 52, 40, 17))


ICONS = {
    "icon_settings": lambda: gear(),
    "icon_home": lambda: icon(
        subtract(union(polygon([(48, 12), (86, 46), (10, 46)]), rounded_box(20, 40, 76, 84, 4)),
                 rounded_box(40, 58, 56, 85, 3))),
    "icon_back": lambda: icon(capsule(22, 48, 74, 48, 6), capsule(22, 48, 44, 26, 6), capsule(22, 48, 44, 70, 6)),
    "icon_next": lambda: icon(capsule(22, 48, 74, 48, 6), capsule(74, 48, 52, 26, 6), capsule(74, 48, 52, 70, 6)),
    "icon_close": lambda: icon(capsule(24, 24, 72, 72, 7), capsule(72, 24, 24, 72, 7)),
    "icon_check": lambda: icon(capsule(18, 50, 38, 70, 7), capsule(38, 70, 78, 28, 7)),
    "icon_sound_on": lambda: icon(speaker(), arc(50, 48, 16, -45, 45, 6), arc(50, 48, 30, -45, 45, 6)),
    "icon_sound_off": lambda: icon(speaker(), capsule(60, 36, 82, 60, 5), capsule(82, 36, 60, 60, 5)),
    "icon_music_on": lambda: icon(note()),
    "icon_music_off": lambda: icon(note(), slash()),
    "icon_vibration_on": lambda: icon(phone(), capsule(20, 34, 20, 62, 4), capsule(10, 40, 10, 56, 4),
                                      capsule(76, 34, 76, 62, 4), capsule(86, 40, 86, 56, 4)),
    "icon_vibration_off": lambda: icon(phone(), slash()),
    "icon_star": lambda: icon(star()),
    "icon_star_outline": lambda: icon(lambda x, y: abs(star()(x, y)) - 3.5),
    "icon_lock": lambda: icon(rounded_box(20, 42, 76, 86, 8), arc(48, 42, 18, 180, 360, 9)),
    "icon_fuel": lambda: icon(subtract(rounded_box(16, 16, 56, 86, 6), rounded_box(23, 24, 49, 44, 3)),
                              capsule(56, 40, 72, 40, 4), capsule(72, 40, 76, 70, 4), capsule(76, 70, 84, 70, 4),
                              capsule(70, 22, 80, 32, 4), capsule(80, 32, 80, 70, 4)),
    "icon_horn": lambda: icon(polygon([(12, 38), (30, 38), (80, 14), (80, 82), (30, 58), (12, 58)]),
                              rounded_box(80, 10, 88, 86, 3)),
    "icon_light": lambda: icon(subtract(circle(36, 48, 26), rounded_box(0, 0, 30, 96, 0)),
                               rounded_box(26, 22, 34, 74, 3), capsule(68, 30, 88, 26, 4), capsule(70, 48, 90, 48, 4),
                               capsule(68, 66, 88, 70, 4)),
    "icon_play": lambda: icon(polygon([(28, 16), (80, 48), (28, 80)])),
    "icon_pause": lambda: icon(rounded_box(24, 18, 40, 78, 4), rounded_box(56, 18, 72, 78, 4)),
    "icon_loop": lambda: icon(arc(48, 50, 28, -30, 270, 9, steps=24), polygon([(66, 22), (46, 8), (46, 36)])),
    "icon_key": lambda: icon(ring(30, 48, 14, 8), capsule(44, 48, 84, 48, 5), capsule(72, 48, 72, 62, 4),
                             capsule(82, 48, 82, 58, 4)),
    "icon_info": lambda: icon(ring(48, 48, 36, 7), circle(48, 28, 6), capsule(48, 44, 48, 70, 5)),
    "icon_brake": lambda: icon(ring(48, 48, 24, 9), arc(48, 48, 38, 130, 230, 6), arc(48, 48, 38, -50, 50, 6),
                               capsule(48, 36, 48, 50, 4), circle(48, 60, 4)),
    "icon_coin": lambda: coin(),
    "icon_no_wifi": lambda: no_wifi(),
}


def coin():
    c = Canvas(S, S)
    c.shape(circle(48, 50, 40), mix(ORANGE, INK, 0.25))
    c.shape(circle(48, 46, 40), YELLOW)
    c.shape(ring(48, 46, 31, 4), ORANGE)
    c.shape(polygon(star_points(48, 47, 18, 8)), ORANGE)
    c.shape(circle(36, 30, 10), WHITE, alpha=0.35)
    return c


def switch(on):
    w, h = 128, 64
    c = Canvas(w, h)
    c.shape(rounded_box(2, 2, w - 2, h - 2, 30), GREEN if on else SLATE)
    knob_x = w - 34 if on else 34
    c.shape(circle(knob_x, 34, 25), INK, alpha=0.2)
    c.shape(circle(knob_x, 32, 25), WHITE)
    return c


def rating_star(gold):
    """A 160 x 160 rating star: gold with a darker rim, or an empty silver one."""
    c = Canvas(160, 160)
    outer = polygon(star_points(80, 86, 74, 32))
    c.shape(polygon(star_points(80, 92, 74, 32)), INK, alpha=0.18)  # drop shadow
    if gold:
        c.shape(outer, mix(ORANGE, INK, 0.15))
        c.shape(polygon(star_points(80, 86, 62, 27)), YELLOW)
        c.shape(polygon([(80, 30), (96, 70), (64, 70)]), WHITE, alpha=0.3)
    else:
        c.shape(outer, SLATE)
        c.shape(polygon(star_points(80, 86, 62, 27)), CLOUD)
    return c


def no_wifi():
    fan = union(arc(48, 74, 52, 225, 315, 8, steps=20), arc(48, 74, 34, 225, 315, 8, steps=16),
                arc(48, 74, 16, 225, 315, 8, steps=12), circle(48, 76, 7))
    return icon(subtract(fan, capsule(14, 14, 82, 82, 9)), slash())


def circle_sprite():
    c = Canvas(128, 128)
    c.shape(circle(64, 64, 62), WHITE)
    return c


PICTURES = {
    "background": background,
    "background_light": background_light,
    "panel": lambda: panel(WHITE),
    "panel_dark": lambda: panel(INK, 0.92),
    "panel_outline": lambda: panel(WHITE, border=SLATE),
    "button_primary": lambda: button(PRIMARY, PRIMARY_DARK),
    "button_secondary": lambda: button(WHITE, CLOUD, outline=PRIMARY),
    "button_green": lambda: button(GREEN, GREEN_DARK),
    "button_red": lambda: button(RED, RED_DARK),
    "button_orange": lambda: button(ORANGE, mix(ORANGE, INK, 0.3)),
    "button_round": round_button,
    "circle": circle_sprite,
    "loading_bar_back": bar_back,
    "loading_bar_fill": bar_fill,
    "loading_bike": loading_bike,
    "language_item_selected": lambda: language_item(True),
    "language_item_unselected": lambda: language_item(False),
    "switch_on": lambda: switch(True),
    "switch_off": lambda: switch(False),
    "star_gold": lambda: rating_star(True),
    "star_silver": lambda: rating_star(False),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "ui")
    jobs = [(os.path.join(out, name + ".png"), make) for name, make in PICTURES.items()]
    jobs += [(os.path.join(out, "flags", name + ".png"), (lambda d: lambda: flag_canvas(d))(draw))
             for name, draw in FLAGS.items()]
    jobs += [(os.path.join(out, "icons", name + ".png"), make) for name, make in ICONS.items()]
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import art_bike  # the bike ride's pictures; it draws with this module's shapes
    import art_car  # the car drive's pictures, the same way
    import art_car_list  # the car list's pictures, the same way

    jobs += art_bike.jobs(out)
    jobs += art_car.jobs(out)
    jobs += art_car_list.jobs(out)
    import board_art  # the sound board's pictures, drawn the same way
    jobs += [(os.path.join(out, "soundboard", name + ".png"), make)
             for name, make in board_art.pictures(sys.modules[__name__]).items()]
    total = 0
    for path, make in jobs:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = make().png_bytes()
        with open(path, "wb") as f:
            f.write(data)
        total += len(data)
    print(f"make_art: {len(jobs)} pictures, {total // 1024} KiB, in {out}")


if __name__ == "__main__":
    main()
