#!/usr/bin/env python3
"""Writes the theme toggle's two icons, sun.svg and moon.svg.

Each icon is one filled path with no colour attribute, so it fills in the
default black that the look-and-feel recolours. Holes are cut by tracing their
outline in the opposite direction, which leaves them empty under the default
non-zero fill rule without needing a fill-rule attribute.

usage: make_icons.py OUTPUT_DIRECTORY
"""
import math
import os
import sys


def fmt(v):
    text = "%.2f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def point(p):
    return fmt(p[0]) + " " + fmt(p[1])


def angle(centre, p):
    return math.atan2(p[1] - centre[1], p[0] - centre[0])


def arc(centre, radius, start, end, via):
    """SVG arc command from start to end on the given circle, passing through via."""
    a0 = angle(centre, start)
    a1 = angle(centre, end)
    av = angle(centre, via)
    span = (a1 - a0) % (2 * math.pi)
    sweep = 1 if (av - a0) % (2 * math.pi) < span else 0
    if not sweep:
        span = 2 * math.pi - span
    large = 1 if span > math.pi else 0
    return "A%s %s 0 %d %d %s" % (fmt(radius), fmt(radius), large, sweep, point(end))


def polar(centre, radius, a):
    return (centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a))


def circle(centre, radius, clockwise):
    """A full circle as two half arcs; clockwise on screen when asked."""
    top = polar(centre, radius, -math.pi / 2)
    bottom = polar(centre, radius, math.pi / 2)
    right = polar(centre, radius, 0)
    left = polar(centre, radius, math.pi)
    if clockwise:
        return "M%s%s%sZ" % (point(top), arc(centre, radius, top, bottom, right),
                             arc(centre, radius, bottom, top, left))
    return "M%s%s%sZ" % (point(top), arc(centre, radius, top, bottom, left),
                         arc(centre, radius, bottom, top, right))


def capsule(centre, a, inner, outer, width):
    """A ray with round ends along direction a, from radius inner to outer."""
    h = width / 2
    u = (math.cos(a), math.sin(a))
    n = (-u[1], u[0])
    pa = polar(centre, inner, a)
    pb = polar(centre, outer, a)
    p1 = (pa[0] + n[0] * h, pa[1] + n[1] * h)
    p2 = (pb[0] + n[0] * h, pb[1] + n[1] * h)
    p3 = (pb[0] - n[0] * h, pb[1] - n[1] * h)
    p4 = (pa[0] - n[0] * h, pa[1] - n[1] * h)
    tip = (pb[0] + u[0] * h, pb[1] + u[1] * h)
    foot = (pa[0] - u[0] * h, pa[1] - u[1] * h)
    return "M%sL%s%sL%s%sZ" % (point(p1), point(p2), arc(pb, h, p2, p3, tip),
                               point(p4), arc(pa, h, p4, p1, foot))


def sun():
    size = 486.94
    c = (size / 2, size / 2)
    ringOuter, ringWidth = 124.0, 34.0
    rayInner, rayOuter, rayWidth = 170.0, 222.0, 34.0
    parts = [circle(c, ringOuter, True), circle(c, ringOuter - ringWidth, False)]
    for i in range(8):
        parts.append(capsule(c, -math.pi / 2 + i * math.pi / 4, rayInner, rayOuter, rayWidth))
    return "486.94", "".join(parts)


def crescent(c1, outer, c2, bite, reverse):
    """Outline of disc(c1, outer) without disc(c2, bite)."""
    dx, dy = c2[0] - c1[0], c2[1] - c1[1]
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    # Where the two circles cross.
    along = (d * d + outer * outer - bite * bite) / (2 * d)
    across = math.sqrt(outer * outer - along * along)
    base = (c1[0] + ux * along, c1[1] + uy * along)
    p1 = (base[0] - uy * across, base[1] + ux * across)
    p2 = (base[0] + uy * across, base[1] - ux * across)
    far = (c1[0] - ux * outer, c1[1] - uy * outer)       # back of the crescent
    near = (c2[0] - ux * bite, c2[1] - uy * bite)        # inside of the crescent
    if reverse:
        p1, p2 = p2, p1
    return "M%s%s%sZ" % (point(p1), arc(c1, outer, p1, p2, far), arc(c2, bite, p2, p1, near))


def crescent_bounds(c1, outer, c2, bite):
    xs, ys = [], []
    for i in range(3600):
        a = 2 * math.pi * i / 3600
        p = polar(c1, outer, a)
        if math.hypot(p[0] - c2[0], p[1] - c2[1]) >= bite:
            xs.append(p[0])
            ys.append(p[1])
        q = polar(c2, bite, a)
        if math.hypot(q[0] - c1[0], q[1] - c1[1]) <= outer:
            xs.append(q[0])
            ys.append(q[1])
    return min(xs), min(ys), max(xs), max(ys)


def moon():
    size = 502.944
    outer, bite, band, offset = 216.0, 172.0, 34.0, 146.0
    # The bite comes from the upper right, so the crescent opens that way.
    a = -math.pi / 4
    c1 = (0.0, 0.0)
    c2 = (offset * math.cos(a), offset * math.sin(a))
    # Move the crescent so that its own extent sits in the middle of the box.
    x0, y0, x1, y1 = crescent_bounds(c1, outer, c2, bite)
    dx, dy = size / 2 - (x0 + x1) / 2, size / 2 - (y0 + y1) / 2
    c1 = (c1[0] + dx, c1[1] + dy)
    c2 = (c2[0] + dx, c2[1] + dy)
    path = crescent(c1, outer, c2, bite, False) + crescent(c1, outer - band, c2, bite + band, True)
    return "502.944", path


def write(directory, name, box, path):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s">\n'
            '<path d="%s"/>\n</svg>\n') % (box, box, path)
    with open(os.path.join(directory, name), "w") as f:
        f.write(text)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write(sys.argv[1], "sun.svg", *sun())
    write(sys.argv[1], "moon.svg", *moon())


if __name__ == "__main__":
    main()
