"""The ending picture: a black cat and a white nibly asleep together on a blanket in warm
afternoon light, painted with soft forms and fur strokes."""

import numpy as np

from pixel import blur
from paint import (Canvas2x, blur3, col, coverage, form_normal, grid, lambert, mix, noise,
                   sd_capsule, sd_ellipse, smin, to_uint8)

SIZE = 864
KEY_LIGHT = (-0.6, -0.75, 0.55)  # the window is at the upper left


def room(x, y):
    """Out-of-focus warm room: a wall glowing from the window, fairy-light bokeh."""
    t = y / SIZE
    wall = mix(col((120, 70, 40)), col((60, 32, 22)), np.clip(t * 1.6, 0, 1))
    glow = np.exp(-(((x - 150) / 380) ** 2 + ((y - 60) / 300) ** 2))
    img = mix(wall, col((255, 206, 140)), glow * 0.85)
    # The window, far out of focus: bright panes between soft dark bars.
    panes = (np.abs(x - 170) < 150) & (np.abs(y - 110) < 150)
    bars = (np.abs(x - 170) < 7) | (np.abs(y - 110) < 7) | ~panes
    window = np.where(panes & ~bars, 1.0, 0.0)
    window = blur(window, 9)
    img = mix(img, col((255, 236, 196)), window * 0.75)
    rng = np.random.default_rng(31)
    for _ in range(22):
        bx, by = rng.uniform(0, SIZE), rng.uniform(10, 300)
        r = rng.uniform(14, 42)
        tint = col((255, 214, 150)) if rng.random() < 0.7 else col((255, 170, 110))
        disc = np.clip((r - np.hypot(x - bx, y - by)) / 3.0, 0, 1)
        img = mix(img, tint, disc * rng.uniform(0.12, 0.3))
    return img


def blanket(x, y):
    """A cream plaid blanket with soft folds, in perspective from y 300 down."""
    top = 300.0
    depth = np.clip((y - top) / (SIZE - top), 0, 1)
    # Perspective: rows crowd towards the back, columns converge slightly.
    v = 260 * np.sqrt(depth) * 3.0 + 16 * noise(SIZE, SIZE, 160, 3)
    u = (x - SIZE / 2) / (0.55 + 0.45 * depth) + 12 * noise(SIZE, SIZE, 140, 4)
    stripe_v = (np.abs(((v + 30) % 120) - 60) < 9).astype(float)
    stripe_u = (np.abs(((u + 35) % 130) - 65) < 9).astype(float)
    thin_v = (np.abs(((v + 90) % 120) - 60) < 2.5).astype(float)
    thin_u = (np.abs(((u + 100) % 130) - 65) < 2.5).astype(float)
    cream = col((238, 220, 188))
    img = np.ones((SIZE, SIZE, 3)) * cream
    img = mix(img, col((196, 72, 56)), 0.75 * np.maximum(stripe_u, stripe_v))
    img = mix(img, col((150, 40, 36)), 0.9 * stripe_u * stripe_v)
    img = mix(img, col((214, 164, 72)), 0.8 * np.maximum(thin_u, thin_v))
    # Woven texture and folds.
    weave = 0.04 * np.sin(x * 1.9) * np.sin(y * 1.7)
    folds = noise(SIZE, SIZE, 90, 5) + 0.5 * noise(SIZE, SIZE, 45, 6)
    gy, gx = np.gradient(folds * 60)
    fold_light = np.clip(0.82 + 0.25 * (-gx * -0.6 + -gy * -0.75) / 2, 0.55, 1.1)
    img = img * (fold_light[:, :, None] + weave[:, :, None])
    # The back edge fades into the room.
    return img, coverage(top - y + 10 * noise(SIZE, SIZE, 120, 8), 18.0)


