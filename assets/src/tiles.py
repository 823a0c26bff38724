"""Tile pictures, 36 x 36 and opaque: sky, the four materials with their slopes, the hazard
tops, and the figures shown as tiles."""

import numpy as np

import palette as pal
from pixel import canvas, coords, mirror, over, paint, rect

SIZE = 36


def sky():
    return canvas(SIZE, SIZE, pal.SKY)


def speckle(base, specks, seed, density):
    """base colour with small specks: each speck a short vertical pair of pixels."""
    rng = np.random.default_rng(seed)
    img = canvas(SIZE, SIZE, base)
    for colour, share in specks:
        count = int(SIZE * SIZE * density * share / 2)
        for _ in range(count):
            x, y = rng.integers(0, SIZE, 2)
            img[y, x] = colour + (255,)
            img[(y + 1) % SIZE, x] = colour + (255,)
    return img


def grass():
    img = speckle(pal.GRASS, [(pal.GRASS_DARK, 1.0)], seed=11, density=0.07)
    return img


def dirt():
    """Plain brown; the tree kinds show it too."""
    return canvas(SIZE, SIZE, pal.DIRT)


def wood():
    """Plain tan."""
    return canvas(SIZE, SIZE, pal.WOOD)


def rock():
    """Grey stone: a fine mottle of greys around 125 to 130 with a few cracks."""
    rng = np.random.default_rng(7)
    greys = np.array([125, 126, 127, 128, 128, 128, 129, 130])
    v = rng.choice(greys, size=(SIZE, SIZE))
    img = np.dstack([v, v, v, np.full((SIZE, SIZE), 255)]).astype(np.uint8)
    cracks = [[(4, 6), (5, 6), (6, 7), (7, 7), (8, 8)],
              [(22, 4), (23, 5), (23, 6), (24, 7)],
              [(14, 20), (15, 20), (16, 21), (17, 21), (18, 22), (18, 23)],
              [(28, 27), (29, 28), (30, 28), (31, 29)],
              [(6, 29), (7, 30), (8, 30)]]
    for crack in cracks:
        for cx, cy in crack:
            img[cy, cx] = (100, 100, 100, 255)
            img[cy - 1, cx] = (146, 146, 146, 255)
    return img


def _slope_mask(corner):
    """The filled half of a sloped tile, diagonal included."""
    x, y = coords(SIZE, SIZE)
    last = SIZE - 1
    return {
        "bottom_left": y >= x,
        "bottom_right": x + y >= last,
        "top_left": x + y <= last,
        "top_right": y <= x,
    }[corner]


SLOPES = ["bottom_left", "bottom_right", "top_left", "top_right"]


def slope(material, corner):
    img = sky()
    m = _slope_mask(corner)
    img[m] = material[m]
    return img


def thorn_top():
    """Grass whose top three rows are light green thorn points over sky."""
    img = grass()
    x, y = coords(SIZE, SIZE)
    top = y < 3
    paint(img, top, pal.SKY)
    # Points 1, 3 and 5 pixels wide from the tip down, sky between them.
    paint(img, top & (np.abs(x % 6 - 3) <= y), pal.THORN)
    return img


def spike_top():
    """Rock whose top three rows are white saw-tooth spikes over sky."""
    img = rock()
    x, y = coords(SIZE, SIZE)
    top = y < 3
    paint(img, top, pal.SKY)
    phase = x % 6
    paint(img, top & (phase >= 5 - 2 * y), pal.SPIKE)
    return img


def figure_on_sky(sprite):
    return over(sky(), sprite)


def all_tiles(nibly_sprite, crawler_sprite, nibly_friends):
    """Every tile picture by file name (the tree kinds reuse the dirt files)."""
    tiles = {"air": sky()}
    materials = {"grass": grass(), "dirt": dirt(), "wood": wood(), "rock": rock()}
    for name, img in materials.items():
        tiles[name] = img
        for corner in SLOPES:
            tiles[f"{name}_{corner}"] = slope(img, corner)
    tiles["grass_thorn_top"] = thorn_top()
    tiles["rock_spike_top"] = spike_top()
    for i, friend in enumerate(nibly_friends, start=1):
        tiles[f"nibly_{i}_right"] = figure_on_sky(friend)
        tiles[f"nibly_{i}_left"] = figure_on_sky(mirror(friend))
    tiles["usagi"] = figure_on_sky(nibly_sprite)
    tiles["enemy"] = figure_on_sky(crawler_sprite)
    return tiles
