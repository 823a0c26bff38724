"""Small pixel-art toolkit: masks, shading, outlines and PNG output on numpy arrays.

Pictures are numpy arrays of shape (height, width, 4), dtype uint8 (RGBA). Masks are
boolean arrays of shape (height, width). Pixel (x, y) has its centre at (x, y).
"""

import numpy as np
from PIL import Image, ImageDraw

# Light comes from the upper left and a little from the front, in every picture.
LIGHT = np.array([-0.55, -0.7, 0.6])
LIGHT = LIGHT / np.linalg.norm(LIGHT)


def canvas(w, h, color=(0, 0, 0, 0)):
    img = np.zeros((h, w, 4), np.uint8)
    img[:, :] = rgba(color)
    return img


def rgba(color):
    return tuple(color) if len(color) == 4 else tuple(color) + (255,)


def coords(w, h):
    y, x = np.mgrid[0:h, 0:w]
    return x.astype(float), y.astype(float)


# --- masks -------------------------------------------------------------------------


def ellipse(w, h, cx, cy, rx, ry):
    x, y = coords(w, h)
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(w, h, x0, y0, x1, y1):
    """Pixels x0..x1, y0..y1 inclusive."""
    x, y = coords(w, h)
    return (x >= x0) & (x <= x1) & (y >= y0) & (y <= y1)


def polygon(w, h, points):
    im = Image.new("1", (w, h), 0)
    ImageDraw.Draw(im).polygon([tuple(p) for p in points], fill=1, outline=1)
    return np.array(im, bool)


def stroke(w, h, points, width=1):
    im = Image.new("1", (w, h), 0)
    ImageDraw.Draw(im).line([tuple(p) for p in points], fill=1, width=width)
    return np.array(im, bool)


def pixels(w, h, points):
    m = np.zeros((h, w), bool)
    for x, y in points:
        if 0 <= x < w and 0 <= y < h:
            m[y, x] = True
    return m


def shift(mask, dx, dy):
    out = np.zeros_like(mask)
    h, w = mask.shape
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    out[yd, xd] = mask[ys, xs]
    return out


def grow(mask, diagonal=False):
    out = mask | shift(mask, 1, 0) | shift(mask, -1, 0) | shift(mask, 0, 1) | shift(mask, 0, -1)
    if diagonal:
        for dx in (-1, 1):
            for dy in (-1, 1):
                out |= shift(mask, dx, dy)
    return out


def shrink(mask):
    return ~grow(~mask)


def edge(mask):
    """The pixels of mask that touch a pixel outside it."""
    return mask & ~shrink(mask)


# --- shading ------------------------------------------------------------------------


def blur(field, radius):
    """Separable box blur applied three times (close to a gaussian)."""
    out = field.astype(float)
    k = 2 * radius + 1
    for _ in range(3):
        for axis in (0, 1):
            pad = [(0, 0), (0, 0)]
            pad[axis] = (radius, radius)
            p = np.pad(out, pad, mode="edge")
            c = np.cumsum(p, axis=axis)
            c = np.insert(c, 0, 0, axis=axis)
            n = out.shape[axis]
            out = (np.take(c, range(k, k + n), axis=axis) - np.take(c, range(0, n), axis=axis)) / k
    return out


def dome_light(mask, radius=3, depth=1.0):
    """Light level (about -1 to 1) of a soft rounded form with the outline of mask."""
    hgt = blur(mask.astype(float), radius) * depth * radius
    gy, gx = np.gradient(hgt)
    n = np.dstack([-gx, -gy, np.ones_like(hgt)])
    n /= np.linalg.norm(n, axis=2, keepdims=True)
    return n @ LIGHT


def ellipse_light(w, h, cx, cy, rx, ry):
    """Light level of an ellipsoid seen from the front."""
    x, y = coords(w, h)
    nx, ny = (x - cx) / rx, (y - cy) / ry
    nz = np.sqrt(np.clip(1 - nx * nx - ny * ny, 0.0, 1.0))
    n = np.dstack([nx, ny, nz])
    n /= np.maximum(np.linalg.norm(n, axis=2, keepdims=True), 1e-9)
    return n @ LIGHT