def shade_fur(sd, radius, dark, mid, light, rim, rim_strength):
    """Colour of a furry rounded form under the window light."""
    n = form_normal(sd, radius)
    k = lambert(n, KEY_LIGHT, wrap=0.4)
    base = mix(dark, mid, np.clip(k * 1.4, 0, 1))
    base = mix(base, light, np.clip((k - 0.6) * 2.2, 0, 1))
    # Rim light where the form turns away from the viewer on the lit side.
    edge = np.clip(1 - n[:, :, 2], 0, 1) ** 2
    facing = np.clip(-(n[:, :, 0] * 0.6 + n[:, :, 1] * 0.8), 0, 1)
    return mix(base, rim, np.clip(edge * facing * rim_strength, 0, 1)), n


def fur(canvas, sd, flow, colours, count, length, width, seed, spill=6.0):
    """Short strokes over a form, following flow (angle in radians per pixel), coloured
    from colours (the shaded form). Strokes near the edge spill over it: a soft outline."""
    rng = np.random.default_rng(seed)
    h, w = sd.shape
    ys, xs = np.nonzero(sd < spill * 0.2)
    pick = rng.integers(0, len(xs), count)
    for i in pick:
        px, py = xs[i] + rng.random(), ys[i] + rng.random()
        a = flow[ys[i], xs[i]] + rng.normal(0, 0.25)
        depth = np.clip(-sd[ys[i], xs[i]] / 25.0, 0, 1)
        ln = length * rng.uniform(0.6, 1.3) * (0.45 + 0.55 * depth)
        c = colours[ys[i], xs[i]] * rng.uniform(0.88, 1.12)
        pts = [(px, py)]
        for step in range(1, 4):
            bend = 0.12 * step
            pts.append((px + np.cos(a + bend) * ln * step / 3, py + np.sin(a + bend) * ln * step / 3))
        canvas.line(pts, c, width * rng.uniform(0.7, 1.2), alpha=rng.uniform(0.55, 0.95))


def outward(sd, along):
    """Fur direction: along the body in the middle, turning outward towards the edge."""
    gy, gx = np.gradient(sd)
    out = np.arctan2(gy, gx)
    t = np.clip((sd + 40) / 40, 0, 1)[..., None]
    v = (1 - t) * np.dstack([np.cos(along), np.sin(along)]) + t * np.dstack([np.cos(out), np.sin(out)])
    return np.arctan2(v[:, :, 1], v[:, :, 0])


