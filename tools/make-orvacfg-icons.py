#!/usr/bin/env python3
"""Draws orvacfg's icon (three sliders on a blue tile) for the icon groups
embedded in the program.

Writes, into the resource folder, one PNG per image of the two icon groups:
  large-<size>-<bits>.png  sizes 16, 32, 48, 64 at 4, 8 and 32 bits, 256 at 32
  small-16-<bits>.png      at 4, 8 and 32 bits
4 and 8 bits are palette PNGs of 16 and 256 colours with one transparent
entry, 32 bits is RGBA. The desktop's icons are rendered from
packaging/icons/orvacfg.svg, the same drawing; change both together.
Only the standard library is used, so the output is the same everywhere.
"""
import os
import struct
import sys
import zlib

SAMPLES = 4  # per axis, for smooth edges


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


TILE_TOP, TILE_BOTTOM = hexrgb("#3a7ee0"), hexrgb("#173f8a")
TRACK = hexrgb("#dce8ff")
KNOB, KNOB_EDGE = hexrgb("#ffa23a"), hexrgb("#c0601a")
SLIDERS = ((0.30, 0.36), (0.50, 0.64), (0.70, 0.46))  # (y, knob x)


def inside_rounded_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    """Colour (r, g, b) and coverage (0 or 1) of one sample point in 0..1."""
    if not inside_rounded_rect(x, y, 0.06, 0.06, 0.94, 0.94, 0.18):
        return (0.0, 0.0, 0.0), 0.0
    colour = lerp(TILE_TOP, TILE_BOTTOM, (y - 0.06) / 0.88)
    for track_y, knob_x in SLIDERS:
        if inside_rounded_rect(x, y, 0.20, track_y - 0.035, 0.80, track_y + 0.035, 0.035):
            colour = TRACK
        d2 = (x - knob_x) ** 2 + (y - track_y) ** 2
        if d2 <= 0.095 ** 2:
            colour = KNOB if d2 <= 0.07 ** 2 else KNOB_EDGE
    return colour, 1.0


def render(size):
    """RGBA bytes, straight alpha, row by row."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    (cr, cg, cb), cov = colour_at(x, y)
                    r, g, b, a = r + cr * cov, g + cg * cov, b + cb * cov, a + cov
            n = SAMPLES * SAMPLES
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n)))
        pixels.append(row)
    return pixels


def median_cut(colours, count):
    """At most `count` palette colours for a list of (r, g, b)."""
    boxes = [sorted(set(colours))]
    while len(boxes) < count:
        boxes.sort(key=len, reverse=True)
        box = boxes[0]
        if len(box) < 2:
            break
        spans = [max(c[i] for c in box) - min(c[i] for c in box) for i in range(3)]
        axis = spans.index(max(spans))
        box.sort(key=lambda c: c[axis])
        half = len(box) // 2
        boxes[0:1] = [box[:half], box[half:]]
    return [tuple(sum(c[i] for c in box) // len(box) for i in range(3)) for box in boxes if box]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size, colour_type, bit_depth, rows, palette=None, transparent=None):
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, bit_depth, colour_type, 0, 0, 0))
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
        out += chunk(b"tRNS", bytes([0 if i == transparent else 255 for i in range(transparent + 1)]))
    raw = b"".join(b"\x00" + row for row in rows)
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    return out


def rgba_png(pixels):
    rows = [bytes(v for p in row for v in p) for row in pixels]
    return png(len(pixels), 6, 8, rows)


def palette_png(pixels, bits):
    # Palette images have on/off transparency, like an icon's mask.
    opaque = [p[:3] for row in pixels for p in row if p[3] >= 128]
    palette = [(0, 0, 0)] + median_cut(opaque, (1 << bits) - 1)
    cache = {}

    def index(p):
        if p[3] < 128:
            return 0
        if p[:3] not in cache:
            cache[p[:3]] = min(range(1, len(palette)),
                               key=lambda i: sum((palette[i][k] - p[k]) ** 2 for k in range(3)))
        return cache[p[:3]]

    rows = []
    for row in pixels:
        indices = [index(p) for p in row]
        if bits == 4:
            indices += [0] * (len(indices) % 2)
            rows.append(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2)))
        else:
            rows.append(bytes(indices))
    palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
    return png(len(pixels), 3, bits, rows, palette, transparent=0)


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else "cfg/icons"
    os.makedirs(resources, exist_ok=True)
    images = [("large", s, b) for s in (16, 32, 48, 64) for b in (4, 8, 32)]
    images += [("large", 256, 32)] + [("small", 16, b) for b in (4, 8, 32)]
    rendered = {}
    for group, size, bits in images:
        pixels = rendered.setdefault(size, render(size))
        data = rgba_png(pixels) if bits == 32 else palette_png(pixels, bits)
        with open(os.path.join(resources, f"{group}-{size}-{bits}.png"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
