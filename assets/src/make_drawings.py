#!/usr/bin/env python3
"""Writes the SVG sources of the tuner's pictures:

  fish.svg, fish_dark.svg           two fish skeletons circling head to tail,
                                    ink on paper (light) and light ink on black (dark)
  quenix_logo.svg, _dark.svg        the maker's word mark in wide capitals
  app_icon.svg                      the fish drawing with the title "M I R L"

Everything is computed here so that the drawings stay reproducible: the ink
strokes are filled outlines whose width swells and thins along the line, and the
letters are geometric shapes, not text set in an installed font.

usage: make_drawings.py OUTPUT_DIRECTORY
"""
import math
import os
import random
import sys

FISH_W, FISH_H = 1238, 1178


def fmt(v):
    text = "%.1f" % v
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


# --- curves and ink strokes ---------------------------------------------------

def bezier(points, n):
    """n + 1 samples of a Bezier curve of any degree."""
    out = []
    for i in range(n + 1):
        t = i / n
        pts = list(points)
        while len(pts) > 1:
            pts = [((1 - t) * a[0] + t * b[0], (1 - t) * a[1] + t * b[1]) for a, b in zip(pts, pts[1:])]
        out.append(pts[0])
    return out


class Noise:
    """Smooth one-dimensional value noise, seeded so every run draws the same."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.values = [rng.uniform(-1, 1) for _ in range(64)]

    def __call__(self, t):
        t = t * 6
        i = int(math.floor(t))
        f = t - i
        f = f * f * (3 - 2 * f)
        a = self.values[i % 64]
        b = self.values[(i + 1) % 64]
        return a + (b - a) * f


class Ink:
    """Collects strokes as filled outlines."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.paths = []

    def stroke(self, pts, width, taper=(0.25, 0.25), start=0.35, end=0.2, rough=0.12):
        """A brush line along pts: swells to width in the middle, thins to
        start/end fractions of it at the ends, with a slight irregular edge."""
        if len(pts) < 2:
            return
        lengths = [0.0]
        for a, b in zip(pts, pts[1:]):
            lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        total = lengths[-1] or 1.0
        left, right = [], []
        noiseL = Noise(self.rng.random())
        noiseR = Noise(self.rng.random())
        pressure = self.rng.uniform(0.9, 1.1)
        for i, p in enumerate(pts):
            t = lengths[i] / total
            a = pts[max(i - 1, 0)]
            b = pts[min(i + 1, len(pts) - 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            d = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / d, dx / d
            w = 1.0
            if t < taper[0]:
                u = t / taper[0]
                w = start + (1 - start) * math.sin(u * math.pi / 2)
            elif t > 1 - taper[1]:
                u = (1 - t) / taper[1]
                w = end + (1 - end) * math.sin(u * math.pi / 2)
            half = width * w * pressure / 2
            hl = half * (1 + rough * noiseL(t * total / 60))
            hr = half * (1 + rough * noiseR(t * total / 60))
            left.append((p[0] + nx * hl, p[1] + ny * hl))
            right.append((p[0] - nx * hr, p[1] - ny * hr))
        # Round the ends with a short cap so the line does not end in a cut.
        outline = left + self.cap(pts[-1], pts[-2], right[-1], left[-1])[::-1] + right[::-1] \
            + self.cap(pts[0], pts[1], left[0], right[0])[::-1]
        self.paths.append(outline)

    @staticmethod
    def cap(p, q, a, b):
        """Points of a half circle around p from b to a, bulging away from q."""
        r = math.hypot(a[0] - b[0], a[1] - b[1]) / 2
        if r < 0.3:
            return []
        cx, cy = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        a0 = math.atan2(b[1] - cy, b[0] - cx)
        ux, uy = p[0] - q[0], p[1] - q[1]
        # Choose the direction that passes the outward side.
        out = []
        for sgn in (1, -1):
            pts = [(cx + r * math.cos(a0 + sgn * math.pi * k / 6), cy + r * math.sin(a0 + sgn * math.pi * k / 6))
                   for k in range(1, 6)]
            mid = pts[2]
            if (mid[0] - cx) * ux + (mid[1] - cy) * uy >= 0:
                out = pts
                break
        return out

    def blob(self, centre, rx, ry, rot):
        pts = []
        for k in range(24):
            a = 2 * math.pi * k / 24
            x, y = rx * math.cos(a), ry * math.sin(a)
            pts.append((centre[0] + x * math.cos(rot) - y * math.sin(rot),
                        centre[1] + x * math.sin(rot) + y * math.cos(rot)))
        self.paths.append(pts)

    def ring(self, outer, inner):
        """A closed band between two outlines; the inner one is traced backwards
        so that it stays empty under the non-zero fill rule."""
        self.paths.append([outer, inner[::-1]])

    def svg_paths(self):
        out = []
        for shape in self.paths:
            loops = shape if isinstance(shape[0], list) else [shape]
            out.append("".join("M" + "L".join(fmt(x) + " " + fmt(y) for x, y in pts) + "Z" for pts in loops))
        return out


# --- the fish skeleton -----------------------------------------------------------

class Bend:
    """Maps a straight fish (x from snout to tail, y up towards the back) onto
    an arc around the centre of the picture."""

    def __init__(self, centre, radius, start, sweep, length, shrink):
        self.centre = centre
        self.radius = radius
        self.start = start
        self.sweep = sweep
        self.length = length
        self.shrink = shrink

    def __call__(self, p):
        x, y = p
        s = x / self.length
        a = self.start + self.sweep * s
        r = self.radius * (1 - self.shrink * s) + y
        return (self.centre[0] + r * math.cos(a), self.centre[1] + r * math.sin(a))


def fish(ink, bend, L, scale):
    """One fish skeleton in its own straight coordinates, mapped through bend."""

    def line(pts, width, **kw):
        # Subdivide first: a straight piece of the fish is an arc once bent.
        fine = [pts[0]]
        for a, b in zip(pts, pts[1:]):
            n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 8))
            fine += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]
        ink.stroke([bend(p) for p in fine], width * scale, **kw)

    def curve(ctrl, width, n=40, **kw):
        line(bezier(ctrl, n), width, **kw)

    head = 0.25 * L
    tailStart = 0.84 * L

    def top(x):      # height of the back above the spine
        if x < head:
            return 40 + 70 * math.sin(min(x / head, 1) * math.pi / 2)
        u = (x - head) / (tailStart - head)
        return 110 + 22 * math.sin(min(u * 1.6, 1) * math.pi) * (1 - u) - 88 * u ** 1.6

    def bottom(x):
        if x < head:
            return 36 + 64 * math.sin(min(x / head, 1) * math.pi / 2)
        u = (x - head) / (tailStart - head)
        return 100 + 30 * math.sin(min(u * 1.4, 1) * math.pi) * (1 - u) - 82 * u ** 1.4

    # Skull: brow and chin closing at the snout, the open mouth, the gill
    # cover as the back edge of the head, the eye socket and two cheek bones.
    nape = (head + 8, top(head) + 4)
    throat = (head - 16, -bottom(head) + 6)
    curve([(2, 12), (16, 64), (96, 116), nape], 14, taper=(0.2, 0.15), start=0.3, end=0.5)
    curve([(8, -16), (30, -72), (120, -106), throat], 13, taper=(0.2, 0.15), start=0.3, end=0.5)
    curve([(2, 12), (18, 2), (44, -4)], 9, n=12, taper=(0.3, 0.4), start=0.6, end=0.3)      # upper lip
    curve([(8, -16), (24, -10), (44, -6)], 8, n=12, taper=(0.3, 0.4), start=0.6, end=0.3)   # lower lip
    curve([nape, (head + 46, 70), (head + 40, -50), throat], 15, taper=(0.15, 0.2), start=0.5, end=0.4)
    curve([(head - 44, 92), (head - 8, 40), (head - 10, -40), (head - 52, -86)], 8,
          taper=(0.3, 0.3), start=0.2, end=0.2)                                         # preopercle
    curve([(48, -12), (90, -34), (130, -52), (head - 64, -70)], 7, taper=(0.2, 0.5), start=0.5, end=0.1)
    ex, ey, er = 0.40 * head, 38, 25
    wobble = Noise(ink.rng.random())
    outer = [bend((ex + (er + 5 + 1.5 * wobble(k / 64)) * math.cos(a), ey + (er + 5 + 1.5 * wobble(k / 64)) * math.sin(a)))
             for k, a in ((k, 2 * math.pi * k / 64) for k in range(64))]
    inner = [bend((ex + (er - 3.5 + 1.5 * wobble(k / 64 + 3)) * math.cos(a), ey + (er - 3.5 + 1.5 * wobble(k / 64 + 3)) * math.sin(a)))
             for k, a in ((k, 2 * math.pi * k / 64) for k in range(64))]
    ink.ring(outer, inner)
    ink.blob(bend((ex + 4, ey - 3)), 8 * scale, 8 * scale, 0)

    # Spine: a row of vertebrae from the skull to the tail.
    count = 17
    x0, x1 = head + 28, tailStart + 6
    step = (x1 - x0) / count
    for i in range(count):
        xa = x0 + i * step
        u = i / count
        h = 13 - 6 * u
        line([(xa + 3, 0), (xa + step * 0.5, 0.5), (xa + step - 3, 0)], h * 1.7,
             taper=(0.3, 0.3), start=0.55, end=0.55, rough=0.05)
    line([(head + 36, 0), (x1 + 10, 0)], 4, taper=(0.05, 0.05), start=1, end=1, rough=0.05)

    # Ribs below, spines above, each bowed back towards the tail.
    for i in range(count):
        xa = x0 + (i + 0.5) * step
        u = i / count
        t = top(xa)
        b = bottom(xa)
        curve([(xa, 4), (xa + 6, t * 0.55), (xa + 0.22 * t + 10, t - 4)], 8 - 3 * u, n=16,
              taper=(0.1, 0.6), start=0.8, end=0.15)
        curve([(xa, -4), (xa - 6, -b * 0.6), (xa + 0.35 * b + 8, -b + 4)], 9 - 4 * u, n=16,
              taper=(0.1, 0.6), start=0.8, end=0.15)

    # Tail: a forked fin, its two lobes outlined, with rays fanning inside.
    tx = tailStart + 10
    notch = (tx + 0.42 * (L - tx), 0)
    for sgn in (1, -1):
        tip = (L, sgn * 132)
        curve([(tx - 8, sgn * 18), (tx + 40, sgn * 40), (L - 60, sgn * 96), tip], 10,
              taper=(0.2, 0.5), start=0.8, end=0.15)
        curve([tip, (L - 40, sgn * 70), (notch[0] + 30, sgn * 18), notch], 8,
              taper=(0.3, 0.3), start=0.2, end=0.5)
        for k in range(1, 4):
            v = k / 4
            edge = bezier([tip, (L - 40, sgn * 70), (notch[0] + 30, sgn * 18), notch], 4)
            end = bezier([tip, (L - 40, sgn * 70), (notch[0] + 30, sgn * 18), notch], 40)[int(40 * (1 - v) * 0.9)]
            curve([(tx, sgn * 6), ((tx + end[0]) / 2, sgn * (6 + end[1] * sgn * 0.4)), (end[0] - 8, end[1] - sgn * 4)],
                  5, n=16, taper=(0.2, 0.6), start=0.7, end=0.15)


