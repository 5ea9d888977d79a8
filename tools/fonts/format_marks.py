#!/usr/bin/env python3
"""Writes resources/fonts/VarnelFormatMarks.ttf: a font of empty, zero-width
glyphs for the invisible formatting characters (directional isolates and
marks, joiners, the word joiner, the byte order mark), and a space.

The client wraps every name it shows in directional isolates. Neither bundled
text family carries glyphs for them, so Qt went looking through the desktop's
fonts for one that does; whichever it found lent the line its height, and a
name moved by a pixel with the fonts the player happened to have. The client
names this family as the first fallback of its own, so those characters are
always taken from here. Its vertical metrics are zero: it never makes a line
taller.

Needs python3-fonttools (`apt-get install -y python3-fonttools`).
"""
import pathlib

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Varnel Format Marks"
MARKS = (
    list(range(0x200B, 0x2010))  # zero-width space, non-joiner, joiner, LRM, RLM
    + list(range(0x202A, 0x202F))  # embeddings and overrides
    + list(range(0x2060, 0x2065))  # word joiner, invisible operators
    + list(range(0x2066, 0x206A))  # isolates
    + [0x061C, 0xFEFF]  # Arabic letter mark, byte order mark
)


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "resources" / "fonts" / "VarnelFormatMarks.ttf"
    # A space too: the shaper shows an invisible character as the font's
    # space glyph with no advance, and drops it where the font has none,
    # which leaves Qt's glyphs one place off the characters they draw.
    names = [".notdef", "space"] + ["uni%04X" % cp for cp in MARKS]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    cmap = {cp: "uni%04X" % cp for cp in MARKS}
    cmap[0x20] = "space"
    fb.setupCharacterMap(cmap)
    empty = TTGlyphPen(None).glyph()
    fb.setupGlyf({name: empty for name in names})
    # The bundled text family comes first for every character it has, so
    # .notdef and the space are never drawn from here: their widths only keep
    # the font's average width defined.
    fb.setupHorizontalMetrics({name: (250 if name in (".notdef", "space") else 0, 0) for name in names})
    fb.setupHorizontalHeader(ascent=0, descent=0, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + " Regular 1.0",
        "fullName": FAMILY,
        "psName": "VarnelFormatMarks-Regular",
        "version": "Version 1.0",
    })
    fb.setupOS2(sTypoAscender=0, sTypoDescender=0, sTypoLineGap=0, usWinAscent=0, usWinDescent=0,
                fsSelection=0x40, usWeightClass=400)
    fb.setupPost()
    # A fixed timestamp: the file changes only when this script does.
    fb.font["head"].created = fb.font["head"].modified = 0
    fb.save(str(out))
    print(out)


if __name__ == "__main__":
    main()
