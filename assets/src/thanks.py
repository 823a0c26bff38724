"""The closing line, hand-lettered in blue with a round brush along the bottom of a
transparent picture: THANKS FOR PLAYING!"""

import numpy as np
from PIL import Image, ImageDraw

import palette as pal

SIZE = 864
TEXT = "THANKS FOR PLAYING!"
SLANT = 0.14  # a slight forward lean, as a hand writes

# Each glyph: its width and strokes in a box of height 1 (y down). A stroke marked
# smooth is drawn through its points as a curve; others have sharp corners.
def _arc(cx, cy, rx, ry, a0, a1, n=14):
    t = np.radians(np.linspace(a0, a1, n))
    return [(cx + rx * np.cos(a), cy + ry * np.sin(a)) for a in t]


GLYPHS = {
    "T": (0.62, [([(0, 0.02), (0.62, 0)], False), ([(0.31, 0), (0.31, 1)], False)]),
    "H": (0.58, [([(0, 0), (0, 1)], False), ([(0.58, 0), (0.58, 1)], False),
                 ([(0, 0.5), (0.58, 0.48)], False)]),
    "A": (0.64, [([(0, 1), (0.32, 0), (0.64, 1)], False), ([(0.13, 0.64), (0.51, 0.62)], False)]),
    "N": (0.6, [([(0, 1), (0, 0), (0.6, 1), (0.6, 0)], False)]),
    "K": (0.56, [([(0, 0), (0, 1)], False), ([(0.52, 0), (0.02, 0.58)], False),
                 ([(0.2, 0.4), (0.58, 1)], False)]),
    "S": (0.56, [([(0.54, 0.14), (0.3, 0), (0.06, 0.12), (0.08, 0.36), (0.3, 0.5),
                   (0.52, 0.64), (0.54, 0.88), (0.28, 1.0), (0.02, 0.86)], True)]),
    "F": (0.5, [([(0.5, 0), (0, 0), (0, 1)], False), ([(0, 0.48), (0.4, 0.47)], False)]),
    "O": (0.7, [(_arc(0.35, 0.5, 0.35, 0.5, -100, 262, 24), True)]),
    "R": (0.58, [([(0, 1), (0, 0)], False),
                 ([(0, 0)] + _arc(0.28, 0.25, 0.28, 0.25, -90, 90, 10) + [(0, 0.5)], True),
                 ([(0.24, 0.5), (0.6, 1)], False)]),
    "P": (0.56, [([(0, 1), (0, 0)], False),
                 ([(0, 0)] + _arc(0.28, 0.25, 0.28, 0.26, -90, 90, 10) + [(0, 0.52)], True)]),
    "L": (0.48, [([(0, 0), (0, 1), (0.48, 1)], False)]),
    "Y": (0.62, [([(0, 0), (0.31, 0.52), (0.62, 0)], False), ([(0.31, 0.52), (0.31, 1)], False)]),
    "I": (0.16, [([(0.08, 0), (0.08, 1)], False)]),
    "G": (0.68, [(_arc(0.36, 0.5, 0.36, 0.5, -40, -335, 24), True),
                 ([(0.7, 0.6), (0.7, 0.98)], False), ([(0.4, 0.6), (0.7, 0.6)], False)]),
    "!": (0.16, [([(0.08, 0), (0.08, 0.68)], False)]),
    " ": (0.34, []),
}
DOTS = {"!": (0.08, 0.96)}


def catmull_rom(points, per_segment=10):
    p = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = (np.array(v, float) for v in p[i - 1:i + 3])
        for t in np.linspace(0, 1, per_segment, endpoint=False):
            out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
                              + (-p0 + 3 * p1 - 3 * p2 + p3) * t ** 3))
    out.append(np.array(points[-1], float))
    return out


def densify(points, step):
    out = []
    for a, b in zip(points[:-1], points[1:]):
        a, b = np.array(a, float), np.array(b, float)
        n = max(1, int(np.hypot(*(b - a)) / step))
        out += [a + (b - a) * t for t in np.linspace(0, 1, n, endpoint=False)]
    out.append(np.array(points[-1], float))
    return out


def thanks_layer():
    factor = 4
    big = SIZE * factor
    mask = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(mask)
    rng = np.random.default_rng(2024)
    height = 54.0
    gap = 10.0
    brush = 8.0
    widths = [GLYPHS[c][0] * height for c in TEXT]
    total = sum(widths) + gap * (len(TEXT) - 1)
    x0 = (SIZE - total) / 2
    baseline = SIZE - 42.0

    def dab_path(points, w0, w1):
        pts = densify(points, 0.6)
        n = len(pts)
        for i, (px, py) in enumerate(pts):
            # A brush that presses in and lifts off: fuller in the middle of the stroke.
            t = i / max(n - 1, 1)
            r = (w0 + (w1 - w0) * t) * (0.8 + 0.2 * np.sin(np.pi * t)) / 2
            draw.ellipse([(px - r) * factor, (py - r) * factor, (px + r) * factor,
                          (py + r) * factor], fill=255)

    x = x0
    for ch in TEXT:
        width, strokes = GLYPHS[ch]
        tilt = np.radians(rng.normal(0, 3.0))
        bounce = rng.normal(0, 2.5)
        scale = rng.uniform(0.95, 1.06)
        w_px = width * height

        def place(u, v):
            # Letter box coordinates to picture coordinates, with a slight tilt.
            lx, ly = (u - width / 2) * height * scale, (v - 1) * height * scale
            rx = lx * np.cos(tilt) - ly * np.sin(tilt)
            ry = lx * np.sin(tilt) + ly * np.cos(tilt)
            px = x + w_px / 2 + rx - SLANT * ry
            # The line rises gently towards its middle.
            arc = 10.0 * (1 - ((px - SIZE / 2) / (SIZE / 2)) ** 2)
            return (px, baseline + bounce + ry - arc)

        for points, smooth in strokes:
            pts = [place(u, v) for u, v in points]
            # A hand that is not quite steady.
            wob = rng.normal(0, 0.9, (len(pts), 2))
            pts = [(px + dx, py + dy) for (px, py), (dx, dy) in zip(pts, wob)]
            if smooth:
                pts = catmull_rom(pts)
            dab_path(pts, brush * rng.uniform(1.0, 1.12), brush * rng.uniform(0.72, 0.9))
        if ch in DOTS:
            px, py = place(*DOTS[ch])
            r = brush * 0.75
            draw.ellipse([(px - r) * factor, (py - r) * factor, (px + r) * factor,
                          (py + r) * factor], fill=255)
        x += w_px + gap

    alpha = np.asarray(mask.resize((SIZE, SIZE), Image.BOX))
    img = np.zeros((SIZE, SIZE, 4), np.uint8)
    img[:, :, :3] = pal.THANKS_BLUE
    img[:, :, 3] = alpha
    img[alpha == 0, :3] = 0
    return img
