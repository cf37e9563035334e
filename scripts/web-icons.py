#!/usr/bin/env python3
"""Draws the home-screen icons of the browser build (PNG, standard library only): a glowing weld
ball on a seam over the game's sky blue. Usage: web-icons.py OUT_FOLDER SIZE..."""
import math
import struct
import sys
import zlib
from pathlib import Path

SKY_TOP, SKY_BOTTOM = (92, 170, 240), (41, 120, 214)
SEAM = (40, 52, 70)
BALL_CORE, BALL_EDGE = (255, 243, 170), (255, 176, 32)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(u, v):
    """Colour at (u, v) in 0..1, y down."""
    colour = mix(SKY_TOP, SKY_BOTTOM, v)
    # The seam: a dark band across the lower middle, with a lighter welded half on the left.
    seam = abs((v - 0.62) - (u - 0.5) * 0.18)
    if seam < 0.045:
        colour = mix(SEAM, (200, 205, 215), 0.55) if u < 0.5 else SEAM
    # The weld ball, with a soft glow around it.
    d = math.hypot(u - 0.5, v - 0.52)
    if d < 0.24:
        colour = mix(BALL_CORE, BALL_EDGE, (d / 0.24) ** 1.6)
    elif d < 0.36:
        colour = mix(BALL_EDGE, colour, (d - 0.24) / 0.12)
    return colour


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) / size, (y + 0.5) / size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in map(int, sys.argv[2:]):
        (out / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
