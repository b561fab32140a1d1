#!/usr/bin/env python3
"""Draws the program's artwork: the icons and clock faces in res/ (24-bit BMP, magenta where
transparent) and the desktop icons in packaging/icons/ (hicolor PNGs of 16 to 256 pixels and a
scalable SVG of the same drawing). Run from anywhere; the output is committed, so the build needs
no Python.

    python3 tools/artwork/make_artwork.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MAGENTA = (255, 0, 255)
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


# --- shapes: each answers whether a point (in the picture's own units) is inside, and the
# simple ones also say themselves in SVG, so the scalable icon is the same drawing -------------

class Shape:
    def __init__(self, inside, svg=None):
        self.inside, self.svg = inside, svg

    def __call__(self, x, y):
        return self.inside(x, y)


def circle(cx, cy, r):
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                 lambda fill: f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}"/>')


def ring(cx, cy, r_in, r_out):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1,
                 lambda fill: f'<rect x="{n(x0)}" y="{n(y0)}" width="{n(x1 - x0)}" '
                              f'height="{n(y1 - y0)}" fill="{fill}"/>')


def segment(x0, y0, x1, y1, width):
    """A stroke with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return Shape(inside, lambda stroke: f'<line x1="{n(x0)}" y1="{n(y0)}" x2="{n(x1)}" '
                                        f'y2="{n(y1)}" stroke="{stroke}" '
                                        f'stroke-width="{n(width)}" stroke-linecap="round"/>')


def n(value):
    """A coordinate of the unit box as SVG writes it: in a 256 x 256 view box, short."""
    return f"{value * 256:.2f}".rstrip("0").rstrip(".")


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def radial(cx, cy, angle_deg, r0, r1, width):
    """A stroke along the clock angle (0 = twelve o'clock, clockwise)."""
    a = math.radians(angle_deg)
    sx, sy = math.sin(a), -math.cos(a)
    return segment(cx + sx * r0, cy + sy * r0, cx + sx * r1, cy + sy * r1, width)


# --- rendering ------------------------------------------------------------------------------

def render(width, height, scale, shapes, samples):
    """Returns rows of (r, g, b, coverage). Shapes are (test, colour); later ones lie on top.
    Colours of edge pixels average only the covered samples, so no background bleeds in."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            total = [0, 0, 0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / scale
                    y = (py + (sy + 0.5) / samples) / scale
                    colour = None
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    if colour is not None:
                        covered += 1
                        total = [t + c for t, c in zip(total, colour)]
            if covered:
                row.append(tuple(round(t / covered) for t in total) + (covered / samples ** 2,))
            else:
                row.append((0, 0, 0, 0.0))
        rows.append(row)
    return rows


def opaque_or_magenta(rows):
    """Hard edges for BMP: a pixel is the picture's colour or transparent magenta."""
    return [[p[:3] if p[3] >= 0.5 else MAGENTA for p in row] for row in rows]


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + b"\0" * (stride - len(line))
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, round(a * 255)))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    write_file(path, png)


def write_svg(path, shapes):
    """Shapes of the unit box, in a 256 x 256 view box."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 256 256">']
    lines += ["  " + shape.svg("#%02x%02x%02x" % colour) for shape, colour in shapes]
    lines.append("</svg>")
    write_file(path, ("\n".join(lines) + "\n").encode())


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --- the pictures ---------------------------------------------------------------------------

def stopwatch(minor_ticks):
    """The program's motif in a 1 x 1 box: a stopwatch with its crown, hands at ten to two."""
    cx, cy = 0.5, 0.56
    dark, rim, face, red = (40, 40, 48), (70, 80, 96), (250, 250, 250), (200, 20, 20)
    shapes = [
        (rect(0.43, 0.02, 0.57, 0.12), dark),
        (rect(0.47, 0.10, 0.53, 0.16), dark),
        (circle(cx, cy, 0.44), rim),
        (circle(cx, cy, 0.35), face),
    ]
    for hour in range(12):
        major = hour % 3 == 0
        if major or minor_ticks:
            shapes.append((radial(cx, cy, hour * 30, 0.25 if major else 0.29, 0.34,
                                  0.06 if major else 0.03), dark))
    shapes += [
        (radial(cx, cy, 300, 0.0, 0.20, 0.07), dark),
        (radial(cx, cy, 60, 0.0, 0.28, 0.045), red),
        (circle(cx, cy, 0.05), dark),
    ]
    return shapes


