"""Reads 8-bit RGB/RGBA non-interlaced PNG files (what the game writes)."""
import struct
import zlib


def read_png(path, max_rows=None):
    """Returns (width, height, rows) with rows[y][x] = (r, g, b, a), y from the top. With max_rows
    only that many rows from the top are decompressed and decoded (a test that reads hundreds of
    frames but looks only at their tops saves most of the time)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color in (2, 6), "only 8-bit RGB or RGBA"
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    count = height if max_rows is None else min(max_rows, height)
    stride = width * channels
    raw = zlib.decompressobj().decompress(idat, (stride + 1) * count)
    assert len(raw) >= (stride + 1) * count, "truncated image data"
    rows, prev = [], bytearray(stride)
    for y in range(count):
        filt, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        prev = line
    return width, height, rows


def count(rows, box, predicate):
    """Pixels inside box (x0, y0, x1, y1; from the top-left) for which predicate holds."""
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if predicate(rows[y][x]))
