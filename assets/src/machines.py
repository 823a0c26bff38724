"""The turret, the boss's body and panels, and the two projectiles."""

import numpy as np

import palette as pal
from pixel import (Figure, canvas, coords, dome_light, edge, ellipse, ellipse_light, grow,
                   outline, paint, pixels, polygon, ramp_paint, rect, shrink, stroke)

METAL_STEPS = [-0.45, -0.1, 0.25, 0.6, 0.9]


def bevel_frame(img, x0, y0, x1, y1, width, ramp):
    """A square frame lit from the upper left: light top and left, dark bottom and right."""
    w, h = img.shape[1], img.shape[0]
    outer = rect(w, h, x0, y0, x1, y1)
    inner = rect(w, h, x0 + width, y0 + width, x1 - width, y1 - width)
    band = outer & ~inner
    x, y = coords(w, h)
    paint(img, band, ramp[2])
    top_left = band & ((y - y0 < width) & (x - x0 < x1 - y + y0 - x0)) | band & (
        (x - x0 < width) & (y - y0 < y1 - x + x0 - y0))
    paint(img, top_left, ramp[3])
    bottom_right = band & (((y1 - y) < width) & ~top_left | ((x1 - x) < width) & ~top_left)
    paint(img, bottom_right, ramp[1])
    paint(img, edge(outer), ramp[0])
    paint(img, edge(grow(inner)) & ~inner & band, ramp[0])
    return band


def turret_base():
    w = h = 36
    img = canvas(w, h, pal.METAL[2])
    x, y = coords(w, h)
    # Blue diamond lattice behind the frame.
    u, v = (x + y) % 8, (x - y) % 8
    paint(img, np.ones((h, w), bool), pal.BLUE[1])
    paint(img, (u < 4) ^ (v < 4), pal.BLUE[2])
    paint(img, (u == 0) | (v == 0), pal.BLUE[0])
    paint(img, ((u == 1) | (v == 1)) & ((u + v) % 8 < 4), pal.BLUE[3])
    bevel_frame(img, 0, 0, 35, 35, 4, pal.METAL)
    # The hub the gun turns on.
    hub = ellipse(w, h, 17.5, 17.5, 8.2, 8.2)
    outline(img, hub, pal.INK)
    ramp_paint(img, hub, ellipse_light(w, h, 17.5, 17.5, 8.2, 8.2), pal.METAL[1:5],
               [-0.2, 0.3, 0.7])
    ring = ellipse(w, h, 17.5, 17.5, 5.0, 5.0) & ~ellipse(w, h, 17.5, 17.5, 3.8, 3.8)
    paint(img, ring, pal.METAL[1])
    paint(img, ellipse(w, h, 17.5, 17.5, 2.0, 2.0), pal.METAL[0])
    for bx, by in [(2, 2), (33, 2), (2, 33), (33, 33)]:
        paint(img, pixels(w, h, [(bx, by)]), pal.METAL[5])
    return img


def turret_gun():
    w = h = 36
    f = Figure(w, h)
    x, y = coords(w, h)
    cy = 17.5
    # Breech block at the back, the barrel through the centre, the arrow head at the muzzle.
    breech = rect(w, h, 26, 12, 32, 23)
    barrel = rect(w, h, 8, 15, 30, 20)
    head = polygon(w, h, [(1, cy), (11, 8), (11, 13), (9, 15), (9, 20), (11, 22), (11, 27)])
    shaft_light = -(y - cy) / 6.0 * 0.8 + 0.1

    f.part(breech, pal.BROWN, METAL_STEPS[:4], light=dome_light(breech, 1) * 0.6 + shaft_light * 0.5)
    f.part(barrel, pal.BROWN, METAL_STEPS[:4], light=shaft_light, line=pal.BROWN[0])
    f.part(head, pal.BROWN, METAL_STEPS[:4], light=dome_light(head, 2), line=pal.BROWN[0])
    # Bands on the barrel, the bore at the muzzle.
    for bx in (15, 21):
        paint(f.img, rect(w, h, bx, 15, bx, 20), pal.BROWN[1])
        paint(f.img, rect(w, h, bx + 1, 15, bx + 1, 20), pal.BROWN[4])
    img = f.finish(pal.INK)
    paint(img, rect(w, h, 2, 17, 4, 18), pal.INK)
    return img


