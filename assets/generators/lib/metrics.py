"""Widths of words as rsvg-convert sets them in Noto Sans CJK JP Bold, read from the font itself.

English words are laid out at build time (wrapped at spaces, shrunk to fit a box), so the
generators need the advance of each letter: this reads the cmap and hmtx tables of the
first face (JP) of the collection. Kerning is left out, which only ever overestimates.
"""

import functools
import struct

FONT_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def _tables(data, face):
    (offset,) = struct.unpack_from(">I", data, 12 + 4 * face)
    (count,) = struct.unpack_from(">H", data, offset + 4)
    tables = {}
    for i in range(count):
        tag, _, start, length = struct.unpack_from(">4sIII", data, offset + 12 + 16 * i)
        tables[tag.decode("ascii")] = (start, length)
    return tables


def _cmap_format4(data, at):
    (segments,) = struct.unpack_from(">H", data, at + 6)
    segments //= 2
    ends = struct.unpack_from(f">{segments}H", data, at + 14)
    starts = struct.unpack_from(f">{segments}H", data, at + 16 + 2 * segments)
    deltas = struct.unpack_from(f">{segments}h", data, at + 16 + 4 * segments)
    range_at = at + 16 + 6 * segments
    ranges = struct.unpack_from(f">{segments}H", data, range_at)
    glyphs = {}
    for i in range(segments):
        for code in range(starts[i], ends[i] + 1):
            if code == 0xFFFF:
                continue
            if ranges[i] == 0:
                glyph = (code + deltas[i]) & 0xFFFF
            else:
                (glyph,) = struct.unpack_from(">H", data, range_at + 2 * i + ranges[i] + 2 * (code - starts[i]))
                glyph = (glyph + deltas[i]) & 0xFFFF if glyph else 0
            glyphs[code] = glyph
    return glyphs


@functools.lru_cache(maxsize=None)
def _font():
    with open(FONT_FILE, "rb") as f:
        data = f.read()
    tables = _tables(data, 0)
    head, _ = tables["head"]
    (units,) = struct.unpack_from(">H", data, head + 18)
    hhea, _ = tables["hhea"]
    (metrics,) = struct.unpack_from(">H", data, hhea + 34)
    hmtx, _ = tables["hmtx"]
    advances = [struct.unpack_from(">H", data, hmtx + 4 * g)[0] for g in range(metrics)]
    cmap, _ = tables["cmap"]
    (count,) = struct.unpack_from(">H", data, cmap + 2)
    glyphs = {}
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", data, cmap + 4 + 8 * i)
        if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack_from(">H", data, cmap + offset)[0] == 4:
            glyphs = _cmap_format4(data, cmap + offset)
            break
    if not glyphs:
        raise RuntimeError(f"{FONT_FILE} has no Unicode character map")
    return units, advances, glyphs


def width(s, size):
    """The advance of s at size points."""
    units, advances, glyphs = _font()
    total = 0
    for ch in s:
        glyph = glyphs.get(ord(ch), 0)
        total += advances[min(glyph, len(advances) - 1)]
    return total * size / units


def fit(s, size, room):
    """The largest whole size not above size at which s is at most room wide."""
    while size > 8 and width(s, size) > room:
        size -= 1
    return size


def wrap(s, size, room):
    """s broken at spaces into lines at most room wide (a single word too long stays whole)."""
    lines = []
    for word in s.split(" "):
        if lines and width(lines[-1] + " " + word, size) <= room:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return lines


def halves(s, size):
    """s broken at the one space that leaves its two lines the most even."""
    words = s.split(" ")
    splits = [(" ".join(words[:i]), " ".join(words[i:])) for i in range(1, len(words))]
    return list(min(splits, key=lambda pair: max(width(pair[0], size), width(pair[1], size)), default=(s,)))