def fish_picture(ink_colour, ground):
    ink = Ink(2021)
    cx, cy = FISH_W / 2, FISH_H / 2
    L = 960.0
    for k in range(2):
        start = math.radians(200 + 180 * k)
        bend = Bend((cx, cy), 372, start, math.radians(168), L, 0.16)
        fish(ink, bend, L, 1.0)
    body = "\n".join('<path d="%s"/>' % p for p in ink.svg_paths())
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<rect width="%d" height="%d" fill="%s"/>\n<g fill="%s">\n%s\n</g>\n</svg>\n'
            % (FISH_W, FISH_H, FISH_W, FISH_H, FISH_W, FISH_H, ground, ink_colour, body)), body


# --- geometric capitals ----------------------------------------------------------

def letters(text, x, y, height, stroke, gap):
    """Centre lines of wide monoline capitals, as SVG path data, and their
    width. Diagonals and stems run past the cap band; the clip in lettering()
    cuts them flush with the cap line and the baseline."""
    h = height
    s = stroke
    half = s / 2
    r = h * 0.36            # corner radius of the round letters

    def rounded_box(x0, y0, x1, y1, open_top=False):
        x0 += half; x1 -= half; y0 += half; y1 -= half
        rr = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
        d = ""
        if open_top:
            d += "M%s %sL%s %s" % (fmt(x0), fmt(y0 - half - 2), fmt(x0), fmt(y1 - rr))
        else:
            d += "M%s %sL%s %s" % (fmt(x0), fmt(y0 + rr), fmt(x0), fmt(y1 - rr))
        d += "A%s %s 0 0 0 %s %s" % (fmt(rr), fmt(rr), fmt(x0 + rr), fmt(y1))
        d += "L%s %s" % (fmt(x1 - rr), fmt(y1))
        d += "A%s %s 0 0 0 %s %s" % (fmt(rr), fmt(rr), fmt(x1), fmt(y1 - rr))
        if open_top:
            d += "L%s %s" % (fmt(x1), fmt(y0 - half - 2))
        else:
            d += "L%s %s" % (fmt(x1), fmt(y0 + rr))
            d += "A%s %s 0 0 0 %s %s" % (fmt(rr), fmt(rr), fmt(x1 - rr), fmt(y0))
            d += "L%s %s" % (fmt(x0 + rr), fmt(y0))
            d += "A%s %s 0 0 0 %s %sZ" % (fmt(rr), fmt(rr), fmt(x0), fmt(y0 + rr))
        return d

    def seg(*pts):
        return "M" + "L".join(fmt(px) + " " + fmt(py) for px, py in pts)

    widths = {"Q": 1.5, "U": 1.36, "E": 1.14, "N": 1.36, "I": 0, "X": 1.36,
              "M": 1.5, "R": 1.22, "L": 1.06, " ": 0.22}
    parts = []
    cx = x
    y0, y1 = y, y + h
    over = s           # how far clipped strokes run past the band
    for ch in text:
        w = widths[ch] * h + (s if ch == "I" else 0)
        x0, x1 = cx, cx + w
        if ch == "Q":
            parts.append(rounded_box(x0, y0, x1, y1))
            parts.append(seg((x0 + w * 0.58, y0 + h * 0.62), (x1 + s * 0.3, y1 + over)))
        elif ch == "U":
            parts.append(rounded_box(x0, y0, x1, y1, open_top=True))
        elif ch == "E":
            parts.append(seg((x1, y0 + half), (x0 + half, y0 + half), (x0 + half, y1 - half), (x1, y1 - half)))
            parts.append(seg((x0 + half, (y0 + y1) / 2), (x1 - w * 0.12, (y0 + y1) / 2)))
        elif ch == "N":
            parts.append(seg((x0 + half, y1 + over), (x0 + half, y0 - over)))
            parts.append(seg((x1 - half, y1 + over), (x1 - half, y0 - over)))
            parts.append(seg((x0 + half * 0.6, y0 - over * 0.2), (x1 - half * 0.6, y1 + over * 0.2)))
        elif ch == "I":
            parts.append(seg((x0 + half, y0 - over), (x0 + half, y1 + over)))
        elif ch == "X":
            parts.append(seg((x0 + half * 0.6, y0 - over * 0.1), (x1 - half * 0.6, y1 + over * 0.1)))
            parts.append(seg((x0 + half * 0.6, y1 + over * 0.1), (x1 - half * 0.6, y0 - over * 0.1)))
        elif ch == "M":
            parts.append(seg((x0 + half, y1 + over), (x0 + half, y0 - over)))
            parts.append(seg((x1 - half, y1 + over), (x1 - half, y0 - over)))
            parts.append(seg((x0 + half * 0.6, y0 - over * 0.2), ((x0 + x1) / 2, y0 + h * 0.78), (x1 - half * 0.6, y0 - over * 0.2)))
        elif ch == "L":
            parts.append(seg((x0 + half, y0 - over), (x0 + half, y1 - half), (x1, y1 - half)))
        elif ch == "R":
            mid = y0 + h * 0.56
            rr = (mid - y0) / 2
            parts.append(seg((x0 + half, y1 + over), (x0 + half, y0 + half), (x1 - half - rr, y0 + half))
                         + "A%s %s 0 0 1 %s %s" % (fmt(rr - half), fmt(rr - half), fmt(x1 - half - rr), fmt(mid - half))
                         + "L%s %s" % (fmt(x0 + half), fmt(mid - half)))
            parts.append(seg((x1 - w * 0.45, mid - half), (x1 - half * 0.6, y1 + over)))
        cx = x1 + gap
    return "".join(parts), cx - gap - x


