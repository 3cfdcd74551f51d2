"""Reads the note label off a screenshot of the tuner's window.

General-purpose OCR reads the label's display face poorly (its "A" and "#" in
particular), so the label is read against the face itself: each glyph on the screen is
compared with the same glyph rendered from the app's own font file. Only the characters
that the label can show are candidates: the twelve note names, "-", and the title
"M I R L". A glyph that matches none of them closely reads as "?".

The picture is reduced to ink and ground first: the label's text is drawn at 85 %
opacity, far stronger than the fish drawing (25 %) and the paper grain behind it, so a
threshold halfway between ground and text keeps the text alone. Dark themes are
inverted first.

Only the Python standard library is used, plus ImageMagick's convert.
"""

import subprocess

GLYPHS = "ABCDEFG#-MIRL"
GRID_W, GRID_H = 24, 36
MAX_DISTANCE = 0.15   # mean difference of a glyph from its template, 0..1
MIN_MARGIN = 0.04     # how much better than the runner-up the best template must be
THRESHOLD = "55%"


def _gray(args, env=None):
    """Runs convert with the given input and operations and returns (width, height, pixels)
    of the 8-bit grey result."""
    result = subprocess.run(["convert", *args, "-colorspace", "Gray", "-depth", "8",
                             "-format", "%w %h\n", "-write", "info:-", "gray:-"],
                            env=env, capture_output=True, timeout=60)
    if result.returncode != 0:
        raise RuntimeError("convert failed: " + result.stderr.decode().strip())
    header, _, pixels = result.stdout.partition(b"\n")
    width, height = (int(v) for v in header.split())
    return width, height, pixels[:width * height]


def _ink(width, height, pixels, dark):
    """Rows of booleans, True where the (thresholded) picture has ink."""
    ink = [[(p >= 128) if dark else (p < 128) for p in pixels[y * width:(y + 1) * width]]
           for y in range(height)]
    return ink


def _segments(ink):
    """The glyphs: runs of columns holding ink, each cut to the rows it uses."""
    height = len(ink)
    width = len(ink[0]) if height else 0
    columns = [any(ink[y][x] for y in range(height)) for x in range(width)]
    glyphs = []
    x = 0
    while x < width:
        if not columns[x]:
            x += 1
            continue
        start = x
        while x < width and columns[x]:
            x += 1
        rows = [y for y in range(height) if any(ink[y][start:x])]
        glyphs.append([row[start:x] for row in ink[rows[0]:rows[-1] + 1]])
    return glyphs


def _crop(image_path, box):
    x, y, width, height = box
    return [image_path, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage"]


def ground_is_dark(image_path, box, env=None):
    """Whether most of the box is darker than mid-grey: the dark theme's ground."""
    _, _, pixels = _gray(_crop(image_path, box), env)
    return sorted(pixels)[len(pixels) // 2] < 128


def _features(glyph):
    """The glyph's ink resampled onto a fixed grid (coverage 0..1), and its aspect ratio."""
    height, width = len(glyph), len(glyph[0])
    grid = []
    for gy in range(GRID_H):
        y0, y1 = gy * height // GRID_H, max(gy * height // GRID_H + 1, (gy + 1) * height // GRID_H)
        for gx in range(GRID_W):
            x0, x1 = gx * width // GRID_W, max(gx * width // GRID_W + 1, (gx + 1) * width // GRID_W)
            cells = [glyph[y][x] for y in range(y0, y1) for x in range(x0, x1)]
            grid.append(sum(cells) / len(cells))
    return grid, width / height


def _distance(a, b):
    grid_a, aspect_a = a
    grid_b, aspect_b = b
    shape = sum(abs(p - q) for p, q in zip(grid_a, grid_b)) / len(grid_a)
    # A bar and a tall stroke fill their boxes alike; only the proportions tell them apart.
    proportion = abs(aspect_a - aspect_b) / max(aspect_a, aspect_b)
    return shape + 0.5 * proportion


class NoteReader:
    def __init__(self, font_path, env=None):
        self.env = env
        self.templates = {}
        for glyph in GLYPHS:
            width, height, pixels = _gray(["-background", "white", "-fill", "black", "-font", font_path,
                                           "-pointsize", "150", "label:" + glyph, "-threshold", "50%"], env)
            found = _segments(_ink(width, height, pixels, dark=False))
            if len(found) != 1:
                raise RuntimeError("the glyph %r of %s does not render as one piece" % (glyph, font_path))
            self.templates[glyph] = _features(found[0])

    def read_glyph(self, glyph):
        features = _features(glyph)
        scores = sorted((_distance(features, t), c) for c, t in self.templates.items())
        (best, char), (second, _) = scores[0], scores[1]
        return char if best <= MAX_DISTANCE and second - best >= MIN_MARGIN else "?"

    def ground_is_dark(self, image_path, box):
        return ground_is_dark(image_path, box, self.env)

    def read(self, image_path, box):
        """The text in box (x, y, width, height) of the image: "" when the box holds no ink,
        "M I R L" for the title, "?" for each glyph that matches nothing."""
        dark = self.ground_is_dark(image_path, box)
        w, h, pixels = _gray(_crop(image_path, box) + ["-colorspace", "Gray", "-threshold", THRESHOLD], self.env)
        text = "".join(self.read_glyph(g) for g in _segments(_ink(w, h, pixels, dark)))
        return "M I R L" if text == "MIRL" else text