def ending_photo():
    x, y = grid(SIZE, SIZE)
    img = room(x, y)
    cloth, cloth_cover = blanket(x, y)
    img = mix(img, cloth, cloth_cover)

    # --- shapes --------------------------------------------------------------------
    cat_body = smin(sd_ellipse(x, y, 400, 500, 230, 112, -4),
                    sd_ellipse(x, y, 228, 512, 118, 104), 50)
    cat_head = smin(sd_ellipse(x, y, 640, 392, 96, 82, 8),
                    sd_ellipse(x, y, 668, 432, 46, 34, 4), 20)
    ear_l = sd_capsule(x, y, [(590, 334), (566, 270)], 34, 5)
    ear_r = sd_capsule(x, y, [(680, 330), (716, 276)], 32, 5)
    cat_head_all = smin(smin(cat_head, ear_l, 12), ear_r, 12)
    leg = smin(sd_capsule(x, y, [(640, 500), (668, 580), (620, 640), (520, 660), (478, 662)], 36, 26),
               sd_ellipse(x, y, 470, 660, 36, 27, 4), 10)
    tail = sd_capsule(x, y, [(180, 590), (200, 644), (300, 672), (420, 668)], 30, 20)

    nib_body = smin(sd_ellipse(x, y, 440, 596, 112, 64, -3),
                    sd_ellipse(x, y, 350, 604, 50, 48), 30)
    nib_tail = sd_ellipse(x, y, 305, 592, 22, 20)
    nib_head = smin(sd_ellipse(x, y, 532, 526, 62, 55, -8),
                    sd_ellipse(x, y, 575, 548, 30, 26), 16)
    nib_paw = sd_ellipse(x, y, 570, 598, 24, 16, -10)
    nib_ear1 = sd_capsule(x, y, [(498, 482), (430, 466), (368, 476)], 21, 15)
    nib_ear2 = sd_capsule(x, y, [(516, 476), (478, 428), (440, 398)], 20, 14)

    # Contact shadow on the blanket under both animals.
    shadow_sd = np.minimum.reduce([cat_body + 10, nib_body + 4, leg, tail, nib_tail])
    shade = np.clip(1 - np.exp(-np.clip(shadow_sd, 0, None) / 26.0), 0, 1)
    img = img * (0.55 + 0.45 * shade)[:, :, None]

    # --- the cat ---------------------------------------------------------------------
    black_dark, black_mid, black_light = col((6, 5, 8)), col((20, 17, 20)), col((70, 60, 62))
    rim = col((255, 176, 96))
    canvas_layers = []

    def cat_part(sd, radius, rim_strength=1.2):
        c, _ = shade_fur(sd, radius, black_dark, black_mid, black_light, rim, rim_strength)
        return c

    body_c = cat_part(cat_body, 90)
    img = mix(img, body_c, coverage(cat_body, 1.5))
    tail_c = cat_part(tail, 26)
    leg_c = cat_part(leg, 30)
    head_c = cat_part(cat_head_all, 60)

    canvas = Canvas2x(img)
    fur(canvas, cat_body, outward(cat_body, np.full_like(x, np.pi * 0.95)), body_c, 18000, 13,
        1.3, 1)
    img = canvas.result()

    # The nibly lies in front of the cat's belly.
    white_dark, white_mid, white_light = col((150, 132, 140)), col((226, 214, 210)), col((255, 252, 244))
    warm_rim = col((255, 236, 200))

    def nib_part(sd, radius):
        c, _ = shade_fur(sd, radius, white_dark, white_mid, white_light, warm_rim, 0.8)
        return c

    for sd, radius, seed, along, count, length in [
            (nib_tail, 18, 9, np.pi, 600, 8), (nib_body, 60, 2, np.pi, 5000, 10),
            (nib_ear2, 16, 3, np.pi, 700, 6), (nib_head, 50, 4, np.pi * 0.9, 4000, 9),
            (nib_paw, 14, 10, 0.0, 300, 6), (nib_ear1, 16, 5, np.pi, 700, 6)]:
        c = nib_part(sd, radius)
        img = mix(img, c, coverage(sd, 1.5))
        canvas = Canvas2x(img)
        fur(canvas, sd, outward(sd, np.full_like(x, along)), c, count, length, 1.3, seed,
            spill=3.0)
        img = canvas.result()
    # Pink inside of the upper ear.
    inner = sd_capsule(x, y, [(482, 478), (430, 468), (385, 476)], 8, 5)
    inner2 = sd_capsule(x, y, [(500, 462), (472, 428), (448, 410)], 7, 4)
    img = mix(img, col((236, 160, 168)), coverage(inner2, 2.0) * 0.6)
    img = mix(img, col((236, 160, 168)), coverage(inner, 2.0) * 0.85)

    # The cat's head, leg and tail in front.
    for sd, c, seed, along, count in [(tail, tail_c, 6, 0.2, 3000), (leg, leg_c, 7, 2.0, 3000),
                                      (cat_head_all, head_c, 8, -0.4, 9000)]:
        img = mix(img, c, coverage(sd, 1.5))
        canvas = Canvas2x(img)
        fur(canvas, sd, outward(sd, np.full_like(x, along)), c, count, 11, 1.3, seed)
        img = canvas.result()

    img = faces(img)
    return finish(img, x, y)


