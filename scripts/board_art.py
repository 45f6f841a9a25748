"""The sound board's pictures: one 256 x 176 scene per sound, drawn with make_art's shapes.

make_art.py passes itself in as `A`, so these drawings share its canvas, shapes and palette.
The scenes are drawn on a 320 x 220 grid and scaled down as they are filled.
"""

W, H = 320, 220
K = 0.8


def _scaled_canvas(A, w, h):
    class Scaled(A.Canvas):
        def shape(self, sdf, colour, bbox=None, alpha=1.0):
            col = (lambda x, y: colour(x / K, y / K)) if callable(colour) else colour
            super().shape(lambda x, y: sdf(x / K, y / K) * K, col, None, alpha)

        def rect_fill(self, x0, y0, x1, y1, colour, alpha=1.0):
            col = (lambda x, y: colour(x / K, y / K)) if callable(colour) else colour
            super().rect_fill(x0 * K, y0 * K, x1 * K, y1 * K, col, alpha)

    return Scaled(int(w * K), int(h * K))


def _scene(A, sky_top, sky_bottom):
    c = _scaled_canvas(A, W, H)
    c.shape(A.rounded_box(0, 0, W, H, 24), A.vgradient(sky_top, sky_bottom, H))
    c.shape(A.rounded_box(0, 160, W, H, 24), A.mix(A.INK, sky_bottom, 0.35))
    c.rect_fill(0, 160, W, 172, A.mix(A.INK, sky_bottom, 0.35))
    return c


def _car(A, c, x, y, body, van=False, scale=1.0):
    """A side-on car (or van) whose wheels sit on y."""
    s = scale
    if van:
        c.shape(A.rounded_box(x - 95 * s, y - 95 * s, x + 95 * s, y - 22 * s, 14 * s), body)
        c.shape(A.rounded_box(x + 30 * s, y - 85 * s, x + 82 * s, y - 55 * s, 6 * s), A.SKY)
    else:
        c.shape(A.rounded_box(x - 100 * s, y - 58 * s, x + 100 * s, y - 20 * s, 16 * s), body)
        c.shape(A.polygon([(x - 55 * s, y - 56 * s), (x - 30 * s, y - 92 * s), (x + 38 * s, y - 92 * s),
                           (x + 70 * s, y - 56 * s)]), body)
        c.shape(A.polygon([(x - 40 * s, y - 58 * s), (x - 24 * s, y - 84 * s), (x + 2 * s, y - 84 * s),
                           (x + 2 * s, y - 58 * s)]), A.SKY)
        c.shape(A.polygon([(x + 10 * s, y - 58 * s), (x + 10 * s, y - 84 * s), (x + 34 * s, y - 84 * s),
                           (x + 56 * s, y - 58 * s)]), A.SKY)
    c.shape(A.circle(x + 92 * s, y - 44 * s, 7 * s), A.YELLOW)
    for wx in (x - 58 * s, x + 58 * s):
        c.shape(A.circle(wx, y - 18 * s, 22 * s), A.INK)
        c.shape(A.circle(wx, y - 18 * s, 10 * s), A.SLATE)


def drift(A, body, seed):
    c = _scene(A, A.mix(A.SKY, A.WHITE, 0.3), A.CLOUD)
    for i in range(3):
        c.shape(A.arc(150, 260, 120 + 14 * i + seed * 3, 200, 250, 5), A.INK, alpha=0.5)
    for i, (px, r) in enumerate([(52, 22), (80, 16), (30, 14)]):
        c.shape(A.circle(px + seed * 4, 150 - i * 10, r), A.WHITE, alpha=0.8)
    _car(A, c, 190, 168, body, scale=0.9)
    return c


def crash(A, body, seed):
    c = _scene(A, A.mix(A.ORANGE, A.WHITE, 0.45), A.CLOUD)
    _car(A, c, 150, 170, body, scale=0.85)
    burst = A.polygon(A.star_points(250, 100, 62 + seed * 4, 28, tips=9, rotation=10.0 * seed))
    c.shape(burst, A.YELLOW)
    c.shape(A.polygon(A.star_points(250, 100, 34, 16, tips=9)), A.RED)
    for k in range(3):
        c.shape(A.capsule(60 + 30 * k, 40 + 10 * k, 80 + 30 * k, 70 + 5 * k, 2.5), A.INK, alpha=0.6)
    return c