def boss_body():
    w, h = 216, 648
    x, y = coords(w, h)
    img = canvas(w, h)
    # A vertical cylinder lit from the left: a quantised shading across its width.
    nx = (x + 0.5 - w / 2) / (w / 2)
    nz = np.sqrt(np.clip(1 - nx * nx, 0, 1))
    light = -0.62 * nx + 0.78 * nz
    metal = [pal.METAL[0], (60, 65, 78), pal.METAL[1], (94, 101, 117), pal.METAL[2],
             (132, 140, 155), pal.METAL[3], (174, 181, 193), pal.METAL[4]]
    ramp_paint(img, np.ones((h, w), bool), light, metal,
               [0.05, 0.2, 0.35, 0.5, 0.62, 0.74, 0.84, 0.93])

    paint(img, (x >= 44) & (x <= 47), pal.METAL[5])
    paint(img, (x == 0) | (x == w - 1), pal.METAL[0])

    def band(y0, y1, darker):
        m = (y >= y0) & (y <= y1)
        ramp_paint(img, m, light - darker, metal, [0.05, 0.2, 0.35, 0.5, 0.62, 0.74, 0.84, 0.93])
        paint(img, m & (y == y0), pal.METAL[5] if darker < 0.3 else pal.METAL[3])
        paint(img, m & (y == y1), pal.METAL[0])

    # Collars and seams between the plates.
    band(0, 47, 0.45)
    for sy in range(108, 396, 72):
        paint(img, y == sy, pal.METAL[0])
        paint(img, y == sy + 1, pal.METAL[4])
        for rx in range(8, w, 16):
            paint(img, pixels(w, h, [(rx, sy - 3), (rx, sy + 4)]), pal.METAL[0])
            paint(img, pixels(w, h, [(rx - 1, sy - 4), (rx - 1, sy + 3)]), pal.METAL[5])
    band(396, 410, 0.2)
    band(600, 647, 0.35)
    # A grille on the lower body, in a bolted frame.
    for gx0, gx1 in [(28, 100), (116, 188)]:
        frame = (x >= gx0) & (x <= gx1) & (y >= 428) & (y <= 568)
        paint(img, edge(frame), pal.METAL[0])
        paint(img, edge(frame) & ((x == gx0) | (y == 428)), pal.METAL[4])
        for vy in range(436, 560, 10):
            slot = (x >= gx0 + 6) & (x <= gx1 - 6) & (y >= vy) & (y <= vy + 4)
            paint(img, slot, pal.INK)
            paint(img, slot & (y == vy + 4), pal.METAL[1])
        for bx, by in [(gx0 + 2, 430), (gx1 - 2, 430), (gx0 + 2, 566), (gx1 - 2, 566)]:
            paint(img, pixels(w, h, [(bx, by)]), pal.METAL[5])
    # Sockets for the panels: shallow recesses, so the panels' frames sit in them.
    for cy in range(72, 361, 72):
        for cx in (36, 180):
            rec = (np.abs(x - cx + 0.5) <= 17) & (np.abs(y - cy + 0.5) <= 17)
            paint(img, rec, (120, 128, 144))
            paint(img, edge(rec) & ((x < cx - 16) | (y < cy - 16)), pal.METAL[0])
            paint(img, edge(rec) & ((x > cx + 15) | (y > cy + 15)), pal.METAL[4])
    # Hazard stripes above the base.
    stripe = (y >= 586) & (y <= 597)
    paint(img, stripe & (((x + y) // 8) % 2 == 0), pal.YELLOW[1])
    paint(img, stripe & (((x + y) // 8) % 2 == 1), pal.INK)
    paint(img, y == 585, pal.METAL[0])
    paint(img, y == 598, pal.METAL[0])
    wires(img)
    return img


def wires(img):
    """Coloured cables slung across the top of the body, each with its own sag."""
    h, w = img.shape[:2]
    cables = [
        (pal.RED, 6, 34, 0.0),
        (pal.YELLOW, 14, 26, 18.0),
        ([(16, 110, 40), (40, 180, 70), (130, 240, 140)], 4, 40, -12.0),
        (pal.BLUE[1:], 20, 22, 30.0),
    ]
    for ramp, y_end, sag, phase in cables:
        xs = np.arange(-4, w + 5)
        t = (xs - phase) / w
        ys = y_end + sag * 4 * t * (1 - t) + 3 * np.sin(xs / 19.0 + phase)
        pts = list(zip(xs, ys))
        core = stroke(w, h, pts, 5)
        outline(img, core, pal.INK)
        paint(img, core, ramp[1])
        paint(img, stroke(w, h, [(px, py - 1) for px, py in pts], 1) & core, ramp[2])
        paint(img, stroke(w, h, [(px, py + 2) for px, py in pts], 1) & core, ramp[0])
    # Clamps holding the cables to the collar.
    for cx in (30, 108, 186):
        clamp = rect(w, h, cx - 3, 2, cx + 3, 45)
        paint(img, clamp, pal.METAL[3])
        paint(img, edge(clamp), pal.METAL[0])


def boss_panel(diamond_color):
    w = h = 36
    img = canvas(w, h)
    bevel_frame(img, 0, 0, 35, 35, 4, pal.METAL)
    x, y = coords(w, h)
    d = np.abs(x - 17.5) + np.abs(y - 17.5)
    paint(img, (d >= 10.5) & (d <= 13.0), diamond_color)
    for bx, by in [(2, 2), (33, 2), (2, 33), (33, 33)]:
        paint(img, pixels(w, h, [(bx, by)]), pal.METAL[5])
    return img


def bullet():
    w = h = 9
    img = canvas(w, h)
    ballm = ellipse(w, h, 4, 4, 4.3, 4.3)
    paint(img, ballm, pal.BULLET)
    paint(img, edge(ballm) & ~ellipse(w, h, 3, 3, 4.3, 4.3), (40, 40, 44))
    paint(img, pixels(w, h, [(2, 2), (3, 2), (2, 3)]), (120, 120, 124))
    paint(img, pixels(w, h, [(2, 2)]), (176, 176, 180))
    return img


def rocket():
    w, h = 15, 11
    key = {"k": (36, 36, 40), "d": (54, 54, 58), "g": pal.BULLET, "l": (110, 110, 116),
           "w": (170, 170, 176), "r": pal.RED[1], "o": (255, 140, 30), "y": pal.YELLOW[1],
           "Y": pal.YELLOW[2]}
    rows = [
        ".....kk........",
        ".....kdk.......",
        "......kkkkkkk..",
        "..rrokllwwlllk.",
        ".rooyglgggglddk",
        "rryYYglggggddkk",
        ".rooyglggggdkk.",
        "..rrokdddddkk..",
        "......kkkkkk...",
        ".....kdk.......",
        ".....kk........",
    ]
    img = canvas(w, h)
    for yy, row in enumerate(rows):
        for xx, c in enumerate(row):
            if c != ".":
                img[yy, xx] = key[c] + (255,)
    return img
