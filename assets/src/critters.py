"""The purple enemies: crawler, jumper and flyer, bare and with metal helmets."""

import numpy as np

import palette as pal
from pixel import (Figure, ball, coords, dome_light, ellipse, ellipse_light, grow, paint,
                   pixels, polygon, rect, stroke)

SKIN_STEPS = [-0.35, 0.05, 0.45, 0.85]
METAL_STEPS = [-0.5, -0.15, 0.2, 0.55, 0.86]


SMALL_EYE = [".gg.",
             "gwgk",
             "ggkk",
             ".gg."]


def small_eye(img, x0, y0):
    """A 4 x 4 green eye looking towards +x, outlined."""
    h, w = img.shape[:2]
    key = {"g": pal.GREEN_EYE[1], "w": pal.GREEN_EYE[3], "k": pal.INK}
    cells = [(x0 + x, y0 + y, key[c]) for y, row in enumerate(SMALL_EYE)
             for x, c in enumerate(row) if c != "."]
    mask = pixels(w, h, [(x, y) for x, y, _ in cells])
    paint(img, grow(mask) & ~mask & (img[:, :, 3] > 0), pal.INK)
    for x, y, c in cells:
        img[y, x] = c + (255,)


def eye(img, cx, cy, r=3.2, look=1.0):
    """A green eye with a dark pupil looking towards +x, and a glint."""
    h, w = img.shape[:2]
    white = ellipse(w, h, cx, cy, r, r)
    paint(img, grow(white) & ~white & (img[:, :, 3] > 0), pal.INK)
    light = ellipse_light(w, h, cx, cy, r, r)
    from pixel import ramp_paint
    ramp_paint(img, white, light, pal.GREEN_EYE[:3], [-0.2, 0.4])
    paint(img, ellipse(w, h, cx + look * r * 0.4, cy + 0.2, r * 0.42, r * 0.55), pal.INK)
    paint(img, pixels(w, h, [(int(round(cx - r * 0.35)), int(round(cy - r * 0.45)))]),
          pal.GREEN_EYE[3])


def helmet(f, cx, top, bottom, half_width, rim_y, point=False):
    """A riveted grey metal helmet from top to bottom, its rim at rim_y."""
    w, h = f.w, f.h
    x, y = coords(w, h)
    if point:
        t = np.clip((y - top) / max(rim_y - top, 1), 0, 1)
        dome = (np.abs(x - cx) <= half_width * t ** 0.7 + 0.5) & (y >= top) & (y <= rim_y)
    else:
        dome = ellipse(w, h, cx, rim_y, half_width, rim_y - top - 0.4) & (y <= rim_y)
    f.part(dome, pal.METAL[:5], METAL_STEPS[:4],
           light=ellipse_light(w, h, cx, rim_y, half_width, (rim_y - top) * 1.4),
           line=pal.INK)
    rim = rect(w, h, cx - half_width, rim_y - 1, cx + half_width, bottom)
    f.part(rim, pal.METAL[:5], METAL_STEPS[:4], light=dome_light(rim, 1) - 0.15, line=pal.INK)
    for rx in np.arange(cx - half_width + 1.5, cx + half_width, 4.0):
        paint(f.img, pixels(w, h, [(int(rx), int(rim_y))]), pal.METAL[5])
    # A bright streak where the light strikes the dome.
    paint(f.img, stroke(w, h, [(cx - half_width * 0.55, rim_y - 2),
                                (cx - half_width * 0.3, top + 2)], 1) & dome, pal.METAL[5])


def crawler(armored=False):
    w = h = 36
    f = Figure(w, h)
    x, y = coords(w, h)
    top = 10.0 if not armored else 13.0
    # A dome with a broad, slightly rippled foot.
    body = ellipse(w, h, 18, 26, 15.5, 25.6 - top) & (y <= 33)
    foot = ellipse(w, h, 18, 30.4, 16.4, 3.8)
    blob = body | foot
    light = ellipse_light(w, h, 15, 24, 17, 16)
    f.part(blob, pal.PURPLE, SKIN_STEPS, light=light)
    if armored:
        helmet(f, 18, 5, 16, 12, 15)
    img = f.finish(pal.INK)
    eye(img, 24.5, 21.5 if armored else 19.5, 3.6)
    # A small mouth with one fang.
    paint(img, pixels(w, h, [(24, 27), (25, 28), (26, 28), (27, 28), (28, 27)]), pal.INK)
    paint(img, pixels(w, h, [(26, 29)]), (255, 255, 255))
    return img


