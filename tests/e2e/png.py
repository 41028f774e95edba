"""Reads 8-bit RGB/RGBA non-interlaced PNG files (what the game writes)."""
import itertools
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
        start = y * (stride + 1)
        line = unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]), prev, channels)
        rows.append(pixels(line, channels))
        prev = line
    return width, height, rows


def add_bytes(a, b):
    return (a + b) & 255


def unfilter(filt, line, prev, channels):
    """The row's bytes with the PNG filter undone. None, Sub and Up avoid a Python step per byte;
    Average and Paeth go byte by byte over copies padded with one pixel of zeros on the left, so
    the loop needs no edge test."""
    if filt == 0:
        return line
    if filt == 1:
        for c in range(channels):
            line[c::channels] = bytes(itertools.accumulate(line[c::channels], add_bytes))
        return line
    if filt == 2:
        return bytearray(map(add_bytes, line, prev))
    out, up = bytearray(channels) + line, bytes(channels) + prev
    if filt == 3:
        for i in range(channels, len(out)):
            out[i] = (out[i] + (out[i - channels] + up[i]) // 2) & 255
    elif filt == 4:
        for i in range(channels, len(out)):
            a, b, c = out[i - channels], up[i], up[i - channels]
            # |p - a|, |p - b| and |p - c| for p = a + b - c
            pa, pb = b - c, a - c
            pc = pa + pb
            pa = pa if pa >= 0 else -pa
            pb = pb if pb >= 0 else -pb
            pc = pc if pc >= 0 else -pc
            out[i] = (out[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
    return out[channels:]


def pixels(line, channels):
    alpha = line[3::4] if channels == 4 else itertools.repeat(255)
    return list(zip(line[0::channels], line[1::channels], line[2::channels], alpha))


def count(rows, box, predicate):
    """Pixels inside box (x0, y0, x1, y1; from the top-left) for which predicate holds."""
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if predicate(rows[y][x]))
