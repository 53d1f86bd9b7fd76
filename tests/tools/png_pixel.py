#!/usr/bin/env python3
"""Prints the colour of pixels of a PNG file (8 bits per channel, grey, RGB
or RGBA, not interlaced), one line per point: X Y #RRGGBB.

    png_pixel.py PICTURE.png X,Y [X,Y...]

Tests of pictures drawn by other programs (a browser's screenshot) probe
them with it, the headless test programs having no image library.
"""
import struct
import sys
import zlib


def rows(path):
    with open(path, "rb") as picture:
        data = picture.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s is no PNG file" % path)
    at = 8
    idat = b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise SystemExit("%s: only 8-bit grey, RGB or RGBA pictures without interlacing" % path)
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    lines = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[x] = (line[x] + best) & 0xFF
        lines.append(line)
        previous = line
    return width, height, channels, lines


def main():
    width, height, channels, lines = rows(sys.argv[1])
    for point in sys.argv[2:]:
        x, y = (int(v) for v in point.split(","))
        if not (0 <= x < width and 0 <= y < height):
            raise SystemExit("%d,%d lies outside the %dx%d picture" % (x, y, width, height))
        pixel = lines[y][x * channels:(x + 1) * channels]
        rgb = (pixel[0],) * 3 if channels < 3 else tuple(pixel[:3])
        print("%d %d #%02X%02X%02X" % ((x, y) + rgb))


if __name__ == "__main__":
    main()
