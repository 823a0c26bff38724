"""The nibly: a small white bunny-like hero with long ears, facing right."""

import palette as pal
from pixel import Figure, ball, paint, pixels, rotated_ellipse

FUR_STEPS = [-0.3, 0.12, 0.6]


def nibly(fur=pal.WHITE_FUR, ink=pal.INK_SOFT):
    w = h = 36
    f = Figure(w, h)
    line = fur[1]
    far = [fur[0], fur[0], fur[1], fur[2]]

    def part(shape, ramp=fur, line=None):
        mask, light = shape
        f.part(mask, ramp, FUR_STEPS, light=light, line=line)

    # Far ear and far foot sit behind everything, one shade darker.
    part(ball(w, h, 14.0, 7.0, 2.5, 6.8, -24), far)
    part(ball(w, h, 12.5, 32.0, 3.6, 2.0), far)
    # Tail puff, body, near foot.
    part(ball(w, h, 6.5, 24.5, 2.4, 2.3))
    part(ball(w, h, 16.5, 26.0, 9.5, 7.0))
    part(ball(w, h, 22.0, 32.0, 4.4, 2.1), line=line)
    # Head, near ear with its pink inside, front paw.
    part(ball(w, h, 21.0, 17.5, 9.6, 8.2), line=line)
    part(ball(w, h, 18.8, 5.8, 2.9, 7.0, -14), line=line)
    paint(f.img, rotated_ellipse(w, h, 19.2, 5.6, 1.0, 4.8, -14), pal.PINK[1])
    part(ball(w, h, 25.5, 26.8, 2.5, 2.1), line=line)
    img = f.finish(ink)

    # Face: a big eye with a catch-light, a pink nose, a blush and a small mouth.
    paint(img, pixels(w, h, [(25, 15), (26, 15), (25, 16), (26, 16), (25, 17), (26, 17)]),
          pal.EYE_DARK)
    paint(img, pixels(w, h, [(26, 15)]), (255, 255, 255))
    paint(img, pixels(w, h, [(30, 19)]), pal.PINK[0])
    paint(img, pixels(w, h, [(23, 20), (24, 20)]), pal.PINK[2])
    paint(img, pixels(w, h, [(29, 21)]), fur[0])
    return img


def nibly_in(colours):
    """The nibly recoloured with another fur ramp (its friends in the levels)."""
    return nibly(fur=colours, ink=pal.INK)


def icon():
    """The nibly's face, seen from the front, on a sky-blue disc: the program's icon."""
    w = h = 64
    f = Figure(w, h)
    fur = pal.WHITE_FUR
    line = fur[1]
    disc = ball(w, h, 31.5, 34.5, 28.5, 28.5)
    f.part(disc[0], [(0, 84, 190), pal.SKY, (40, 150, 250), (90, 180, 255)], [-0.2, 0.35, 0.8],
           light=disc[1])

    def part(shape, line=None):
        mask, light = shape
        f.part(mask, fur, FUR_STEPS, light=light, line=line)

    # Ears, leaning apart, with pink insides.
    part(ball(w, h, 22.0, 15.0, 5.6, 13.5, -12), line=pal.INK_SOFT)
    part(ball(w, h, 42.0, 15.0, 5.6, 13.5, 12), line=pal.INK_SOFT)
    paint(f.img, rotated_ellipse(w, h, 22.3, 15.5, 2.4, 10.0, -12), pal.PINK[1])
    paint(f.img, rotated_ellipse(w, h, 41.7, 15.5, 2.4, 10.0, 12), pal.PINK[1])
    # Head and cheeks.
    part(ball(w, h, 32.0, 39.0, 20.5, 17.0), line=pal.INK_SOFT)
    img = f.finish(pal.INK_SOFT)
    # Eyes with catch-lights, nose, mouth and blush.
    for ex in (23, 38):
        paint(img, ball(w, h, ex + 1.5, 37.5, 2.6, 3.6)[0], pal.EYE_DARK)
        paint(img, pixels(w, h, [(ex + 1, 35), (ex + 2, 35), (ex + 1, 36)]), (255, 255, 255))
    paint(img, pixels(w, h, [(31, 43), (32, 43), (33, 43), (32, 44)]), pal.PINK[0])
    paint(img, pixels(w, h, [(32, 45), (31, 46), (30, 46), (33, 46), (34, 46)]), pal.INK_SOFT)
    for bx in (19, 20, 21, 43, 44, 45):
        paint(img, pixels(w, h, [(bx, 44), (bx, 45)]), pal.PINK[2])
    return img
