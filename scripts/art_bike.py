"""The bike ride's pictures: the bikes, the dashboard, the handlebar and the backgrounds.

Drawn with make_art's canvas and shapes; make_art.py writes them with the rest of the art.
Pictures are small and drawn stretched; every one lands under assets/ui/bike except the
icons, which join assets/ui/icons.
"""

import math

import make_art as A
from make_art import Canvas, capsule, circle, mix, polygon, ring, rounded_box, subtract, union, arc

INK, SLATE, WHITE, ORANGE, YELLOW = A.INK, A.SLATE, A.WHITE, A.ORANGE, A.YELLOW
GREY = (74, 84, 98)
CHROME = (196, 204, 214)

# ---------------------------------------------------------------------------- bikes

BW, BH = 384, 240


def wheel(c, cx, cy, r, rim):
    box = (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)
    c.shape(circle(cx, cy, r), INK, box)
    c.shape(ring(cx, cy, r - 9, 3), rim, box)
    for i in range(6):
        a = math.radians(i * 60 + 15)
        c.shape(capsule(cx, cy, cx + (r - 11) * math.cos(a), cy + (r - 11) * math.sin(a), 2), CHROME, box)
    c.shape(circle(cx, cy, 7), CHROME, box)


def bike(body, accent, kind):
    """A bike seen from its left side, facing right."""
    c = Canvas(BW, BH)
    ry, fy = 176, 176
    rx, fx = (74, 312) if kind != "scooter" else (84, 304)
    r = 50 if kind != "scooter" else 40
    c.shape(rounded_box(rx - 30, ry + r - 6, fx + 30, ry + r + 4, 5), INK, alpha=0.25)  # shadow
    wheel(c, rx, ry, r, accent)
    wheel(c, fx, fy, r, accent)
    # Swing arm, fork and exhaust pipe.
    c.shape(capsule(rx, ry, 176, 160, 7), GREY)
    fork_top = (284, 74) if kind != "scooter" else (276, 80)
    c.shape(capsule(fx, fy, fork_top[0], fork_top[1], 7), CHROME)
    c.shape(capsule(28, 148, 160, 158, 8), CHROME)
    c.shape(circle(28, 148, 9), GREY)
    if kind == "scooter":
        c.shape(polygon([(110, 120), (150, 120), (250, 150), (286, 84), (304, 92), (270, 176), (100, 176)]), body)
        c.shape(rounded_box(96, 98, 176, 124, 10), INK)  # seat
        c.shape(polygon([(262, 70), (300, 64), (312, 120), (284, 130)]), body)
    elif kind == "trail":
        c.shape(polygon([(150, 110), (260, 96), (250, 158), (176, 166)]), GREY)  # engine and frame
        c.shape(polygon([(142, 92), (264, 78), (276, 96), (150, 112)]), body)  # tank
        c.shape(polygon([(60, 96), (150, 92), (148, 104), (70, 110)]), INK)  # seat
        c.shape(polygon([(40, 98), (110, 92), (96, 120), (52, 116)]), body)  # rear fender
        c.shape(polygon([(290, 118), (350, 126), (344, 136), (296, 132)]), body)  # front fender
    else:
        c.shape(polygon([(146, 116), (262, 104), (252, 166), (172, 170)]), GREY)
        c.shape(rounded_box(160, 126, 238, 164, 10), mix(GREY, INK, 0.4))
        c.shape(polygon([(130, 92), (262, 76), (286, 98), (150, 120)]), body)  # tank
        c.shape(polygon([(48, 90), (138, 88), (136, 104), (62, 108)]), INK)  # seat
        c.shape(polygon([(30, 82), (96, 86), (90, 112), (40, 104)]), body)  # tail
        if kind in ("super", "touring"):
            c.shape(polygon([(250, 64), (318, 76), (332, 140), (262, 150), (246, 110)]), body)  # fairing
            c.shape(polygon([(262, 56), (300, 60), (310, 76), (256, 70)]), mix(A.SKY, WHITE, 0.4), alpha=0.8)
        if kind == "touring":
            c.shape(rounded_box(22, 100, 92, 150, 10), mix(body, INK, 0.3))  # pannier
    c.shape(polygon([(150, 96), (250, 84), (250, 90), (156, 102)]), accent, alpha=0.9)  # stripe
    c.shape(capsule(270, 64, 300, 56, 5), INK)  # handlebar
    c.shape(circle(324 if kind != "scooter" else 308, 96, 11), YELLOW)  # headlight
    c.shape(circle(324 if kind != "scooter" else 308, 96, 5), WHITE, alpha=0.8)
    return c


