#!/usr/bin/env python3
"""Writes icons/icon.icns (the macOS icon) from the PNG icons beside it.

An .icns file is the tag "icns", its total length, then one element per size:
a four-letter type, the element's length (8 + data) and the PNG bytes. Types:
icp5 32×32, ic07 128×128, ic08 256×256. Run again whenever the PNGs change.
"""
import pathlib
import struct
import sys

ELEMENTS = [("icp5", "32x32.png"), ("ic07", "128x128.png"), ("ic08", "128x128@2x.png")]


def main() -> int:
    icons = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "icons")
    body = b""
    for kind, name in ELEMENTS:
        png = (icons / name).read_bytes()
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            print(f"make_icns: {name} is not a PNG", file=sys.stderr)
            return 1
        body += kind.encode("ascii") + struct.pack(">I", 8 + len(png)) + png
    (icons / "icon.icns").write_bytes(b"icns" + struct.pack(">I", 8 + len(body)) + body)
    return 0


if __name__ == "__main__":
    sys.exit(main())