def horn(A, body, seed):
    c = _scene(A, A.mix(A.PRIMARY, A.WHITE, 0.55), A.CLOUD)
    _car(A, c, 120, 168, body, van=seed == 1, scale=0.8)
    c.shape(A.polygon([(210, 90), (250, 70), (250, 130), (210, 110)]), A.SLATE)
    c.shape(A.rounded_box(196, 88, 212, 112, 4), A.INK)
    for r in (24, 42, 60):
        c.shape(A.arc(252, 100, r, -40, 40, 6), A.ORANGE)
    return c


def electric(A, body, seed):
    c = _scene(A, A.mix(A.GREEN, A.WHITE, 0.55), A.CLOUD)
    _car(A, c, 160, 170, body, scale=0.9)
    bolt = A.polygon([(178 + seed * 10, 20), (140 + seed * 10, 82), (166 + seed * 10, 82), (150 + seed * 10, 130),
                      (200 + seed * 10, 60), (172 + seed * 10, 60)])
    c.shape(bolt, A.YELLOW)
    return c


def engine(A, body, seed):
    c = _scene(A, A.mix(A.RED, A.WHITE, 0.55), A.CLOUD)
    _car(A, c, 170, 170, body, scale=0.9)
    for i in range(4):
        c.shape(A.capsule(20, 70 + 18 * i, 60 + 12 * (i % 2) + seed * 6, 70 + 18 * i, 3.5), A.INK, alpha=0.55)
    for i, r in enumerate((12, 16, 20)):
        c.shape(A.circle(50 - i * 16, 140 - i * 8, r), A.SLATE, alpha=0.6)
    return c


def police(A, body, seed):
    c = _scene(A, A.mix(A.DEEP_BLUE, A.WHITE, 0.35), A.CLOUD)
    _car(A, c, 160, 170, body, scale=0.9)
    c.shape(A.rounded_box(132, 70, 160, 84, 4), A.RED)
    c.shape(A.rounded_box(160, 70, 188, 84, 4), A.PRIMARY)
    glow = A.RED if seed % 2 == 0 else A.PRIMARY
    c.shape(A.circle(160, 76, 48 + 8 * seed), glow, alpha=0.18)
    c.shape(A.rounded_box(96, 118, 224, 132, 6), A.WHITE)
    return c


def delivery(A, body, seed):
    c = _scene(A, A.mix(A.YELLOW, A.WHITE, 0.5), A.CLOUD)
    _car(A, c, 150, 172, body, van=True, scale=0.85)
    c.shape(A.rounded_box(236, 96, 296, 150, 6), A.mix(A.ORANGE, A.INK, 0.2))
    c.shape(A.capsule(266, 96, 266, 150, 3), A.YELLOW)
    c.shape(A.capsule(236, 122, 296, 122, 3), A.YELLOW)
    if seed == 0:
        for k in range(3):
            c.shape(A.arc(60, 120, 14 + 12 * k, 150, 210, 4), A.RED)
    return c


def hand(A):
    """The player page's pointer at the play button."""
    c = A.Canvas(150, 150)
    finger = A.capsule(62, 22, 62, 84, 15)
    palm = A.rounded_box(40, 70, 118, 136, 24)
    knuckles = A.union(A.capsule(82, 72, 82, 92, 12), A.capsule(100, 78, 100, 96, 11))
    shape = A.union(finger, palm, knuckles)
    c.shape(lambda x, y: shape(x - 3, y - 4), A.INK, alpha=0.3)
    c.shape(shape, A.WHITE)
    c.shape(A.capsule(62, 30, 62, 46, 5), A.CLOUD)
    return c


def pictures(A):
    """name under assets/ui/soundboard -> maker"""
    bodies = [A.RED, A.PRIMARY, A.GREEN, A.ORANGE, A.SLATE]
    table = {"drift": drift, "crash": crash, "horn": horn, "electric": electric, "engine": engine, "police": police,
             "delivery": delivery}
    out = {"play_hand": lambda: hand(A)}
    for k, (name, draw) in enumerate(table.items()):
        for seed in range(3):
            body = bodies[(k + seed) % len(bodies)] if name != "police" else (A.INK if seed != 1 else A.WHITE)
            out[f"{name}_{seed + 1}"] = (lambda d, b, s: lambda: d(A, b, s))(draw, body, seed)
    return out