BIKES = {
    "bike_scooter": lambda: bike((86, 204, 242), WHITE, "scooter"),
    "bike_trail": lambda: bike((242, 153, 74), WHITE, "trail"),
    "bike_street": lambda: bike((39, 174, 96), A.YELLOW, "street"),
    "bike_touring": lambda: bike((36, 71, 107), CHROME, "touring"),
    "bike_super": lambda: bike((235, 87, 87), WHITE, "super"),
}

# ---------------------------------------------------------------------------- dashboard


def dial():
    n = 280
    c = Canvas(n, n)
    h = n / 2
    c.shape(circle(h, h + 4, h - 2), INK, alpha=0.4)
    c.shape(circle(h, h, h - 4), mix(INK, A.DEEP_BLUE, 0.35))
    c.shape(ring(h, h, h - 10, 6), CHROME)
    # The scale runs 240 degrees clockwise from lower left; the last sixth is red.
    for i in range(31):
        t = i / 30
        a = math.radians(210 - 240 * t)  # maths angle, y up
        long = i % 5 == 0
        r0, r1 = h - 22, h - (44 if long else 34)
        x0, y0 = h + r0 * math.cos(a), h - r0 * math.sin(a)
        x1, y1 = h + r1 * math.cos(a), h - r1 * math.sin(a)
        colour = A.RED if t > 0.83 else WHITE
        c.shape(capsule(x0, y0, x1, y1, 3 if long else 1.6), colour)
    return c


def needle():
    c = Canvas(18, 115)
    c.shape(polygon([(9, 0), (15, 100), (9, 115), (3, 100)]), A.RED)
    c.shape(polygon([(9, 4), (11, 96), (9, 100)]), WHITE, alpha=0.4)
    return c


def handlebar():
    w, h = 540, 170
    c = Canvas(w, h)
    c.shape(capsule(60, 86, 480, 86, 16), GREY)
    c.shape(capsule(60, 80, 480, 80, 5), CHROME, alpha=0.6)
    c.shape(rounded_box(230, 50, 310, 130, 18), INK)  # stem clamp
    c.shape(circle(270, 90, 14), CHROME)
    return c


def grip():
    w, h = 190, 85
    c = Canvas(w, h)
    c.shape(rounded_box(6, 14, w - 6, h - 14, 26), INK)
    for i in range(9):
        x = 24 + i * 17
        c.shape(rounded_box(x, 18, x + 8, h - 18, 4), GREY)
    c.shape(rounded_box(w - 20, 8, w - 4, h - 8, 6), CHROME)
    return c


def hand():
    w, h = 125, 100
    skin, shade = (236, 188, 150), (206, 152, 116)
    c = Canvas(w, h)
    c.shape(rounded_box(10, 20, 110, 84, 26), shade)
    c.shape(rounded_box(10, 14, 108, 78, 26), skin)
    for i in range(4):
        y = 22 + i * 14
        c.shape(capsule(24, y, 92, y, 6), mix(skin, shade, 0.35))
    c.shape(capsule(96, 40, 120, 24, 9), skin)  # thumb
    return c


def spark():
    w, h = 85, 55
    c = Canvas(w, h)
    c.shape(polygon([(85, 27), (40, 6), (52, 22), (0, 4), (30, 27), (0, 50), (52, 33), (40, 48)]), ORANGE)
    c.shape(polygon([(85, 27), (54, 16), (58, 25), (26, 27), (58, 30), (54, 38)]), YELLOW)
    c.shape(circle(80, 27, 6), WHITE)
    return c


def light_beam():
    w, h = 230, 130
    c = Canvas(w, h)
    for k, alpha in ((1.0, 0.18), (0.7, 0.22), (0.4, 0.3)):
        c.shape(polygon([(0, h / 2 - 8 * k), (w, h / 2 - 62 * k), (w, h / 2 + 62 * k), (0, h / 2 + 8 * k)]),
                (255, 244, 196), alpha=alpha)
    return c


def pointer():
    """The tutorial's hand, pointing down with its index finger."""
    w, h = 65, 75
    skin, edge = (255, 226, 196), INK
    c = Canvas(w, h)
    body = union(capsule(32, 8, 32, 44, 7), rounded_box(14, 34, 54, 70, 12), capsule(18, 44, 18, 58, 6))
    c.shape(lambda x, y: body(x, y) - 3, edge)
    c.shape(body, skin)
    return c


def start_button(on):
    c = Canvas(100, 100)
    face = (39, 174, 96) if on else GREY
    c.shape(circle(50, 53, 46), mix(face, INK, 0.45))
    c.shape(circle(50, 50, 46), face)
    c.shape(ring(50, 50, 40, 3), WHITE, alpha=0.35)
    c.shape(arc(50, 54, 20, -60, 240, 6, steps=20), WHITE)  # power symbol
    c.shape(capsule(50, 24, 50, 50, 4), WHITE)
    if on:
        c.shape(ring(50, 50, 46, 3), (170, 255, 190), alpha=0.8)
    return c


