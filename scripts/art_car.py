"""The car drive's pictures: dashboard, dials, needles, wheels, stalks, lights, buttons,
overlays and the catalogue's car pictures. Drawn with make_art's canvas and shapes.

The dials' marks follow the needles: a needle at rest points left (180 degrees) and turns
clockwise by 0.8 degrees (speed) or 0.53 degrees (gear) per unit of speed, so the mark for
a speed v sits at 180 - 0.8 v and 180 - 0.53 v degrees.
"""

import math
import os

import make_art as art
from make_art import (Canvas, capsule, circle, mix, polygon, ring, rounded_box, subtract, union, INK, DEEP_BLUE,
                      PRIMARY, SKY, ORANGE, YELLOW, GREEN, GREEN_DARK, RED, RED_DARK, WHITE, CLOUD, SLATE)

SPEED_DEGREES = 0.8
GEAR_DEGREES = 0.53
DIAL = 440
TICK_SPEED = 20  # a mark every 20 units of speed, a long one every 40
TOP_SPEED_MARK = 220


def polar(cx, cy, r, degrees):
    """A point on a circle, angles counter-clockwise from the right with y up."""
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def glow(canvas, cx, cy, radius, rgb, strength=1.0):
    """A soft round light fading out at `radius`."""
    for y in range(canvas.h):
        for x in range(canvas.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius
            if d < 1.0:
                canvas.blend(x, y, rgb, strength * (1.0 - d) ** 1.6)


# The gauge cluster's flat colour. The dials' corners carry it too, so each dial is an opaque
# picture (a software renderer copies those without blending): the dials sit inside the
# cluster, clear of its rounded corners.
HOOD = mix(INK, (0, 0, 0), 0.25)


def dashboard():
    w, h = 270, 480
    c = Canvas(w, h, art.vgradient(mix(INK, DEEP_BLUE, 0.35), mix(INK, (0, 0, 0), 0.35), h))
    # The gauge cluster's hood and the console under the wheel.
    c.shape(rounded_box(8, 36, w - 8, 170, 14), HOOD)
    c.shape(rounded_box(8, 360, w - 8, h - 8, 22), mix(INK, SLATE, 0.12))
    return c


def dial(degrees_per_unit):
    c = Canvas(DIAL, DIAL, HOOD)
    m = DIAL / 2
    c.shape(circle(m, m, m - 2), mix(INK, SLATE, 0.25))
    c.shape(circle(m, m, m - 14), mix(INK, (0, 0, 0), 0.3))
    c.shape(ring(m, m, m - 8, 5), SLATE)
    # The top of the range in red.
    red_from = 180 - degrees_per_unit * (TOP_SPEED_MARK - 2 * TICK_SPEED)
    red_to = 180 - degrees_per_unit * TOP_SPEED_MARK
    # make_art.arc counts angles clockwise (y down).
    c.shape(art.arc(m, m, m - 30, -red_from, -red_to, 10), RED)
    for k in range(TOP_SPEED_MARK // TICK_SPEED + 1):
        degrees = 180 - degrees_per_unit * k * TICK_SPEED
        major = k % 2 == 0
        inner = m - (62 if major else 48)
        ax, ay = polar(m, m, inner, degrees)
        bx, by = polar(m, m, m - 26, degrees)
        width = 3.5 if major else 2.0
        c.shape(capsule(ax, ay, bx, by, width), WHITE if major else CLOUD,
                (min(ax, bx) - 6, min(ay, by) - 6, max(ax, bx) + 6, max(ay, by) + 6))
    return c


def needle():
    w, h = 190, 28
    c = Canvas(w, h)
    c.shape(polygon([(2, 14), (w - 14, 3), (w - 2, 14), (w - 14, 25)]), RED)
    c.shape(capsule(10, 14, w - 20, 14, 1.5), mix(RED, WHITE, 0.5))
    return c


def needle_cap():
    c = Canvas(56, 56)
    c.shape(circle(28, 28, 26), SLATE)
    c.shape(circle(28, 28, 16), INK)
    return c


def wheel(style):
    s = 640
    m = s / 2
    c = Canvas(s, s)
    if style == "bolide":
        rim = mix(INK, SLATE, 0.2)
        outer = subtract(rounded_box(40, 70, s - 40, s - 60, 150), rounded_box(120, 150, s - 120, s - 150, 90))
        c.shape(outer, rim, (30, 60, s - 30, s - 50))
        for x0 in (40, s - 110):  # grips
            c.shape(rounded_box(x0, 200, x0 + 70, 440, 30), mix(INK, (0, 0, 0), 0.3), (x0 - 2, 198, x0 + 72, 442))
        c.shape(rounded_box(110, 280, s - 110, 380, 40), mix(INK, SLATE, 0.35), (100, 270, s - 100, 390))
        c.shape(rounded_box(230, 250, s - 230, 420, 50), GREEN_DARK, (220, 240, s - 220, 430))
        c.shape(rounded_box(m - 14, 72, m + 14, 150, 8), YELLOW, (m - 16, 70, m + 16, 152))
        return c
    if style == "classic":
        rim, spoke, width, spokes = mix(ORANGE, INK, 0.45), SLATE, 44, (45, 135, 225, 315)
    else:
        rim, spoke, width, spokes = mix(INK, SLATE, 0.15), mix(SLATE, INK, 0.2), 62, (0, 180, 270)
    c.shape(ring(m, m, m - 10 - width / 2, width), rim)
    for degrees in spokes:
        bx, by = polar(m, m, m - 30, degrees)
        c.shape(capsule(m, m, bx, by, 22), spoke,
                (min(m, bx) - 26, min(m, by) - 26, max(m, bx) + 26, max(m, by) + 26))
    c.shape(circle(m, m, 104), mix(spoke, INK, 0.4), (m - 106, m - 106, m + 106, m + 106))
    # A mark at the top shows how far the wheel is turned.
    c.shape(rounded_box(m - 16, 10, m + 16, 10 + width, 8), RED if style == "sport" else YELLOW, (m - 18, 8, m + 18, 12 + width))
    return c


def horn_marker():
    c = Canvas(120, 60)
    c.shape(rounded_box(4, 4, 116, 56, 26), YELLOW)
    c.shape(rounded_box(14, 14, 106, 46, 16), mix(YELLOW, WHITE, 0.5))
    return c


def stalk(left):
    w, h = 205, 70
    c = Canvas(w, h)
    # Drawn pointing left; the right stalk is the mirror image.
    lever = capsule(30, 35, w - 8, 35, 12)
    knob = rounded_box(2, 8, 70, 62, 22)
    # The right stalk's arrow is drawn pointing left too: the mirror turns it.
    arrow = polygon([(14, 35), (36, 20), (36, 50)])
    c.shape(lever, SLATE)
    c.shape(knob, mix(INK, SLATE, 0.3))
    c.shape(arrow, GREEN)
    if not left:
        flipped = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                flipped.px[y * w + x] = c.px[y * w + (w - 1 - x)]
        return flipped
    return c


def turn_light(left):
    w, h = 110, 90
    c = Canvas(w, h)
    if left:
        pts = [(6, 45), (50, 6), (50, 28), (104, 28), (104, 62), (50, 62), (50, 84)]
    else:
        pts = [(104, 45), (60, 6), (60, 28), (6, 28), (6, 62), (60, 62), (60, 84)]
    c.shape(polygon(pts), GREEN)
    return c


def round_button(face, *shapes, colour=WHITE, size=150):
    c = Canvas(size, size)
    m = size / 2
    c.shape(circle(m, m + 3, m - 3), (0, 0, 0), alpha=0.35)
    c.shape(circle(m, m, m - 4), face)
    c.shape(ring(m, m, m - 8, 3), mix(face, WHITE, 0.35))
    k = size / 96.0
    for s in shapes:
        c.shape(lambda x, y, s=s: s(x / k, y / k) * k, colour)
    return c


def key_plate(on):
    c = Canvas(200, 200)
    c.shape(circle(100, 100, 96), mix(INK, SLATE, 0.25))
    c.shape(ring(100, 100, 84, 8), GREEN if on else SLATE)
    angle = math.radians(45 if on else 0)
    dx, dy = math.sin(angle), -math.cos(angle)
    c.shape(capsule(100 - dx * 60, 100 - dy * 60, 100 + dx * 60, 100 + dy * 60, 13), WHITE)
    c.shape(circle(100 + dx * 60, 100 + dy * 60, 26), CLOUD)
    return c


def pedal(height):
    w = 210
    c = Canvas(w, height)
    c.shape(rounded_box(6, 6, w - 6, height - 6, 30), mix(INK, SLATE, 0.35))
    for y in range(40, height - 30, 36):
        c.shape(rounded_box(30, y, w - 30, y + 14, 7), mix(INK, (0, 0, 0), 0.3), (28, y - 2, w - 28, y + 16))
    return c


def hand():
    """Pointing down, at the control below it."""
    c = Canvas(130, 130)
    finger = capsule(52, 116, 52, 60, 13)
    palm = rounded_box(34, 8, 104, 72, 22)
    knuckles = union(capsule(72, 68, 72, 54, 11), capsule(90, 64, 90, 50, 11))
    body = union(finger, palm, knuckles)
    c.shape(lambda x, y: body(x, y) - 5, INK)
    c.shape(body, WHITE)
    return c


def light_panel(rgb):
    w, h = 135, 240
    c = Canvas(w, h)
    glow(c, w / 2, h / 2, 150, rgb, 1.0)
    glow(c, w / 2, h / 2, 60, mix(rgb, WHITE, 0.6), 0.9)
    return c


def glass():
    w, h = 135, 240
    c = Canvas(w, h)
    c.rect_fill(0, 0, w, h, mix(INK, SKY, 0.25), 0.88)
    cx, cy = 88, 92
    for degrees, length in ((10, 70), (65, 60), (120, 90), (170, 75), (215, 100), (260, 85), (310, 70), (345, 55)):
        bx, by = polar(cx, cy, length, degrees)
        c.shape(capsule(cx, cy, bx, by, 0.7), WHITE, (min(cx, bx) - 3, min(cy, by) - 3, max(cx, bx) + 3, max(cy, by) + 3), 0.8)
    for r in (16, 34):
        c.shape(ring(cx, cy, r, 1.2), WHITE, (cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3), 0.6)
    return c


def airbag():
    s = 310
    m = s / 2
    c = Canvas(s, s)
    c.shape(circle(m, m + 6, m - 8), (0, 0, 0), alpha=0.25)
    c.shape(circle(m, m, m - 8), lambda x, y: mix(WHITE, SLATE, min(1.0, math.hypot(x - m * 0.8, y - m * 0.7) / s)))
    for r in (60, 110):
        c.shape(ring(m, m, r, 2), CLOUD)
    return c


# The catalogue's cars, in CarType order, with the colour of their picture.
CARS = [
    ("bolide", (30, 30, 36)), ("camaro", YELLOW), ("laferarri", RED), ("lamaven", ORANGE),
    ("lykan", PRIMARY), ("mclaren", (255, 128, 0)), ("tesla", WHITE), ("r8", SLATE),
    ("sian", GREEN), ("veneno", (90, 90, 100)), ("venenors", RED_DARK), ("bugatti", DEEP_BLUE),
    ("ferrari", (200, 30, 40)), ("lambor", (140, 200, 40)),
]


def car_picture(body):
    w, h = 400, 200
    c = Canvas(w, h)
    c.shape(rounded_box(30, 170, 370, 182, 6), (0, 0, 0), alpha=0.3)
    c.shape(union(rounded_box(20, 96, 380, 156, 26), polygon([(110, 100), (160, 56), (270, 56), (320, 100)])), body)
    c.shape(polygon([(130, 98), (168, 66), (210, 66), (210, 98)]), mix(SKY, INK, 0.3))
    c.shape(polygon([(222, 98), (222, 66), (262, 66), (300, 98)]), mix(SKY, INK, 0.3))
    for x in (100, 300):
        c.shape(circle(x, 156, 30), INK)
        c.shape(circle(x, 156, 14), SLATE)
    c.shape(rounded_box(356, 110, 376, 124, 5), YELLOW)
    return c


def pictures():
    power = union(art.arc(48, 52, 26, 120, 420, 8, steps=20), capsule(48, 18, 48, 48, 5))
    hazard = subtract(polygon([(48, 14), (86, 80), (10, 80)]), polygon([(48, 34), (70, 72), (26, 72)]))
    dome = union(rounded_box(24, 44, 72, 76, 8), circle(48, 44, 22))
    person = union(circle(36, 30, 10), rounded_box(24, 44, 48, 82, 8))
    bag = circle(66, 50, 20)
    out = {
        "dashboard": dashboard,
        "dial_speed": lambda: dial(SPEED_DEGREES),
        "dial_gear": lambda: dial(GEAR_DEGREES),
        "dial_needle": needle,
        "needle_cap": needle_cap,
        "wheel_sport": lambda: wheel("sport"),
        "wheel_classic": lambda: wheel("classic"),
        "wheel_bolide": lambda: wheel("bolide"),
        "horn_marker": horn_marker,
        "stalk_left": lambda: stalk(True),
        "stalk_right": lambda: stalk(False),
        "light_left": lambda: turn_light(True),
        "light_right": lambda: turn_light(False),
        "key_off": lambda: key_plate(False),
        "key_on": lambda: key_plate(True),
        "engine_stop": lambda: round_button(RED_DARK, power),
        "pedal_gas": lambda: pedal(310),
        "pedal_brake": lambda: pedal(250),
        "headlight_off": lambda: round_button(mix(INK, SLATE, 0.3), *light_icon(), colour=SLATE),
        "headlight_on": lambda: round_button(mix(INK, SLATE, 0.3), *light_icon(), colour=YELLOW),
        "warning_off": lambda: round_button(mix(INK, SLATE, 0.3), hazard, colour=RED),
        "warning_on": lambda: round_button(ORANGE, hazard, colour=WHITE),
        "police_button": lambda: round_button(DEEP_BLUE, dome, colour=mix(SKY, WHITE, 0.3)),
        "airbag_button": lambda: round_button(mix(INK, SLATE, 0.3), person, bag, colour=ORANGE),
        "horn": lambda: round_button(mix(INK, SLATE, 0.2), *horn_icon(), colour=CLOUD, size=170),
        "pointing_hand": hand,
        "police_blue": lambda: light_panel(PRIMARY),
        "police_red": lambda: light_panel(RED),
        "glass": glass,
        "airbag": airbag,
    }
    for name, colour in CARS:
        out["car_" + name] = (lambda col: lambda: car_picture(col))(colour)
    return out


def light_icon():
    return (subtract(circle(36, 48, 26), rounded_box(0, 0, 30, 96, 0)), rounded_box(26, 22, 34, 74, 3),
            capsule(68, 30, 88, 26, 4), capsule(70, 48, 90, 48, 4), capsule(68, 66, 88, 70, 4))


def horn_icon():
    return (polygon([(12, 38), (30, 38), (80, 14), (80, 82), (30, 58), (12, 58)]), rounded_box(80, 10, 88, 86, 3))


def jobs(out):
    """(path, maker) pairs for make_art, under the `car` folder."""
    return [(os.path.join(out, "car", name + ".png"), make) for name, make in pictures().items()]
