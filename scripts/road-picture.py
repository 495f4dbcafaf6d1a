#!/usr/bin/env python3
"""Makes the README's picture of the road: the road test's step screenshots, shrunk and set
side by side in one small PNG.

    python3 scripts/road-picture.py [SHOTS_DIR] [OUT_PNG]

SHOTS_DIR defaults to the new player's walk of the test build
(build/test/tests/screen/road/NewPlayerFromTheUpdateToTheFirstCampaignFightAndBack),
OUT_PNG to doc/road.png. Only the standard library is used: the screenshots are 8-bit RGBA
PNGs, as the screen harness writes them.
"""
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SHOTS = os.path.join(ROOT, "build/test/tests/screen/road/NewPlayerFromTheUpdateToTheFirstCampaignFightAndBack")
DEFAULT_OUT = os.path.join(ROOT, "doc/road.png")
# The steps shown, in the road's order, by the name part of their screenshot files.
STEPS = ["update", "login", "role_creation", "story", "hero_choice", "hub", "campaign", "campaign_fight",
         "fight_result"]
SHRINK = 4
GAP = 4
BACKGROUND = (32, 32, 32)


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    at, width, height, idat = 8, 0, 0, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(path + " is not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    return width, height, unfilter(zlib.decompress(idat), width, height)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter(raw, width, height):
    stride, rows, previous, at = width * 4, [], bytearray(width * 4), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                line[x] = (line[x] + paeth(left, up, previous[x - 4] if x >= 4 else 0)) & 255
        rows.append(line)
        previous = line
    return rows


def shrink(width, height, rows):
    """Averages SHRINK x SHRINK blocks into one RGB pixel each."""
    out_width, out_height = width // SHRINK, height // SHRINK
    out = []
    for y in range(out_height):
        line = bytearray()
        for x in range(out_width):
            sums = [0, 0, 0]
            for dy in range(SHRINK):
                row = rows[y * SHRINK + dy]
                for dx in range(SHRINK):
                    at = (x * SHRINK + dx) * 4
                    sums[0] += row[at]
                    sums[1] += row[at + 1]
                    sums[2] += row[at + 2]
            line += bytes(s // (SHRINK * SHRINK) for s in sums)
        out.append(line)
    return out_width, out_height, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def step_files(folder):
    names = sorted(os.listdir(folder))
    found = []
    for step in STEPS:
        match = [n for n in names if n.endswith(".png") and n.split("-", 1)[-1][:-4] == step]
        if not match:
            raise SystemExit("no screenshot of step '%s' in %s: run the road test first" % (step, folder))
        found.append(os.path.join(folder, match[0]))
    return found


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SHOTS
    out = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUT
    tiles = [shrink(*read_png(path)) for path in step_files(folder)]
    height = max(tile[1] for tile in tiles)
    width = sum(tile[0] for tile in tiles) + GAP * (len(tiles) - 1)
    rows = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]
    left = 0
    for tile_width, tile_height, tile_rows in tiles:
        for y in range(tile_height):
            rows[y][left * 3:(left + tile_width) * 3] = tile_rows[y]
        left += tile_width + GAP
    write_png(out, width, height, rows)
    print("%s: %d x %d, %d bytes" % (out, width, height, os.path.getsize(out)))


if __name__ == "__main__":
    main()