def stop_button():
    c = Canvas(100, 100)
    c.shape(circle(50, 53, 46), A.RED_DARK)
    c.shape(circle(50, 50, 46), A.RED)
    c.shape(rounded_box(32, 32, 68, 68, 6), WHITE)
    return c


def brake_lever():
    w, h = 165, 75
    c = Canvas(w, h)
    c.shape(polygon([(4, 30), (150, 12), (160, 26), (12, 50)]), CHROME)
    c.shape(rounded_box(120, 20, 165, 62, 10), GREY)
    return c


ICON = 96


def icon_canvas(*shapes):
    c = Canvas(ICON, ICON)
    for s in shapes:
        c.shape(s, WHITE)
    return c


def eye():
    return subtract(lambda x, y: max(abs(y - 48) - 24 + ((x - 48) / 44) ** 2 * 24, abs(x - 48) - 44), circle(48, 48, 16))


ICONS = {
    "icon_picture": lambda: icon_canvas(subtract(rounded_box(10, 18, 86, 78, 8), rounded_box(17, 25, 79, 71, 4)),
                                        polygon([(20, 68), (42, 40), (58, 58), (66, 50), (78, 68)]), circle(66, 36, 7)),
    "icon_hide": lambda: icon_canvas(eye(), circle(48, 48, 8), capsule(16, 80, 80, 16, 5)),
    "icon_show": lambda: icon_canvas(eye(), circle(48, 48, 8)),
    "icon_engine": lambda: icon_canvas(subtract(rounded_box(16, 30, 74, 76, 6), rounded_box(24, 38, 66, 68, 3)),
                                       rounded_box(30, 18, 60, 30, 3), rounded_box(74, 44, 86, 62, 3),
                                       rounded_box(6, 44, 16, 62, 3)),
    "icon_power": lambda: icon_canvas(polygon([(56, 6), (20, 54), (44, 54), (36, 90), (76, 38), (52, 38)])),
}

# ---------------------------------------------------------------------------- backgrounds

BGW, BGH = 288, 512


def scene(w, h, sky_top, sky_bottom, ground, hills, extras):
    s = w / BGW
    c = Canvas(w, h, A.vgradient(sky_top, sky_bottom, h))
    horizon = int(h * 0.62)
    for i, (colour, height, phase) in enumerate(hills):
        top = horizon - height * s
        c.shape(lambda x, y, t=top, p=phase, hh=height * s: y - (t + hh * 0.35 * math.sin(x / (38 * s) + p)),
                colour, (0, top - height * s, w, horizon + 1))
    extras(c, w, h, s, horizon)
    c.rect_fill(0, horizon, w, h, ground)
    # The road runs to the horizon.
    c.shape(polygon([(w * 0.46, horizon), (w * 0.54, horizon), (w * 1.05, h), (-w * 0.05, h)]), mix(INK, SLATE, 0.25),
            (0, horizon, w, h))
    for k in range(5):
        y0 = horizon + (h - horizon) * (k / 5) ** 1.6
        y1 = horizon + (h - horizon) * ((k + 0.5) / 5) ** 1.6
        half0, half1 = 1 + 10 * s * (y0 - horizon) / (h - horizon), 1 + 10 * s * (y1 - horizon) / (h - horizon)
        c.shape(polygon([(w / 2 - half0, y0), (w / 2 + half0, y0), (w / 2 + half1, y1), (w / 2 - half1, y1)]),
                WHITE, (0, y0 - 1, w, y1 + 1), 0.8)
    return c


def city_extras(c, w, h, s, horizon):
    import random
    rnd = random.Random(4)
    x = 0.0
    while x < w:
        bw = rnd.uniform(18, 34) * s
        bh = rnd.uniform(40, 120) * s
        c.rect_fill(x, horizon - bh, x + bw - 2 * s, horizon, mix(A.DEEP_BLUE, INK, 0.5))
        for wy in range(int(horizon - bh + 6 * s), int(horizon - 4 * s), max(1, int(10 * s))):
            for wx in range(int(x + 4 * s), int(x + bw - 6 * s), max(1, int(8 * s))):
                if rnd.random() < 0.45:
                    c.rect_fill(wx, wy, wx + max(1, 3 * s), wy + max(1, 4 * s), YELLOW, 0.8)
        x += bw
    c.shape(circle(w * 0.78, h * 0.14, 18 * s), (255, 236, 200), (0, 0, w, h * 0.3), 0.9)


def desert_extras(c, w, h, s, horizon):
    c.shape(circle(w * 0.25, h * 0.2, 30 * s), (255, 230, 140), (0, 0, w, h * 0.4))
    for cx in (0.15, 0.8):
        x = w * cx
        c.shape(union(capsule(x, horizon - 50 * s, x, horizon, 5 * s), capsule(x - 12 * s, horizon - 34 * s,
                                                                                x - 12 * s, horizon - 22 * s, 3.5 * s),
                      capsule(x - 12 * s, horizon - 22 * s, x, horizon - 22 * s, 3.5 * s)), (64, 140, 80))


