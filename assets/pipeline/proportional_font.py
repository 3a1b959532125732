#!/usr/bin/env python3
"""Writes one face of an OpenType font with the proportional widths of its
'palt' feature baked into its glyphs.

The game's text renderer applies no OpenType features, so a font whose kana
are proportional only through 'palt' would draw them full-width. Here each
glyph that 'palt' adjusts is moved by its placement and its advance changed
by its advance adjustment, and 'palt' itself is dropped, so any renderer sets
the text as the feature would. The face is cut down to the characters a
Japanese text can hold (every code point but the ideographs and Hangul that
no JIS character set has), given TrueType outlines, and renamed, since it is
a modified font.
"""

import argparse
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

PROPORTIONAL_FEATURES = ("palt", "halt", "vpal", "vhal")
JAPANESE = "JAN "
# Blocks of ideographs and Hangul: only their JIS characters are kept.
IDEOGRAPHS_AND_HANGUL = (
    (0x1100, 0x11FF),
    (0x3130, 0x318F),
    (0x3400, 0x4DBF),
    (0x4E00, 0x9FFF),
    (0xA960, 0xA97F),
    (0xAC00, 0xD7FF),
    (0xF900, 0xFAFF),
    (0x20000, 0x3FFFF),
)


def jis_characters():
    """Every character of JIS X 0208 (as Windows and EUC map it) and JIS X 0213."""
    characters = set()
    for codec in ("cp932", "euc_jp", "euc_jis_2004"):
        for lead in range(0x81, 0x100):
            for trail in range(0x40, 0x100):
                try:
                    text = bytes([lead, trail]).decode(codec)
                except UnicodeDecodeError:
                    continue
                characters.update(ord(c) for c in text)
    return characters


def palt_lookups(gpos):
    """The 'palt' lookups of each script's Japanese (else default) language."""
    features = gpos.FeatureList.FeatureRecord
    lookups = []
    for script in gpos.ScriptList.ScriptRecord:
        systems = {record.LangSysTag: record.LangSys for record in script.Script.LangSysRecord}
        system = systems.get(JAPANESE, script.Script.DefaultLangSys)
        if system is None:
            continue
        for index in system.FeatureIndex:
            if features[index].FeatureTag == "palt":
                lookups.extend(i for i in features[index].Feature.LookupListIndex if i not in lookups)
    return lookups


def palt_adjustments(font):
    """{glyph: (x placement, x advance)}, the first adjustment found for each."""
    gpos = font["GPOS"].table
    adjustments = {}
    for index in palt_lookups(gpos):
        lookup = gpos.LookupList.Lookup[index]
        for table in lookup.SubTable:
            if lookup.LookupType == 9:
                table = table.ExtSubTable
            if table.LookupType != 1:
                continue
            glyphs = table.Coverage.glyphs
            values = [table.Value] * len(glyphs) if table.Format == 1 else table.Value
            for glyph, value in zip(glyphs, values):
                move = getattr(value, "XPlacement", 0) or 0
                grow = getattr(value, "XAdvance", 0) or 0
                if (move or grow) and glyph not in adjustments:
                    adjustments[glyph] = (move, grow)
    return adjustments


def bake(font, adjustments):
    top = font["CFF "].cff.topDictIndex[0]
    charstrings = top.CharStrings
    metrics = font["hmtx"].metrics
    for glyph, (move, grow) in adjustments.items():
        old = charstrings[glyph]
        advance, bearing = metrics[glyph]
        private = old.private
        width = advance + grow
        encoded = None if width == private.defaultWidthX else width - private.nominalWidthX
        pen = T2CharStringPen(encoded, None)
        old.draw(TransformPen(pen, (1, 0, 0, 1, move, 0)))
        charstrings[glyph] = pen.getCharString(private=private, globalSubrs=old.globalSubrs)
        metrics[glyph] = (width, bearing + move)


def drop_features(font, tags):
    """Takes the features out of every language system, so none applies twice."""
    gpos = font["GPOS"].table
    features = gpos.FeatureList.FeatureRecord
    for script in gpos.ScriptList.ScriptRecord:
        systems = [r.LangSys for r in script.Script.LangSysRecord] + [script.Script.DefaultLangSys]
        for system in filter(None, systems):
            system.FeatureIndex = [i for i in system.FeatureIndex if features[i].FeatureTag not in tags]
            system.FeatureCount = len(system.FeatureIndex)


def to_truetype(font):
    """Quadratic TrueType outlines in place of the CFF ones, as the file's
    .ttf name promises (within a unit of the curves they replace)."""
    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyphs)
        glyphs[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for cff_only in ("CFF ", "VORG"):
        if cff_only in font:
            del font[cff_only]
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements",
                  "maxComponentDepth", "maxPoints", "maxContours", "maxCompositePoints",
                  "maxCompositeContours"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType = 3.0
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\0\1\0\0"


def rename(font, family):
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName(style, 2, 3, 1, 0x409)
    names.setName(f"{family} {style}", 4, 3, 1, 0x409)
    names.setName(f"{family}-{style}".replace(" ", ""), 6, 3, 1, 0x409)
    names.setName(f"{family} {style}; proportional widths baked from palt", 3, 3, 1, 0x409)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, help="an OpenType font or collection (CFF outlines)")
    parser.add_argument("--face", type=int, default=0, help="the face of a collection")
    parser.add_argument("--family", required=True, help="the family name the new font gets")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    # The source's own date, so that a rebuild makes the same file.
    font = TTFont(args.font, fontNumber=args.face, lazy=False, recalcTimestamp=False)
    if "CFF " not in font or "GPOS" not in font:
        sys.exit(f"{args.font}: needs CFF outlines and a GPOS table")
    adjustments = palt_adjustments(font)
    if not adjustments:
        sys.exit(f"{args.font}: face {args.face} has no 'palt' adjustments")
    bake(font, adjustments)
    drop_features(font, PROPORTIONAL_FEATURES)

    jis = jis_characters()
    kept = [
        code
        for code in font.getBestCmap()
        if code in jis or not any(low <= code <= high for low, high in IDEOGRAPHS_AND_HANGUL)
    ]
    options = subset.Options()
    options.layout_features = [f for f in options.layout_features if f not in PROPORTIONAL_FEATURES]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept)
    subsetter.subset(font)
    to_truetype(font)
    rename(font, args.family)
    font.save(args.out)
    print(f"{args.out}: {len(adjustments)} glyphs made proportional, {len(kept)} characters kept")


if __name__ == "__main__":
    main()
