#!/usr/bin/env python3
"""Test stand-in of the external long-screenshot stitcher (standard library only).

Command line:  longshot_stitch.py <frames folder> <output file> <maxHeight>

Reads frame_0000.png, frame_0001.png, ... (8-bit RGBA or RGB PNG) in name order,
joins them by exact row matching (fixed bars at the top and bottom, the rows that
every frame shows at the same place, are kept once), writes the long image as PNG
and prints a JSON summary as its last line of standard output.

Failure modes for tests, from the environment variable HV_STITCH_STANDIN
(comma-separated):
  fail      exit 2 with "boom" on standard error
  nojson    write the image, print progress lines but no JSON
  jpeg      write bytes that start FF D8 FF instead of a PNG
  hang      sleep for an hour (the caller's time limit must end it)
  nooutput  print the summary, write no file
  trailing  after the summary print a blank line and a line that is not JSON
  number    after the summary print the bare JSON number 100
  badwidth  the summary's width is written 800.0 and approx -1
"""
import itertools
import json
import operator
import os
import struct
import sys
import time
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{os.path.basename(path)}: not a PNG")
    pos, idat, ihdr = 8, [], None
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    w, h, depth, ctype, _, _, interlace = ihdr
    if depth != 8 or ctype not in (2, 6) or interlace:
        raise ValueError(f"{os.path.basename(path)}: unsupported PNG layout")
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = w * bpp
    rows, prev = [], bytes(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        rows.append(unfilter(f, line, prev, bpp))
        prev = rows[-1]
    if bpp == 3:
        rows = [b"".join(r[i:i + 3] + b"\xff" for i in range(0, len(r), 3)) for r in rows]
    return w, h, rows


def unfilter(f, line, prev, bpp):
    if f == 0:
        return bytes(line)
    if f == 1:  # Sub: a running sum per channel
        out = bytearray(len(line))
        for c in range(bpp):
            out[c::bpp] = bytes(map(operator.and_, itertools.accumulate(line[c::bpp]), itertools.repeat(255)))
        return bytes(out)
    if f == 2:  # Up
        return bytes(map(operator.and_, map(operator.add, line, prev), itertools.repeat(255)))
    out = bytearray(len(line))
    for i, v in enumerate(line):
        a = out[i - bpp] if i >= bpp else 0
        b = prev[i]
        if f == 3:
            out[i] = (v + (a + b) // 2) & 255
        else:
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            out[i] = (v + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    return bytes(out)


def write_png(path, w, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, len(rows), 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def fixed_rows(frames, from_top):
    """Rows every frame shows identically at the same place, at most a third of the height."""
    h = len(frames[0])
    n = 0
    while n < h // 3:
        y = n if from_top else h - 1 - n
        if any(f[y] != frames[0][y] for f in frames[1:]):
            break
        n += 1
    return n


def shift_of(a, b):
    """Smallest s with b[:m-s] == a[s:], over at least 16 rows that are not all alike."""
    m = len(a)
    for s in range(1, m - 15):
        if b[:m - s] == a[s:] and len(set(a[s:])) > 1:
            return s
    return None


def stitch(frames, max_height):
    skipped = approx = 0
    kept = [frames[0]]
    for f in frames[1:]:
        if f == kept[-1]:
            skipped += 1
        else:
            kept.append(f)
    top = fixed_rows(kept, True) if len(kept) > 1 else 0
    bottom = fixed_rows(kept, False) if len(kept) > 1 else 0
    h = len(kept[0])
    mid = list(kept[0][top:h - bottom])
    prev = mid
    used = 1
    for f in kept[1:]:
        cur = f[top:h - bottom]
        s = shift_of(prev, cur)
        if s is None:
            approx += 1
            continue
        mid.extend(cur[len(cur) - s:])
        prev = cur
        used += 1
    rows = kept[0][:top] + mid + kept[-1][h - bottom:]
    if max_height and len(rows) > max_height:
        rows = rows[:max_height]
    return rows, used, approx, skipped


def main():
    modes = set(filter(None, os.environ.get("HV_STITCH_STANDIN", "").split(",")))
    if len(sys.argv) != 4:
        print("usage: longshot_stitch.py <frames folder> <output file> <maxHeight>", file=sys.stderr)
        return 2
    folder, out, max_height = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if "hang" in modes:
        time.sleep(3600)
    if "fail" in modes:
        sys.stderr.write("boom\n")
        return 2
    names = sorted(n for n in os.listdir(folder) if n.startswith("frame_") and n.endswith(".png"))
    print(f"stand-in: {len(names)} frames, maxHeight {max_height}", flush=True)
    decoded = [read_png(os.path.join(folder, n)) for n in names]
    if not decoded:
        print("no frames", file=sys.stderr)
        return 3
    w = decoded[0][0]
    rows, used, approx, skipped = stitch([d[2] for d in decoded], max_height)
    if "nooutput" not in modes:
        if "jpeg" in modes:
            with open(out, "wb") as f:
                f.write(b"\xff\xd8\xff\xe0standin")
        else:
            write_png(out, w, rows)
    if "nojson" in modes:
        print("done, no summary")
        return 0
    summary = {"frames": used, "width": w, "height": len(rows), "raw_height": len(rows), "slices": 1,
               "approx": approx, "skipped": skipped,
               "debug": f"standin files={len(names)} max_height={sys.argv[3]}"}
    if "badwidth" in modes:
        print(json.dumps(summary).replace(f'"width": {w}', '"width": 800.0').replace(f'"approx": {approx}', '"approx": -1'))
    else:
        print(json.dumps(summary, ensure_ascii=False))
    if "trailing" in modes:
        print("")
        print("bye, not json")
    if "number" in modes:
        print("100")
    return 0


if __name__ == "__main__":
    sys.exit(main())