def play_stop():
    """Play triangle and stop square within the top-left 28 x 13 pixels."""
    black = (0, 0, 0)
    return [
        (polygon([(3, 1), (3, 12), (12, 6.5)]), black),
        (rect(16, 2, 25, 11), black),
    ]


def arc(cx, cy, r_in, r_out, start_deg, end_deg):
    """Part of a ring, clock angles (0 = twelve o'clock, clockwise) from start to end."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not r_in * r_in <= d2 <= r_out * r_out:
            return False
        angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
        return start_deg <= angle <= end_deg
    return inside


def refresh():
    """A circular arrow in a 1 x 1 box: the refresh button's icon."""
    dark = (20, 60, 150)
    cx, cy, r = 0.5, 0.5, 0.33
    tip_angle = math.radians(30)
    tx, ty = cx + r * math.sin(tip_angle), cy - r * math.cos(tip_angle)
    # The head points along the turn (clockwise), at the end of the arc.
    along = (math.cos(tip_angle), math.sin(tip_angle))
    out = (math.sin(tip_angle), -math.cos(tip_angle))
    head = [(tx + along[0] * 0.26, ty + along[1] * 0.26),
            (tx + out[0] * 0.24 - along[0] * 0.04, ty + out[1] * 0.24 - along[1] * 0.04),
            (tx - out[0] * 0.24 - along[0] * 0.04, ty - out[1] * 0.24 - along[1] * 0.04)]
    return [(arc(cx, cy, r - 0.075, r + 0.075, 100, 360), dark),
            (arc(cx, cy, r - 0.075, r + 0.075, 0, 30), dark),
            (polygon(head), dark)]


def clock_face(rim_outer, rim_inner, face, ticks):
    """A 100 x 100 dial; the date window is drawn at (67, 43) over the three o'clock tick."""
    c = 50
    shapes = [(circle(c, c, 49.6), rim_outer), (circle(c, c, 46), rim_inner),
              (circle(c, c, 43), face)]
    for minute in range(60):
        if minute % 5 == 0:
            shapes.append((radial(c, c, minute * 6, 34 if minute % 15 == 0 else 36, 41,
                                  3.2 if minute % 15 == 0 else 2.2), ticks))
        else:
            shapes.append((radial(c, c, minute * 6, 39, 41, 1.0), ticks))
    return shapes


def date_window(border, fill):
    return [(rect(0, 0, 18, 14), border), (rect(1, 1, 17, 13), fill)]


def main():
    res = os.path.join(ROOT, "res")
    write_bmp(os.path.join(res, "vorlix.bmp"), opaque_or_magenta(render(32, 32, 32, stopwatch(False), 4)))
    write_bmp(os.path.join(res, "playstop.bmp"), opaque_or_magenta(render(32, 16, 1, play_stop(), 1)))
    write_bmp(os.path.join(res, "refresh.bmp"), opaque_or_magenta(render(16, 16, 16, refresh(), 4)))
    silver = clock_face((120, 120, 128), (200, 200, 208), (236, 236, 240), (60, 60, 70))
    blue = clock_face((10, 24, 80), (40, 70, 150), (110, 150, 220), (245, 245, 255))
    write_bmp(os.path.join(res, "face_silver.bmp"), opaque_or_magenta(render(100, 100, 1, silver, 2)))
    write_bmp(os.path.join(res, "face_blue.bmp"), opaque_or_magenta(render(100, 100, 1, blue, 2)))
    write_bmp(os.path.join(res, "date_silver.bmp"),
              opaque_or_magenta(render(18, 14, 1, date_window((110, 110, 118), (255, 255, 255)), 1)))
    write_bmp(os.path.join(res, "date_blue.bmp"),
              opaque_or_magenta(render(18, 14, 1, date_window((10, 24, 80), (235, 240, 255)), 1)))
    # The desktop icons: the small ones leave out the minor ticks, which would only blur.
    icons = os.path.join(ROOT, "packaging", "icons", "hicolor")
    for size in ICON_SIZES:
        write_png(os.path.join(icons, f"{size}x{size}", "apps", "vorlix.png"),
                  render(size, size, size, stopwatch(size >= 32), 4))
    write_svg(os.path.join(icons, "scalable", "apps", "vorlix.svg"), stopwatch(True))


if __name__ == "__main__":
    main()
