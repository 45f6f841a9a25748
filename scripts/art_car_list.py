"""The car list's pictures: the tile in its normal and selected looks, the lock overlay and
the lit stage the large car picture rests on. Drawn with make_art's canvas and shapes.
"""

import math
import os

from make_art import (Canvas, circle, mix, rounded_box, subtract, union, vgradient, INK, DEEP_BLUE, ORANGE, YELLOW,
                      WHITE, SLATE, SKY)

TILE_W, TILE_H = 256, 224


def tile(selected):
    c = Canvas(TILE_W, TILE_H)
    body = rounded_box(3, 2, TILE_W - 3, TILE_H - 6, 22)
    c.shape(rounded_box(3, 7, TILE_W - 3, TILE_H - 1, 22), INK, alpha=0.3)  # shadow below
    top, bottom = (mix(DEEP_BLUE, SKY, 0.25), DEEP_BLUE) if selected else (mix(DEEP_BLUE, INK, 0.2), INK)
    c.shape(body, vgradient(top, bottom, TILE_H))
    # A floor line the small car stands on.
    c.shape(rounded_box(28, 150, TILE_W - 28, 154, 2), WHITE, alpha=0.12)
    edge = ORANGE if selected else mix(SLATE, INK, 0.3)
    width = 7 if selected else 3
    c.shape(subtract(body, rounded_box(3 + width, 2 + width, TILE_W - 3 - width, TILE_H - 6 - width, 22 - width)),
            edge)
    return c


def lock_overlay():
    c = Canvas(TILE_W, TILE_H)
    c.shape(rounded_box(3, 2, TILE_W - 3, TILE_H - 6, 22), INK, alpha=0.62)
    # A padlock in the middle: shackle over body, keyhole cut out.
    cx, cy = TILE_W / 2, TILE_H / 2 - 14
    shackle = subtract(rounded_box(cx - 26, cy - 50, cx + 26, cy + 10, 26), rounded_box(cx - 16, cy - 40, cx + 16, cy + 10, 16))
    body = rounded_box(cx - 38, cy - 8, cx + 38, cy + 50, 10)
    hole = union(circle(cx, cy + 14, 8), rounded_box(cx - 4, cy + 14, cx + 4, cy + 34, 2))
    c.shape(union(shackle, body), mix(YELLOW, WHITE, 0.3))
    c.shape(hole, INK)
    return c


def stage():
    w, h = 256, 64
    c = Canvas(w, h)
    # A lit oval floor, brightest in the middle.
    for y in range(h):
        for x in range(w):
            d = math.hypot((x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2))
            if d < 1.0:
                c.blend(x, y, mix(SKY, WHITE, 0.4 * (1.0 - d)), 0.55 * (1.0 - d) ** 0.8)
    return c


def pictures():
    return {
        "car_tile": lambda: tile(False),
        "car_tile_selected": lambda: tile(True),
        "car_lock": lock_overlay,
        "car_stage": stage,
    }


def jobs(out):
    """(path, maker) pairs for make_art, under the `car` folder."""
    return [(os.path.join(out, "car", name + ".png"), make) for name, make in pictures().items()]