def faces(img):
    """Eyes, noses, whiskers and inner ears, drawn crisp over the fur."""
    canvas = Canvas2x(img)
    # Cat: inner ears, half-closed yellow eyes, nose, whiskers.
    canvas.polygon([(574, 318), (566, 282), (600, 322)], col((70, 38, 44)), 0.9)
    canvas.polygon([(686, 318), (712, 286), (704, 330)], col((70, 38, 44)), 0.9)
    for ex, ey in [(616, 398), (686, 402)]:
        canvas.ellipse((ex - 19, ey - 14, ex + 19, ey + 13), col((14, 10, 8)))
        canvas.ellipse((ex - 17, ey - 12, ex + 17, ey + 11), col((214, 156, 24)))
        canvas.ellipse((ex - 14, ey - 4, ex + 14, ey + 10), col((250, 210, 70)), 0.85)
        canvas.ellipse((ex - 6, ey - 10, ex + 6, ey + 9), col((16, 10, 8)))
        # A soft upper lid: relaxed, not sleepy.
        canvas.line([(ex - 20, ey - 4), (ex - 12, ey - 12), (ex, ey - 15), (ex + 12, ey - 12),
                     (ex + 20, ey - 4)], col((10, 8, 8)), 3.0)
        canvas.ellipse((ex - 9, ey - 7, ex - 3, ey - 1), col((255, 252, 230)), 0.95)
        canvas.ellipse((ex + 4, ey + 3, ex + 7, ey + 6), col((255, 240, 200)), 0.7)
    # Mouth under the nose, a faint lighter line on the black fur.
    canvas.line([(681, 440), (681, 447)], col((62, 52, 56)), 2.0)
    canvas.line([(669, 452), (675, 452), (681, 447), (687, 452), (693, 452)], col((62, 52, 56)), 2.0)
    # Toes of the front paw.
    for tx in (452, 466, 480):
        canvas.line([(tx, 672), (tx + 2, 684)], col((4, 3, 4)), 2.0, 0.8)
    canvas.polygon([(672, 430), (690, 430), (681, 440)], col((120, 70, 80)))
    for dy, spread in [(-6, -10), (0, 0), (6, 12)]:
        canvas.line([(700, 442 + dy), (760, 434 + dy + spread)], col((200, 190, 180)), 1.0, 0.7)
        canvas.line([(660, 442 + dy), (600, 436 + dy + spread)], col((200, 190, 180)), 1.0, 0.6)
    # Nibly: a closed, smiling eye, pink nose, mouth and blush.
    canvas.line([(548, 520), (558, 527), (570, 524)], col((70, 50, 60)), 3.0)
    canvas.ellipse((594, 536, 605, 545), col((226, 130, 150)))
    canvas.line([(597, 550), (592, 556), (585, 556)], col((140, 90, 100)), 2.0)
    canvas.ellipse((548, 538, 574, 551), col((250, 170, 180)), 0.45)
    return canvas.result()


def finish(img, x, y):
    """Foreground blur, sunlight shaft, warm grade, gentle bloom, vignette and grain."""
    near = np.clip((y - 680) / 140, 0, 1) ** 1.5
    img = mix(img, blur3(img, 5), near)
    shaft = np.clip(1 - np.abs((x * 0.55 + y * 0.83) - 560) / 260, 0, 1) ** 2
    img = img * (1 + 0.25 * shaft)[:, :, None] + col((40, 22, 0)) * shaft[:, :, None] * 0.3
    bloom = blur3(np.clip(img - 0.75, 0, 1), 18)
    img = img + bloom * 0.6
    img = img * np.array([1.04, 1.0, 0.9])
    r = np.hypot(x - SIZE / 2, y - SIZE / 2) / (SIZE * 0.72)
    img = img * (1 - 0.45 * np.clip(r, 0, 1) ** 2.2)[:, :, None]
    rng = np.random.default_rng(99)
    img = img + rng.normal(0, 0.012, img.shape[:2])[:, :, None]
    return to_uint8(img)
