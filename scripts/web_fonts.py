#!/usr/bin/python3
"""Writes the web page's fonts as a style sheet: the window's two faces made
from the fonts Debian packages, cut to the Windows-1252 characters and
compressed as WOFF2, inlined as data URLs so that a page opened from the disk
(file://) loads them too.

Usage: web_fonts.py OUT_CSS

Needs Debian's fonts-liberation, fonts-urw-base35, python3-fonttools and
python3-brotli (run with Debian's /usr/bin/python3).
"""

import base64
import io
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The family the page names, the Debian font it is made from, its weight.
FACES = [
    ("Zam Sans", "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", 700),
    ("Zam Bookman", "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf", 600),
]


def windows_1252_characters():
    """Every character of Windows-1252, as code points."""
    points = set()
    for code in range(256):
        try:
            points.add(ord(bytes([code]).decode("cp1252")))
        except UnicodeDecodeError:
            points.add(code)
    return sorted(points)


def woff2(path):
    font = TTFont(path)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=windows_1252_characters())
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rules = []
    for family, path, weight in FACES:
        data = base64.b64encode(woff2(path)).decode("ascii")
        rules.append(
            "@font-face {\n"
            f'  font-family: "{family}";\n'
            f"  font-weight: {weight};\n"
            f'  src: url("data:font/woff2;base64,{data}") format("woff2");\n'
            "}\n")
    with open(argv[1], "w", encoding="ascii") as out:
        out.write(f"/* Made by scripts/web_fonts.py from {', '.join(p for _, p, _ in FACES)};"
                  " licences in fonts/. */\n")
        out.write("".join(rules))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