def mountain_extras(c, w, h, s, horizon):
    for px, ph, colour in ((0.2, 170, (120, 134, 156)), (0.62, 210, (98, 112, 136)), (0.95, 150, (120, 134, 156))):
        x = w * px
        c.shape(polygon([(x - 110 * s, horizon), (x, horizon - ph * s), (x + 110 * s, horizon)]), colour,
                (x - 111 * s, horizon - ph * s - 1, x + 111 * s, horizon))
        c.shape(polygon([(x - 26 * s, horizon - (ph - 40) * s), (x, horizon - ph * s), (x + 26 * s, horizon - (ph - 40) * s)]),
                WHITE, (x - 27 * s, horizon - ph * s - 1, x + 27 * s, horizon))


def night_extras(c, w, h, s, horizon):
    import random
    rnd = random.Random(9)
    for _ in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(0, horizon * 0.7)
        c.shape(circle(x, y, rnd.uniform(0.6, 1.4) * s), WHITE, (x - 3 * s, y - 3 * s, x + 3 * s, y + 3 * s), 0.8)
    c.shape(subtract(circle(w * 0.7, h * 0.12, 20 * s), circle(w * 0.7 + 9 * s, h * 0.12 - 5 * s, 18 * s)),
            (240, 240, 210), (0, 0, w, h * 0.3))
    for k in range(6):
        x = w * (0.05 + 0.18 * k)
        c.rect_fill(x, horizon - 60 * s, x + 3 * s, horizon, SLATE)
        c.shape(circle(x + 1.5 * s, horizon - 62 * s, 5 * s), (255, 120, 220), alpha=0.8)


BACKGROUNDS = {
    "bg_city": lambda w, h: scene(w, h, (255, 170, 120), (120, 90, 150), (60, 64, 80),
                                  [((90, 80, 120), 30, 0.0)], city_extras),
    "bg_desert": lambda w, h: scene(w, h, (120, 190, 240), (250, 220, 170), (222, 184, 120),
                                    [((214, 160, 100), 26, 1.0), ((196, 140, 86), 16, 2.0)], desert_extras),
    "bg_mountain": lambda w, h: scene(w, h, (90, 170, 230), (200, 230, 250), (80, 150, 90),
                                      [((70, 130, 80), 22, 0.5)], mountain_extras),
    "bg_night": lambda w, h: scene(w, h, (14, 18, 40), (50, 40, 90), (30, 32, 44),
                                   [((40, 36, 70), 24, 2.5)], night_extras),
}


LIMIT = 256  # the largest side of any picture


def small(make):
    """The picture averaged down, by a whole factor, until no side exceeds LIMIT."""

    def made():
        c = make()
        k = 1
        while c.w > LIMIT * k or c.h > LIMIT * k:
            k += 1
        if k == 1:
            return c
        out = Canvas(c.w // k, c.h // k)
        n = float(k * k)
        for y in range(out.h):
            for x in range(out.w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for dy in range(k):
                    row = (y * k + dy) * c.w + x * k
                    for dx in range(k):
                        p = c.px[row + dx]
                        acc[0] += p[0]
                        acc[1] += p[1]
                        acc[2] += p[2]
                        acc[3] += p[3]
                out.px[y * out.w + x] = [v / n for v in acc]
        return out

    return made


def jobs(out):
    """(path, maker) pairs for make_art.main."""
    return [(path, small(make)) for path, make in all_jobs(out)]


def all_jobs(out):
    import os
    result = [(os.path.join(out, "bike", name + ".png"), make) for name, make in BIKES.items()]
    parts = {
        "dial": dial, "needle": needle, "handlebar": handlebar, "grip": grip, "hand": hand, "spark": spark,
        "light_beam": light_beam, "pointer": pointer, "start_on": lambda: start_button(True),
        "start_off": lambda: start_button(False), "stop": stop_button, "brake_lever": brake_lever,
    }
    result += [(os.path.join(out, "bike", name + ".png"), make) for name, make in parts.items()]
    result += [(os.path.join(out, "icons", name + ".png"), make) for name, make in ICONS.items()]
    for name, make in BACKGROUNDS.items():
        # Drawn at twice the size and averaged down, for smooth edges.
        result.append((os.path.join(out, "bike", "backgrounds", name + ".png"),
                       (lambda m: lambda: m(BGW, BGH))(make)))
        result.append((os.path.join(out, "bike", "backgrounds", name + "_thumb.png"),
                       (lambda m: lambda: m(BGW // 4, BGH // 4))(make)))
    return result
