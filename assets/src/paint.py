"""Helpers for painted (not pixel-art) pictures: float RGB images in 0..1, signed distance
fields for soft shapes, lighting of rounded forms and brush strokes."""

import numpy as np
from PIL import Image, ImageDraw

from pixel import blur


def grid(w, h):
    y, x = np.mgrid[0:h, 0:w]
    return x.astype(float) + 0.5, y.astype(float) + 0.5


def sd_ellipse(x, y, cx, cy, rx, ry, degrees=0.0):
    """Approximate signed distance to an ellipse (negative inside)."""
    t = np.radians(degrees)
    u = (x - cx) * np.cos(t) + (y - cy) * np.sin(t)
    v = -(x - cx) * np.sin(t) + (y - cy) * np.cos(t)
    k = np.sqrt((u / rx) ** 2 + (v / ry) ** 2)
    return (k - 1) * min(rx, ry) * np.minimum(1.0, 1.0 / np.maximum(k, 1e-6) + 0.5)


def sd_capsule(x, y, points, r0, r1):
    """Signed distance to a tube along a polyline whose radius runs from r0 to r1."""
    pts = np.asarray(points, float)
    lengths = np.hypot(*(pts[1:] - pts[:-1]).T)
    total = lengths.sum()
    best = np.full(x.shape, np.inf)
    start = 0.0
    for (ax, ay), (bx, by), seg in zip(pts[:-1], pts[1:], lengths):
        dx, dy = bx - ax, by - ay
        t = np.clip(((x - ax) * dx + (y - ay) * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
        d = np.hypot(x - ax - t * dx, y - ay - t * dy)
        s = (start + t * seg) / total
        best = np.minimum(best, d - (r0 + (r1 - r0) * s))
        start += seg
    return best


def smin(a, b, k):
    """Smooth union of two distance fields."""
    h = np.clip(0.5 + 0.5 * (b - a) / k, 0, 1)
    return b * (1 - h) + a * h - k * h * (1 - h)


def coverage(sd, soft=0.8):
    """Anti-aliased inside-ness of a distance field."""
    return np.clip(0.5 - sd / soft, 0, 1)


def form_normal(sd, radius):
    """Normals of a rounded form: height rises as a quarter circle over radius pixels."""
    d = np.clip(-sd, 0, radius) / radius
    hgt = np.sqrt(1 - (1 - d) ** 2) * radius
    gy, gx = np.gradient(hgt)
    n = np.dstack([-gx, -gy, np.ones_like(hgt)])
    return n / np.linalg.norm(n, axis=2, keepdims=True)


def lambert(n, light, wrap=0.3):
    light = np.asarray(light, float)
    light = light / np.linalg.norm(light)
    return np.clip((n @ light + wrap) / (1 + wrap), 0, 1)


def mix(a, b, t):
    t = np.asarray(t)
    if t.ndim == 2:
        t = t[:, :, None]
    return a * (1 - t) + b * t


def solid(w, h, color):
    return np.ones((h, w, 3)) * np.asarray(color, float) / 255.0


def col(c):
    return np.asarray(c, float) / 255.0


def blur3(img, radius):
    return np.dstack([blur(img[:, :, i], radius) for i in range(img.shape[2])])


def noise(w, h, scale, seed):
    """Smooth value noise in about -1..1 with features of roughly scale pixels."""
    rng = np.random.default_rng(seed)
    gw, gh = int(w / scale) + 3, int(h / scale) + 3
    g = rng.uniform(-1, 1, (gh, gw))
    im = Image.fromarray(((g + 1) * 127.5).astype(np.uint8), "L")
    im = im.resize((int(gw * scale), int(gh * scale)), Image.BICUBIC)
    return np.asarray(im, float)[:h, :w] / 127.5 - 1


class Canvas2x:
    """Brush strokes blended onto a picture drawn at twice its size, then reduced, so
    every stroke is smooth-edged."""

    def __init__(self, img, factor=2):
        h, w = img.shape[:2]
        self.w, self.h, self.factor = w, h, factor
        base = Image.fromarray(to_uint8(img), "RGB")
        self.im = base.resize((w * factor, h * factor), Image.BICUBIC)
        self.draw = ImageDraw.Draw(self.im, "RGBA")

    @staticmethod
    def _rgba(color, alpha):
        return tuple(int(np.clip(v, 0, 1) * 255 + 0.5) for v in color) + (int(alpha * 255),)

    def line(self, points, color, width, alpha=1.0):
        f = self.factor
        self.draw.line([(px * f, py * f) for px, py in points], fill=self._rgba(color, alpha),
                       width=max(1, int(round(width * f))), joint="curve")

    def ellipse(self, box, color, alpha=1.0):
        self.draw.ellipse([v * self.factor for v in box], fill=self._rgba(color, alpha))

    def polygon(self, points, color, alpha=1.0):
        f = self.factor
        self.draw.polygon([(px * f, py * f) for px, py in points], fill=self._rgba(color, alpha))

    def result(self):
        small = self.im.resize((self.w, self.h), Image.BOX)
        return np.asarray(small, float) / 255.0


def to_uint8(img):
    return (np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8)