def jumper(armored=False):
    w = h = 36
    f = Figure(w, h)
    x, y = coords(w, h)
    # Tentacles behind the body, swaying.
    # Tentacles hang below the body in S-curves, thinning towards their curled tips.
    for bx, curl in [(7, -1), (13, -1), (21, 1), (27, 1)]:
        root = stroke(w, h, [(bx, 22), (bx, 28), (bx + curl, 30)], 3)
        mid = stroke(w, h, [(bx + curl, 30), (bx + curl, 32)], 2)
        tip = pixels(w, h, [(bx + curl * 2, 33), (bx + curl * 3, 33), (bx + curl * 3, 32)])
        t = root | mid | tip
        f.part(t, pal.TENTACLE[:3], [-0.2, 0.4], light=dome_light(t, 1), line=pal.INK)
    # A pointed body: round below, narrowing to a tip leaning forward.
    tip_y = 3.0
    t = np.clip((y - tip_y) / 20.0, 0, 1)
    lean = (1 - t) * 4.0
    cone = (np.abs(x - 17 - lean) <= 12.0 * np.sin(t * np.pi / 2) ** 0.9) & (y >= tip_y) & (y <= 23)
    base = ellipse(w, h, 17, 23, 12.0, 4.6)
    body = cone | base
    f.part(body, pal.PURPLE, SKIN_STEPS,
           light=0.55 * dome_light(body, 3) + 0.45 * ellipse_light(w, h, 15, 22, 14, 18),
           line=pal.INK)
    if armored:
        helmet(f, 19, 1, 12, 9, 11, point=True)
    img = f.finish(pal.INK)
    eyes = [(20, 10), (24, 16), (16, 16)]
    if armored:
        eyes = [(21, 13), (25, 18), (16, 18)]
    for ex, ey in eyes:
        small_eye(img, ex, ey)
    return img


def flyer(armored=False):
    w, h = 56, 36
    f = Figure(w, h)
    cx, cy = 28.0, 19.0

    def wing(sign):
        # Points from the shoulder out to the tip and back along a scalloped edge.
        def p(dx, dy):
            return (cx + sign * dx, cy + dy)
        shoulder, wrist = p(7, -5), p(16, -14)
        tips = [p(27, -10), p(26, 1), p(19, 6)]
        outline = [shoulder, wrist, p(19, -15), tips[0], p(22, -4), tips[1], p(20, -1),
                   tips[2], p(14, 1), p(9, 6)]
        mask = polygon(w, h, outline)
        f.part(mask, pal.WING, [-0.3, 0.15, 0.5], light=dome_light(mask, 2) - 0.25,
               line=pal.INK)
        for tip in tips:
            paint(f.img, stroke(w, h, [wrist, tip], 1) & mask, pal.WING[0])
        arm = stroke(w, h, [shoulder, wrist, p(19, -15)], 2) & mask
        paint(f.img, arm, pal.WING[3])

    wing(-1)
    wing(1)
    body = ellipse(w, h, cx, cy, 11.5, 11.0)
    f.part(body, pal.PURPLE, SKIN_STEPS, light=ellipse_light(w, h, cx, cy, 11.5, 11.0),
           line=pal.INK)
    # Little feet under the ball.
    for fx in (24, 30):
        paint(f.img, rect(w, h, fx, 30, fx + 1, 31), pal.PURPLE[1])
    if armored:
        helmet(f, cx, 6, 15, 10, 14)
    img = f.finish(pal.INK)
    eye(img, cx + 5.0, cy + (2.5 if armored else 0.0), 4.0)
    paint(img, pixels(w, h, [(int(cx) + 2, int(cy) + 7), (int(cx) + 3, int(cy) + 8),
                             (int(cx) + 4, int(cy) + 8), (int(cx) + 5, int(cy) + 8),
                             (int(cx) + 6, int(cy) + 7)]), pal.INK)
    paint(img, pixels(w, h, [(int(cx) + 3, int(cy) + 9), (int(cx) + 5, int(cy) + 9)]),
          (255, 255, 255))
    return img