def ramp_paint(img, mask, light, ramp, thresholds):
    """Paints mask with ramp[i], where i counts the thresholds the light level exceeds.
    ramp runs from dark to light and has len(thresholds) + 1 entries."""
    idx = np.zeros(mask.shape, int)
    for t in thresholds:
        idx += light > t
    for i, c in enumerate(ramp):
        img[mask & (idx == i)] = rgba(c)


def paint(img, mask, color):
    img[mask] = rgba(color)


def outline(img, mask, color, diagonal=False):
    """Paints the ring of pixels just outside mask (inside the picture)."""
    ring = grow(mask, diagonal) & ~mask
    img[ring] = rgba(color)
    return ring


def opaque(img):
    return img[:, :, 3] > 0


def mirror(img):
    return img[:, ::-1].copy()


def over(bottom, top):
    """top drawn over bottom; both RGBA, alpha 0 or 255 in pixel art, any in general."""
    a = top[:, :, 3:4].astype(float) / 255.0
    b = bottom[:, :, 3:4].astype(float) / 255.0
    out_a = a + b * (1 - a)
    rgb = (top[:, :, :3] * a + bottom[:, :, :3] * b * (1 - a)) / np.maximum(out_a, 1e-9)
    return np.dstack([np.round(rgb), np.round(out_a * 255)]).astype(np.uint8)


def recolor(img, mapping):
    """Replaces exact colours: mapping {(r, g, b): (r, g, b)}."""
    out = img.copy()
    for src, dst in mapping.items():
        m = np.all(img[:, :, :3] == src, axis=2) & (img[:, :, 3] > 0)
        out[m, :3] = dst
    return out


# --- text pixel maps ----------------------------------------------------------------


def from_map(rows, key, w=None, h=None, x0=0, y0=0):
    """A picture from rows of characters; key maps a character to a colour, '.' is empty."""
    w = w or max(len(r) for r in rows)
    h = h or len(rows)
    img = canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in key:
                img[y0 + y, x0 + x] = rgba(key[ch])
    return img


# --- output -------------------------------------------------------------------------


def save_rgba(img, path):
    Image.fromarray(img, "RGBA").save(path, optimize=True)


def save_rgb(img, path):
    """Saves an opaque picture without alpha channel; refuses a picture with holes."""
    if img.shape[2] == 4:
        if (img[:, :, 3] != 255).any():
            raise ValueError(f"{path}: opaque picture has transparent pixels")
        img = img[:, :, :3]
    Image.fromarray(np.ascontiguousarray(img), "RGB").save(path, optimize=True)


def rotated_ellipse(w, h, cx, cy, rx, ry, degrees):
    """An ellipse whose ry axis is turned by degrees (clockwise on screen) from vertical."""
    x, y = coords(w, h)
    t = np.radians(degrees)
    u = (x - cx) * np.cos(t) + (y - cy) * np.sin(t)
    v = -(x - cx) * np.sin(t) + (y - cy) * np.cos(t)
    return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0


class Figure:
    """A sprite built from shaded parts, painted back to front, then outlined."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = canvas(w, h)

    def part(self, mask, ramp, thresholds, light=None, line=None):
        """Paints one shaded part; line, if given, draws its contour over earlier parts."""
        if light is None:
            light = dome_light(mask)
        if line is not None:
            paint(self.img, grow(mask) & ~mask & opaque(self.img), line)
        ramp_paint(self.img, mask, light, ramp, thresholds)

    def flat(self, mask, color):
        paint(self.img, mask, color)

    def finish(self, ink):
        outline(self.img, opaque(self.img), ink)
        return self.img


def ball(w, h, cx, cy, rx, ry, degrees=0.0):
    """Mask and light level of a rounded (ellipsoid) part."""
    if degrees:
        mask = rotated_ellipse(w, h, cx, cy, rx, ry, degrees)
    else:
        mask = ellipse(w, h, cx, cy, rx, ry)
    return mask, ellipse_light(w, h, cx, cy, rx, ry) if not degrees else dome_light(mask, 2)