def lettering(text, x, y, height, stroke, gap, colour, halo=None):
    """The letters as SVG: stroked centre lines clipped to the band between the
    cap line and the baseline; with a halo colour, a wider stroke of that colour
    is laid underneath to part the letters from a drawing behind them."""
    d, _ = letters(text, x, y, height, stroke, gap)
    clip = ('<clipPath id="band"><rect x="%s" y="%s" width="100000" height="%s"/></clipPath>\n'
            % (fmt(x - 1000), fmt(y), fmt(height)))
    out = clip
    if halo:
        out += ('<path fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                'stroke-linecap="round" d="%s"/>\n' % (halo, fmt(stroke * 2.6), d))
    out += ('<path clip-path="url(#band)" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="miter" stroke-miterlimit="10" d="%s"/>' % (colour, fmt(stroke), d))
    return out


def text_width(text, height, stroke, gap):
    return letters(text, 0, 0, height, stroke, gap)[1]


def logo(colour):
    W, H = 700, 104
    height, stroke, gap = 80, 14.5, 24
    x = (W - text_width("QUENIX", height, stroke, gap)) / 2
    body = lettering("QUENIX", x, (H - height) / 2, height, stroke, gap, colour)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (W, H, W, H, body))


def app_icon(fish_body):
    S = 512
    paper, line, ink = "#f4f1ea", "#aaa59b", "#161616"
    scale = S * 0.96 / FISH_W
    height, stroke, gap = 62, 12, 16
    x = (S - text_width("M I R L", height, stroke, gap)) / 2
    title = lettering("M I R L", x, (S - height) / 2, height, stroke, gap, ink, halo=paper)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<rect x="8" y="8" width="496" height="496" rx="96" fill="%s"/>\n'
            '<g fill="%s" transform="translate(%s %s) scale(%s)">\n%s\n</g>\n%s\n</svg>\n'
            % (S, S, S, S, paper, line, fmt((S - FISH_W * scale) / 2), fmt((S - FISH_H * scale) / 2),
               "%.5f" % scale, fish_body, title))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]

    def write(name, text):
        with open(os.path.join(out, name), "w") as f:
            f.write(text)

    light, body = fish_picture("#000000", "#ffffff")
    # The ground is drawn at a quarter of its alpha over the dark theme's pure black: kept
    # this close to black, it leaves no visible square there.
    dark, _ = fish_picture("#e8e8e8", "#040404")
    write("fish.svg", light)
    write("fish_dark.svg", dark)
    write("quenix_logo.svg", logo("#000000"))
    write("quenix_logo_dark.svg", logo("#ffffff"))
    write("app_icon.svg", app_icon(body))


if __name__ == "__main__":
    main()
