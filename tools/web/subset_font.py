#!/usr/bin/python3
"""The built-in font cut to the glyphs the game draws, for the page, which downloads it.

    usage: tools/web/subset_font.py FONT OUT FIRST LAST

Keeps the characters FIRST to LAST (code points) with their outlines, hinting, metrics and
kerning, and drops every other glyph and the tables only a text shaper reads (the game's text goes
through FreeType alone). Then it checks the cut font against the full one with FreeType itself
(through Pillow): every kept character at every size from 4 to 96 pixels gives the same coverage
bitmap, offset and advance, the same ascent and descent, and every pair the same kerning; any
difference fails the build instead of changing a pixel of the page's text.

The font's licence lets a modified copy be passed on only under another name, so the cut font is
renamed; FONT-LICENSE says so.
"""

import io
import logging
import pathlib
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import ImageFont

SIZES = range(4, 97)
NEW_FAMILY = "Tarvolin Page Text"


def kerning_as_freetype_reads_it(font, raw_kern):
    """FreeType reads a format 0 kerning subtable only as far as its 16-bit length says, which a
    table of more than ten thousand pairs overflows; fontTools reads all of it. The cut font keeps
    only the pairs FreeType sees in the full one, so that the game kerns as it always did."""
    if "kern" not in font:
        return
    version, count = struct.unpack(">HH", raw_kern[:4])
    if version != 0 or count != 1:
        return
    _, length, coverage = struct.unpack(">HHH", raw_kern[4:10])
    if coverage >> 8 != 0:
        return
    seen = max(0, (length - 14) // 6)
    table = font["kern"].kernTables[0]
    order = {name: index for index, name in enumerate(font.getGlyphOrder())}
    pairs = sorted(table.kernTable.items(), key=lambda item: (order[item[0][0]],
                                                               order[item[0][1]]))
    table.kernTable = dict(pairs[:seen])


def rename(font):
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 16, 17, 18, 21):
            record.string = NEW_FAMILY
        elif record.nameID == 6:
            record.string = NEW_FAMILY.replace(" ", "")


def cut(source, first, last):
    font = TTFont(source)
    kerning_as_freetype_reads_it(font, font.reader["kern"] if "kern" in font.reader else b"")
    options = subset.Options()
    options.hinting = True
    options.legacy_kern = True
    options.layout_features = []
    options.drop_tables += ["GPOS", "GSUB", "GDEF", "DSIG", "LTSH"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(first, last + 1))
    subsetter.subset(font)
    rename(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def differences(full_bytes, cut_bytes, first, last):
    """What FreeType draws differently with the cut font, as lines; none when it is the same."""
    found = []
    text = [chr(code) for code in range(first, last + 1)]
    basic = ImageFont.Layout.BASIC
    for size in SIZES:
        full = ImageFont.truetype(io.BytesIO(full_bytes), size, layout_engine=basic)
        cut_font = ImageFont.truetype(io.BytesIO(cut_bytes), size, layout_engine=basic)
        if full.getmetrics() != cut_font.getmetrics():
            found.append(f"size {size}: ascent and descent {cut_font.getmetrics()}, "
                         f"not {full.getmetrics()}")
        for char in text:
            mask_full, offset_full = full.getmask2(char, mode="L")
            mask_cut, offset_cut = cut_font.getmask2(char, mode="L")
            if (offset_full != offset_cut or mask_full.size != mask_cut.size or
                    bytes(mask_full) != bytes(mask_cut) or
                    full.getlength(char) != cut_font.getlength(char)):
                found.append(f"size {size}: {char!r} is drawn differently")
    # At one pixel a font unit every kerning value shows whole.
    units = TTFont(io.BytesIO(full_bytes))["head"].unitsPerEm
    full = ImageFont.truetype(io.BytesIO(full_bytes), units, layout_engine=basic)
    cut_font = ImageFont.truetype(io.BytesIO(cut_bytes), units, layout_engine=basic)
    for left in text:
        for right in text:
            if full.getlength(left + right) != cut_font.getlength(left + right):
                found.append(f"the pair {left + right!r} is kerned differently")
    return found


def main():
    # fontTools warns of the overlong kerning table that kerning_as_freetype_reads_it handles.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    source, out = sys.argv[1], sys.argv[2]
    first, last = int(sys.argv[3]), int(sys.argv[4])
    with open(source, "rb") as file:
        full_bytes = file.read()
    cut_bytes = cut(source, first, last)
    found = differences(full_bytes, cut_bytes, first, last)
    if found:
        sys.exit(f"{source}: the cut font draws differently:\n  " + "\n  ".join(found[:20]))
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    with open(out, "wb") as file:
        file.write(cut_bytes)


if __name__ == "__main__":
    main()
