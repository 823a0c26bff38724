"""The carrot: orange, with green leaves."""

import numpy as np

import palette as pal
from pixel import Figure, coords, dome_light, paint, polygon, stroke

ROOT_STEPS = [-0.25, 0.2, 0.65]


def carrot():
    w = h = 36
    f = Figure(w, h)
    x, y = coords(w, h)
    # Leaves fan out from the crown at the upper right.
    crown = (24.5, 11.5)
    for tip, width in [((22, 2), 2), ((28, 1), 3), ((34, 4), 3), ((34, 12), 3), ((31, 16), 2)]:
        leaf = stroke(w, h, [crown, ((crown[0] + tip[0]) / 2, (crown[1] + tip[1]) / 2 - 1), tip],
                      width)
        f.part(leaf, pal.LEAF, [-0.2, 0.3, 0.7], light=dome_light(leaf, 1), line=pal.LEAF[0])
    # The root tapers from the crown to its tip at the lower left.
    ax, ay = 5.0, 32.0
    dx, dy = crown[0] - ax, crown[1] - ay
    length = np.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    along = ((x - ax) * ux + (y - ay) * uy) / length
    across = (x - ax) * -uy + (y - ay) * ux
    half = 7.0 * np.clip(along, 0, 1) ** 0.7
    root = (np.abs(across) <= half) & (along >= 0) & (along <= 1.04)
    shade = -across / 6.0 * 0.9 + 0.15
    f.part(root, pal.ORANGE, ROOT_STEPS, light=shade, line=pal.ORANGE[0])
    # Ridges across the root.
    for a, side in [(0.35, 1), (0.55, -1), (0.72, 1), (0.85, -1)]:
        cxp, cyp = ax + dx * a, ay + dy * a
        px, py = -uy * side, ux * side
        ridge = stroke(w, h, [(cxp + px * 5 * a, cyp + py * 5 * a), (cxp + px * 1.5, cyp + py * 1.5)],
                       1) & root
        paint(f.img, ridge, pal.ORANGE[1])
    img = f.finish(pal.INK)
    return img
