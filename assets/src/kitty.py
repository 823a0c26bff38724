"""The kitty: a black cat with yellow eyes, facing right, and its claw pose."""

import numpy as np

import palette as pal
from pixel import Figure, ball, dome_light, paint, pixels, polygon, rect, stroke

FUR_STEPS = [0.1, 0.55, 0.88]
CAT_INK = (6, 4, 12)


def kitty(claw=False):
    w = h = 36
    f = Figure(w, h)
    fur = pal.BLACK_FUR
    far = [fur[0], fur[0], fur[1], fur[2]]
    line = fur[0]

    def part(shape, ramp=fur, line=None):
        mask, light = shape
        f.part(mask, ramp, FUR_STEPS, light=light, line=line)

    def limb(mask, ramp=fur, line=None):
        f.part(mask, ramp, FUR_STEPS, light=dome_light(mask, 1), line=line)

    # Tail, curling up behind.
    limb(stroke(w, h, [(8, 24), (5, 21), (3, 16), (3, 11), (5, 8)], width=3))
    # Far legs.
    limb(rect(w, h, 11, 27, 13, 33), far)
    if claw:
        limb(polygon(w, h, [(22, 24), (25, 22), (30, 29), (28, 33), (26, 33)]), far)
    else:
        limb(rect(w, h, 23, 27, 25, 33), far)
    # Body, hind leg, near front leg.
    if claw:
        part(ball(w, h, 15.5, 24.0, 10.0, 5.6, -8))
    else:
        part(ball(w, h, 15.5, 24.5, 10.0, 5.4))
    part(ball(w, h, 9.5, 27.0, 4.2, 4.6), line=line)
    limb(rect(w, h, 7, 29, 9, 33), line=line)
    if not claw:
        limb(rect(w, h, 20, 27, 22, 33), line=line)
    # Paws.
    for x in ([6, 11] if claw else [6, 11, 20, 23]):
        part(ball(w, h, x + 2.0, 33.6, 2.2, 1.3))
    if claw:
        part(ball(w, h, 27.5, 33.6, 2.2, 1.3))
    # Head and ears.
    hx = 25.0 if not claw else 21.5
    hy = 15.0 if not claw else 13.0
    ears = [
        polygon(w, h, [(hx - 7, hy - 2), (hx - 6, hy - 11), (hx - 1, hy - 6)]),
        polygon(w, h, [(hx + 1, hy - 6), (hx + 6, hy - 11), (hx + 7, hy - 2)]),
    ]
    for ear in ears:
        limb(ear)
    part(ball(w, h, hx, hy, 8.4, 7.0), line=line)
    if claw:
        # Near front leg raised towards the right, paw up.
        arm = stroke(w, h, [(20, 24), (25, 21), (30, 18)], width=4)
        limb(arm, line=line)
        part(ball(w, h, 31.0, 17.5, 2.6, 2.4), line=line)
    img = f.finish(CAT_INK)

    # Inner ears.
    paint(img, pixels(w, h, [(int(hx) - 5, int(hy) - 7), (int(hx) - 4, int(hy) - 6),
                             (int(hx) + 4, int(hy) - 7), (int(hx) + 4, int(hy) - 6)]),
          (70, 40, 70))
    # Eyes: yellow with a dark slit and a glint; a small pink nose.
    ex, ey = int(hx), int(hy)
    for x0 in (ex - 2, ex + 3):
        paint(img, pixels(w, h, [(x0, ey - 1), (x0 + 1, ey - 1), (x0, ey), (x0 + 1, ey),
                                 (x0, ey + 1), (x0 + 1, ey + 1)]), pal.CAT_EYE[1])
        paint(img, pixels(w, h, [(x0, ey - 1), (x0 + 1, ey - 1)]), pal.CAT_EYE[2])
        paint(img, pixels(w, h, [(x0 + 1, ey), (x0 + 1, ey + 1)]), CAT_INK)
    paint(img, pixels(w, h, [(ex + 2, ey + 3), (ex + 3, ey + 3)]), pal.PINK[1])
    if claw:
        # Open mouth and three white claws.
        paint(img, pixels(w, h, [(ex + 2, ey + 5), (ex + 3, ey + 5)]), (150, 40, 70))
        paint(img, pixels(w, h, [(34, 15), (35, 14), (34, 17), (35, 17), (34, 19), (35, 20)]),
              (255, 255, 255))
    else:
        # Whiskers.
        paint(img, pixels(w, h, [(ex + 6, ey + 2), (ex + 7, ey + 2)]), fur[3])
    return img
