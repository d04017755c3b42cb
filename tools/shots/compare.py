#!/usr/bin/env python3
"""Compares two folders of screenshots (tools/shots/capture.sh) picture by picture.

    tools/shots/compare.py BEFORE AFTER

Every PNG under BEFORE is looked for under AFTER at the same relative path. Files with the same
bytes are identical; others are decoded and compared pixel by pixel (a different encoding of the
same pixels counts as identical). Prints one line per difference and a count; exits 1 when any
picture differs or is missing on either side.
"""
import os
import struct
import sys
import zlib


def decode(path):
    """Width, height and the unfiltered RGBA rows of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, palette, trns = 8, [], None, None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
    if depth != 8 or interlace:
        raise ValueError("only 8-bit non-interlaced PNGs")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    out = bytearray()
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if colour == 6:
                out += px
            elif colour == 2:
                out += px + b"\xff"
            elif colour == 3:
                i = px[0]
                out += palette[i * 3:i * 3 + 3] + bytes([trns[i] if trns and i < len(trns) else 255])
            elif colour == 0:
                out += bytes([px[0]] * 3) + b"\xff"
            else:
                out += bytes([px[0]] * 3) + px[1:2]
    return width, height, bytes(out)


def pictures(root):
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(".png"):
                found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    before, after = sys.argv[1], sys.argv[2]
    old, new = pictures(before), pictures(after)
    same_bytes = same_pixels = 0
    differ = []
    for rel in sorted(old & new):
        a, b = os.path.join(before, rel), os.path.join(after, rel)
        with open(a, "rb") as fa, open(b, "rb") as fb:
            if fa.read() == fb.read():
                same_bytes += 1
                continue
        wa, ha, pa = decode(a)
        wb, hb, pb = decode(b)
        if (wa, ha) != (wb, hb):
            differ.append(f"{rel}: {wa}x{ha} before, {wb}x{hb} after")
        elif pa != pb:
            changed = sum(1 for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4])
            differ.append(f"{rel}: {changed} of {wa * ha} pixels differ")
        else:
            same_pixels += 1
    for rel in sorted(old - new):
        differ.append(f"{rel}: only before")
    for rel in sorted(new - old):
        differ.append(f"{rel}: only after")
    for line in differ:
        print(line)
    print(f"{len(old & new)} pictures compared: {same_bytes} byte-identical, "
          f"{same_pixels} pixel-identical, {len(differ)} different or missing")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
