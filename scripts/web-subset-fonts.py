#!/usr/bin/env python3
"""Cuts the interface fonts down to the letters the web page can show: every character of the
content (the eight language tables, catalogs, location names) and of the game's own texts in
src/, plus the alphabets that player names are typed in. Writes the cut fonts under the same
names into OUT_DIR for the page's data file.

Usage: web-subset-fonts.py OUT_DIR FONT.ttf... (reads content/ and src/ beside this script)
"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Names: Latin with its extensions and combining marks (Polish, German, French, Spanish,
# Italian, Vietnamese), Greek, Cyrillic, punctuation and currency signs.
NAME_RANGES = [
    (0x20, 0x7E), (0xA0, 0x24F), (0x300, 0x36F), (0x370, 0x3FF), (0x400, 0x52F),
    (0x1E00, 0x1EFF), (0x2000, 0x206F), (0x20A0, 0x20CF), (0xFFFD, 0xFFFD),
]


def characters():
    seen = set()
    for top, exts in (("content", None), ("src", (".cpp", ".h"))):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if exts and not name.endswith(exts):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    seen.update(ch for ch in f.read() if ord(ch) >= 0x20)
    for lo, hi in NAME_RANGES:
        seen.update(chr(c) for c in range(lo, hi + 1))
    return seen


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir, fonts = sys.argv[1], sys.argv[2:]
    os.makedirs(out_dir, exist_ok=True)
    codes = ",".join("U+%04X" % ord(c) for c in sorted(characters()))
    for font in fonts:
        out = os.path.join(out_dir, os.path.basename(font))
        # Hinting, kerning tables and names the game does not read go too.
        subprocess.run(["pyftsubset", font, "--unicodes=" + codes, "--output-file=" + out,
                        "--no-hinting", "--desubroutinize", "--layout-features=", "--name-IDs=1,2",
                        "--drop-tables+=FFTM,GSUB,GPOS,GDEF,kern"], check=True)
        print("%s: %d -> %d bytes" % (os.path.basename(font), os.path.getsize(font), os.path.getsize(out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
