#!/usr/bin/env python3
"""Compares the pixels of two PNGs (8-bit, not interlaced, as the game writes them).

    tools/snapshot/pngdiff.py A.png B.png

Exits 0 when the sizes and every pixel are equal (a different encoding of the
same pixels counts as equal: greyscale, palette and RGB files are read as
RGBA); otherwise prints the size or the number of differing pixels and their
bounding box, and exits 1.
"""
import struct
import sys
import zlib


def decode(path):
    """Width, height and the RGBA rows of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, head, palette, trns = 8, [], None, None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or interlace != 0 or colour not in (0, 2, 3, 4, 6):
        raise ValueError(path + ": a PNG kind this tool does not read")
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        prev = line
        if colour == 6:
            rows.append(bytes(line))
            continue
        out = bytearray()
        for x in range(width):
            px = line[x * bpp:(x + 1) * bpp]
            if colour == 2:
                out += px + b"\xff"
            elif colour == 3:
                i = px[0]
                out += palette[i * 3:i * 3 + 3] + bytes([trns[i] if trns and i < len(trns) else 255])
            elif colour == 0:
                out += bytes([px[0]] * 3) + b"\xff"
            else:
                out += bytes([px[0]] * 3) + px[1:2]
        rows.append(bytes(out))
    return width, height, rows


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    wa, ha, ra = decode(sys.argv[1])
    wb, hb, rb = decode(sys.argv[2])
    if (wa, ha) != (wb, hb):
        print("sizes %dx%d and %dx%d" % (wa, ha, wb, hb))
        return 1
    count, box = 0, None
    for y in range(ha):
        if ra[y] == rb[y]:
            continue
        for x in range(wa):
            if ra[y][x * 4:(x + 1) * 4] != rb[y][x * 4:(x + 1) * 4]:
                count += 1
                box = (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)) if box else (x, y, x, y)
    if count:
        print("%d of %d pixels differ within x %d-%d, y %d-%d" % (count, wa * ha, box[0], box[2], box[1], box[3]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
