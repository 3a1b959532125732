"""The story's pictures: portraits, the opening, help and ending pictures, and the talk,
note and story history screens.

Captain Osret and the Turmeric King are drawn by one function each with an expression
argument, so every portrait, the opening and the endings show the same two faces.
Sizes follow where the screens place the pictures: a portrait fills the top 720 x 520 of
the talk screen under its frame, a bubble stretches only in its middle rows (the talk
screen keeps the width at 706), and a note page puts its rules under the body lines.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import (  # noqa: E402
    CREAM, CREAM_DARK, DEEP, GOLD, LANGUAGES, MINT, NAVY, ORANGE, OUTLINE, PINK,
    RED, SKY, WHITE, BUTTON_COLOURS, FONT, chinsuko, chinsuko_defs, gloss, linear, panel, parse_out,
    radial, rounded, sparkle, stars, svg, write,
)
from xml.sax.saxutils import escape  # noqa: E402
from metrics import fit, wrap  # noqa: E402
from motifs import FACTORY_MOTIFS, UKON_MOTIFS, f_craftsman, f_idol, i_shell, i_tap, place, submarine  # noqa: E402

SW = 4  # the outline width of the story pictures
SKIN = "#ffe0c4"
SKIN_SHADE = "#f5c3a0"
HAIR = "#e8552a"
HAIR_DARK = "#b83a1a"
COAT = "#1f2f6e"
COAT_DARK = "#142050"
ROOT = "#f5b51e"
ROOT_DARK = "#d98a14"
CAPE = "#c8283c"


def text(x, y, words_, size, fill=WHITE, anchor="middle", stroke=OUTLINE, extra="", room=None):
    """A text line centred on y. The baseline is set by hand: rsvg-convert ignores
    dominant-baseline, and a Japanese glyph's middle sits about 0.36 em above its baseline.
    Given room, a line wider than that is set smaller until it fits."""
    if room is not None:
        size = fit(words_, size, room)
    outline = (
        f'stroke="{stroke}" stroke-width="{max(2, size // 7)}" stroke-linejoin="round" paint-order="stroke"' if stroke else ""
    )
    return (
        f'<text x="{x}" y="{y + size * 0.36:.1f}" font-family="{FONT}" font-size="{size}" font-weight="700" '
        f'fill="{fill}" text-anchor="{anchor}" {outline} {extra}>{escape(words_)}</text>'
    )


def button(w, h, label, colour, size, gid):
    """A pill button with its words in the picture, in the colours of the game's buttons."""
    top, mid, low = BUTTON_COLOURS[colour]
    m = 6
    r = min(h / 2 - m, 28)
    body = (
        f'<rect x="{m}" y="{m + 4}" width="{w - 2 * m}" height="{h - 2 * m}" rx="{r}" fill="{OUTLINE}" opacity="0.35"/>'
        + rounded(m, m, w - 2 * m, h - 2 * m - 4, r, f"url(#{gid})")
        + gloss(m, m, w - 2 * m, h - 2 * m - 4, r)
        + text(w / 2, h / 2 - 2, label, size, room=w - 2 * m - 16)
    )
    return svg(w, h, body, linear(gid, [(0, top), (0.55, mid), (1, low)]))


def s(fill, sw=SW, extra=""):
    return f'fill="{fill}" stroke="{OUTLINE}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round" {extra}'


def line(colour=OUTLINE, sw=SW):
    return f'fill="none" stroke="{colour}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"'


def space_defs(gid="space"):
    return linear(gid, [(0, DEEP), (0.55, "#0b1a3a"), (1, "#1d3b7a")])


def deep_space(w, h, seed, count=None, gid="space"):
    rng = random.Random(seed)
    return f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>' + stars(rng, w, h, count or w * h // 2500)


def plate(cx, cy, w, h, label, size, fill=NAVY, colour=WHITE, r=None):
    """Words on a rounded plate with the game's outline, readable on any picture."""
    r = h / 2 if r is None else r
    return (
        f'<rect x="{cx - w / 2}" y="{cy - h / 2 + 5}" width="{w}" height="{h}" rx="{r}" fill="{OUTLINE}" opacity="0.35"/>'
        + rounded(cx - w / 2, cy - h / 2, w, h, r, fill)
        + text(cx, cy, label, size, colour, room=w - 16)
    )


def words(x, y, lines, size, fill=WHITE, anchor="middle", gap=1.45, stroke=OUTLINE, room=None):
    """Lines one under the other; given room, every line is set at the size the widest fits."""
    if room is not None:
        size = min(fit(t, size, room) for t in lines)
    return "".join(
        text(x, y + i * size * gap, t, size, fill, anchor, stroke=stroke) for i, t in enumerate(lines)
    )


def paragraph(lines, size, room, most):
    """Japanese comes broken into lines by hand; English is one string, wrapped at spaces
    at the largest size that keeps it within `most` lines of `room`."""
    if not isinstance(lines, str):
        return lines, size
    while size > 12 and len(wrap(lines, size, room)) > most:
        size -= 1
    return wrap(lines, size, room), size


# ---- Captain Osret ------------------------------------------------------------------------

def captain_body(cx, top, arms="down"):
    """Coat, collar and arms under the head; `top` is the chin line."""
    y = top
    hw = 160 if arms == "akimbo" else 205
    coat = (
        f'<path d="M{cx - hw} 540 Q{cx - hw + 5} {y + 70} {cx - 120} {y + 50} Q{cx - 60} {y + 30} {cx} {y + 34} '
        f'Q{cx + 60} {y + 30} {cx + 120} {y + 50} Q{cx + hw - 5} {y + 70} {cx + hw} 540 Z" {s(COAT)}/>'
        f'<path d="M{cx - 40} {y + 30} L{cx} {y + 110} L{cx + 40} {y + 30} Z" {s(CREAM)}/>'
        f'<path d="M{cx - 26} {y + 60} Q{cx} {y + 84} {cx + 26} {y + 60} L{cx + 8} {y + 100} L{cx - 8} {y + 100} Z" {s(ORANGE)}/>'
        f'<path d="M{cx - 95} {y + 44} L{cx - 30} {y + 36} L{cx} {y + 150} Z" {s(COAT_DARK)}/>'
        f'<path d="M{cx + 95} {y + 44} L{cx + 30} {y + 36} L{cx} {y + 150} Z" {s(COAT_DARK)}/>'
        f'<path d="M{cx} {y + 150} V540" {line(OUTLINE, 3)}/>'
        + "".join(
            f'<circle cx="{cx + dx}" cy="{y + 175 + 40 * i}" r="9" {s(GOLD, 3)}/>' for i in range(2) for dx in (-34, 34)
        )
        + f'<path d="M{cx - 172} {y + 70} Q{cx - 140} {y + 46} {cx - 100} {y + 52} L{cx - 108} {y + 78} Q{cx - 140} {y + 78} {cx - 165} {y + 92} Z" {s(GOLD, 3)}/>'
        f'<path d="M{cx + 172} {y + 70} Q{cx + 140} {y + 46} {cx + 100} {y + 52} L{cx + 108} {y + 78} Q{cx + 140} {y + 78} {cx + 165} {y + 92} Z" {s(GOLD, 3)}/>'
        + "".join(f'<path d="M{cx + k * (118 + 14 * i)} {y + 78} v16" {line(GOLD, 3)}/>' for k in (-1, 1) for i in range(3))
        + f'<path d="M{cx - 150} {y + 110} Q{cx - 130} {y + 160} {cx - 140} 540" {line("#33448a", 5)}/>'
    )
    neck = f'<path d="M{cx - 30} {y - 20} L{cx - 30} {y + 40} Q{cx} {y + 56} {cx + 30} {y + 40} L{cx + 30} {y - 20} Z" {s(SKIN_SHADE)}/>'
    extra = ""
    if arms == "akimbo":
        # Elbows out, hands on the hips below the frame: each arm bends out and back in.
        for k in (-1, 1):
            d = f"M{cx + k * 150} {y + 70} L{cx + k * 262} {y + 150} L{cx + k * 205} 560"
            extra += f'<path d="{d}" {line(OUTLINE, 70)}/><path d="{d}" {line(COAT, 62)}/>'
            extra += f'<path d="M{cx + k * 236} {y + 140} L{cx + k * 262} {y + 150}" {line("#33448a", 5)}/>'
    elif arms == "fist":
        extra += (
            f'<path d="M{cx + 160} 540 Q{cx + 190} {y + 120} {cx + 230} {y - 10} L{cx + 282} {y + 8} '
            f'Q{cx + 250} {y + 130} {cx + 230} 540 Z" {s(COAT)}/>'
            f'<rect x="{cx + 214}" y="{y - 78}" width="80" height="78" rx="26" {s(SKIN)}/>'
            + "".join(f'<path d="M{cx + 222 + 18 * i} {y - 76} v26" {line(OUTLINE, 3)}/>' for i in range(1, 4))
            + f'<path d="M{cx + 214} {y - 40} q-18 4 -12 24 q18 6 24 -8" {s(SKIN, 3)}/>'
            + f'<rect x="{cx + 222}" y="{y - 8}" width="64" height="18" rx="6" {s(GOLD, 3)}/>'
        )
    elif arms == "clasp":
        # Hands pressed together under the chin, sleeves rising from the lower corners.
        for k in (-1, 1):
            extra += (
                f'<path d="M{cx + k * 170} 540 Q{cx + k * 150} {y + 120} {cx + k * 50} {y + 106} L{cx + k * 40} {y + 150} '
                f'Q{cx + k * 110} {y + 160} {cx + k * 110} 540 Z" {s(COAT)}/>'
                f'<path d="M{cx + k * 56} {y + 96} L{cx + k * 44} {y + 158}" {line(GOLD, 10)}/>'
                f'<path d="M{cx} {y + 150} Q{cx + k * 46} {y + 150} {cx + k * 46} {y + 110} Q{cx + k * 44} {y + 50} {cx + k * 14} {y + 40} '
                f'Q{cx} {y + 44} {cx} {y + 70} Z" {s(SKIN)}/>'
            )
        extra += f'<path d="M{cx} {y + 50} V{y + 148}" {line(OUTLINE, 3)}/>'
    if arms == "akimbo":
        return neck + extra + coat
    return neck + coat + extra


def captain_cap(cx, cy, tilt=0):
    """The navy cap with its gold band and the chinsuko emblem; (cx, cy) is the band centre."""
    return (
        f'<g transform="rotate({tilt} {cx} {cy})">'
        f'<path d="M{cx - 150} {cy + 6} Q{cx - 175} {cy - 70} {cx - 40} {cy - 100} Q{cx + 80} {cy - 118} {cx + 168} {cy - 60} '
        f'Q{cx + 186} {cy - 30} {cx + 150} {cy + 6} Z" {s(COAT)}/>'
        f'<path d="M{cx - 110} {cy - 74} Q{cx - 20} {cy - 104} {cx + 90} {cy - 88}" {line("#4a5fae", 8)}/>'
        f'<path d="M{cx - 150} {cy - 22} Q{cx} {cy - 40} {cx + 150} {cy - 22} L{cx + 150} {cy + 8} Q{cx} {cy - 10} {cx - 150} {cy + 8} Z" {s(GOLD)}/>'
        f'<path d="M{cx - 160} {cy + 6} Q{cx} {cy - 14} {cx + 160} {cy + 6} Q{cx + 120} {cy + 40} {cx} {cy + 34} Q{cx - 120} {cy + 40} {cx - 160} {cy + 6} Z" {s("#141a33")}/>'
        f'<path d="M{cx - 100} {cy + 16} Q{cx} {cy + 4} {cx + 90} {cy + 14}" {line("#5a6690", 4)}/>'
        f'<ellipse cx="{cx}" cy="{cy - 62}" rx="44" ry="38" {s(CREAM)}/>'
        + chinsuko(cx, cy - 62, 56, 30, 0, "capchin", 3)
        + "</g>"
    )


def captain_hair_back(cx, cy):
    return (
        f'<path d="M{cx - 140} {cy - 40} Q{cx - 175} {cy + 80} {cx - 150} {cy + 150} Q{cx - 120} {cy + 175} {cx - 88} {cy + 140} '
        f'L{cx + 88} {cy + 140} Q{cx + 120} {cy + 175} {cx + 150} {cy + 150} Q{cx + 175} {cy + 80} {cx + 140} {cy - 40} Z" {s(HAIR_DARK)}/>'
    )


def captain_hair_front(cx, cy):
    return (
        f'<path d="M{cx - 132} {cy + 40} Q{cx - 150} {cy - 70} {cx - 60} {cy - 102} Q{cx} {cy - 118} {cx + 70} {cy - 100} '
        f'Q{cx + 150} {cy - 70} {cx + 132} {cy + 40} Q{cx + 118} {cy - 8} {cx + 96} {cy - 36} Q{cx + 70} {cy - 10} {cx + 30} {cy - 24} '
        f'Q{cx + 6} {cy - 2} {cx - 30} {cy - 22} Q{cx - 64} {cy - 2} {cx - 92} {cy - 34} Q{cx - 116} {cy - 4} {cx - 132} {cy + 40} Z" {s(HAIR)}/>'
        f'<path d="M{cx - 132} {cy + 40} Q{cx - 150} {cy + 110} {cx - 120} {cy + 140} Q{cx - 110} {cy + 90} {cx - 112} {cy + 20} Z" {s(HAIR)}/>'
        f'<path d="M{cx + 132} {cy + 40} Q{cx + 150} {cy + 110} {cx + 120} {cy + 140} Q{cx + 110} {cy + 90} {cx + 112} {cy + 20} Z" {s(HAIR)}/>'
        f'<path d="M{cx - 70} {cy - 80} Q{cx - 30} {cy - 96} {cx + 10} {cy - 88}" {line("#ff9a6a", 7)}/>'
    )


def eye(x, y, kind, look=0):
    """One of the captain's eyes at (x, y); `kind` picks the expression."""
    if kind == "open":
        return (
            f'<ellipse cx="{x}" cy="{y}" rx="19" ry="27" {s(WHITE, 3)}/>'
            f'<ellipse cx="{x + look}" cy="{y + 3}" rx="15" ry="22" fill="#3a2416"/>'
            f'<ellipse cx="{x + look}" cy="{y + 7}" rx="9" ry="14" fill="#7a3e1a"/>'
            f'<circle cx="{x + look - 6}" cy="{y - 8}" r="6.5" fill="{WHITE}"/><circle cx="{x + look + 6}" cy="{y + 12}" r="3" fill="{WHITE}"/>'
            f'<path d="M{x - 22} {y - 20} Q{x} {y - 34} {x + 22} {y - 20}" {line(OUTLINE, 6)}/>'
        )
    if kind == "sparkle":
        return (
            f'<ellipse cx="{x}" cy="{y}" rx="22" ry="29" {s(WHITE, 3)}/>'
            f'<ellipse cx="{x}" cy="{y + 3}" rx="18" ry="25" fill="#3a2416"/>'
            f'<ellipse cx="{x}" cy="{y + 8}" rx="12" ry="16" fill="#b0561e"/>'
            + sparkle(x - 4, y - 4, 14, WHITE)
            + f'<circle cx="{x + 8}" cy="{y + 14}" r="4" fill="{WHITE}"/>'
            f'<path d="M{x - 25} {y - 22} Q{x} {y - 38} {x + 25} {y - 22}" {line(OUTLINE, 6)}/>'
        )
    if kind == "shock":
        return (
            f'<ellipse cx="{x}" cy="{y}" rx="22" ry="30" {s(WHITE, 4)}/>'
            f'<circle cx="{x}" cy="{y + 2}" r="7" fill="#3a2416"/>'
        )
    if kind == "teary":
        return (
            f'<ellipse cx="{x}" cy="{y + 2}" rx="19" ry="24" {s(WHITE, 3)}/>'
            f'<ellipse cx="{x}" cy="{y + 6}" rx="15" ry="19" fill="#3a2416"/>'
            f'<circle cx="{x - 6}" cy="{y - 3}" r="7" fill="{WHITE}"/><circle cx="{x + 6}" cy="{y + 12}" r="4" fill="{WHITE}"/>'
            f'<path d="M{x - 22} {y + 22} Q{x} {y + 32} {x + 22} {y + 22}" fill="none" stroke="#8fd3ff" stroke-width="7" stroke-linecap="round"/>'
        )
    if kind == "fierce":
        return (
            f'<path d="M{x - 21} {y - 8} L{x + 21} {y - 2} Q{x + 22} {y + 24} {x} {y + 26} Q{x - 22} {y + 24} {x - 21} {y - 8} Z" {s(WHITE, 3)}/>'
            f'<circle cx="{x}" cy="{y + 10}" r="13" fill="#3a2416"/><circle cx="{x - 4}" cy="{y + 5}" r="5" fill="{WHITE}"/>'
            f'<circle cx="{x}" cy="{y + 10}" r="5" fill="#ff8a2a"/>'
        )
    if kind == "smug":
        return (
            f'<path d="M{x - 22} {y + 4} Q{x} {y - 4} {x + 22} {y + 4} Q{x + 18} {y + 22} {x} {y + 22} Q{x - 18} {y + 22} {x - 22} {y + 4} Z" {s(WHITE, 3)}/>'
            f'<circle cx="{x + 4}" cy="{y + 12}" r="9" fill="#3a2416"/>'
            f'<path d="M{x - 26} {y + 2} Q{x} {y - 10} {x + 26} {y + 2}" {line(OUTLINE, 7)}/>'
        )
    if kind == "happy":
        return f'<path d="M{x - 20} {y + 8} Q{x} {y - 20} {x + 20} {y + 8}" {line(OUTLINE, 7)}/>'
    raise ValueError(kind)


FACES = {
    # expression: eyes, brows (inner/outer lift), mouth, arms, extras
    "normal": ("open", (0, 0), "smile", "down", ()),
    "delighted": ("sparkle", (-4, -4), "grin", "clasp", ("blush", "sparkles")),
    "surprised": ("shock", (-18, -12), "o", "down", ("sweat", "lines")),
    "teary": ("teary", (-14, 8), "wobble", "down", ("tears", "blush")),
    "fired": ("fierce", (14, -6), "shout", "fist", ("flames",)),
    "smug": ("smug", (-2, -8), "smirk", "akimbo", ("blush", "shine")),
}


def brow(x, y, k, inner, outer):
    """k is -1 for the left brow, 1 for the right; positive lifts push a brow down."""
    return f'<path d="M{x - 24 * k} {y + outer} Q{x} {y - 8 + (inner + outer) / 2} {x + 24 * k} {y + inner}" {line(HAIR_DARK, 8)}/>'


def mouth(cx, y, kind):
    if kind == "smile":
        return f'<path d="M{cx - 26} {y} Q{cx} {y + 26} {cx + 26} {y} Q{cx} {y + 8} {cx - 26} {y} Z" {s("#c2413a", 3)}/>'
    if kind == "grin":
        return (
            f'<path d="M{cx - 40} {y - 6} Q{cx} {y + 50} {cx + 40} {y - 6} Z" {s("#c2413a", 4)}/>'
            f'<path d="M{cx - 22} {y + 20} Q{cx} {y + 6} {cx + 22} {y + 20} Q{cx} {y + 36} {cx - 22} {y + 20} Z" fill="#ff8a8a"/>'
            f'<path d="M{cx - 36} {y - 4} H{cx + 36} L{cx + 30} {y + 6} H{cx - 30} Z" fill="{WHITE}"/>'
        )
    if kind == "o":
        return f'<ellipse cx="{cx}" cy="{y + 12}" rx="16" ry="22" {s("#8a2430", 4)}/><ellipse cx="{cx}" cy="{y + 24}" rx="9" ry="7" fill="#ff8a8a"/>'
    if kind == "wobble":
        return f'<path d="M{cx - 28} {y + 12} q7 -10 14 0 q7 10 14 0 q7 -10 14 0 q7 10 14 0" {line(OUTLINE, 5)}/>'
    if kind == "shout":
        return (
            f'<path d="M{cx - 34} {y - 4} Q{cx} {y - 12} {cx + 34} {y - 4} Q{cx + 28} {y + 40} {cx} {y + 40} Q{cx - 28} {y + 40} {cx - 34} {y - 4} Z" {s("#8a2430", 4)}/>'
            f'<path d="M{cx - 30} {y - 2} Q{cx} {y - 8} {cx + 30} {y - 2} L{cx + 26} {y + 8} H{cx - 26} Z" fill="{WHITE}"/>'
            f'<ellipse cx="{cx}" cy="{y + 30}" rx="14" ry="7" fill="#ff8a8a"/>'
        )
    if kind == "smirk":
        return f'<path d="M{cx - 26} {y + 8} Q{cx + 4} {y + 22} {cx + 30} {y - 6}" {line(OUTLINE, 6)}/>'
    raise ValueError(kind)


def face_extras(cx, cy, extras):
    out = ""
    if "blush" in extras:
        out += "".join(
            f'<ellipse cx="{cx + k * 78}" cy="{cy + 50}" rx="24" ry="13" fill="#ff7a8a" opacity="0.55"/>'
            + "".join(f'<path d="M{cx + k * 78 - 14 + 10 * i} {cy + 44} l-6 12" {line("#e8413c", 3)}/>' for i in range(3))
            for k in (-1, 1)
        )
    if "sparkles" in extras:
        for x, y, r in ((cx - 205, cy - 90, 26), (cx + 210, cy - 60, 32), (cx + 180, cy + 90, 18), (cx - 190, cy + 60, 16)):
            out += sparkle(x, y, r + 4, OUTLINE) + sparkle(x, y, r, "#fff2a0")
    if "sweat" in extras:
        out += (
            f'<path d="M{cx + 150} {cy - 70} q-20 34 0 44 q20 -10 0 -44 z" {s("#9fdcff", 3)}/>'
            f'<path d="M{cx - 160} {cy - 30} q-16 28 0 36 q16 -8 0 -36 z" {s("#9fdcff", 3)}/>'
        )
    if "lines" in extras:
        out += "".join(
            f'<path d="M{cx + k * 175} {cy - 150 + 36 * i} l{k * 40} {-20 + 14 * i}" {line(OUTLINE, 6)}/>' for k in (-1, 1) for i in range(3)
        )
    if "tears" in extras:
        for k in (-1, 1):
            x = cx + k * 50
            out += (
                f'<path d="M{x - 10} {cy + 40} Q{x - 16} {cy + 90} {x - 4} {cy + 120} Q{x + 10} {cy + 90} {x + 8} {cy + 40} Z" '
                f'fill="#8fd3ff" stroke="#4aa8ff" stroke-width="3" opacity="0.9"/>'
            )
    if "shine" in extras:
        out += sparkle(cx + 200, cy - 110, 34, OUTLINE) + sparkle(cx + 200, cy - 110, 29, "#fff2a0")
        out += sparkle(cx - 210, cy - 40, 20, OUTLINE) + sparkle(cx - 210, cy - 40, 16, "#fff2a0")
    return out


def flames(cx, base, width, height, colours=("#ff5a1a", "#ffb020", "#ffe27a")):
    out = ""
    for i, c in enumerate(colours):
        w = width * (1 - 0.25 * i)
        h = height * (1 - 0.25 * i)
        n = 7
        d = f"M{cx - w / 2} {base} "
        for j in range(n):
            x0 = cx - w / 2 + w * j / n
            x1 = x0 + w / n
            peak = base - h * (0.6 + 0.4 * math.sin((j + 0.5) / n * math.pi))
            d += f"Q{x0 + w / n * 0.1} {peak + h * 0.25} {x0 + w / n * 0.5} {peak} Q{x1 - w / n * 0.1} {peak + h * 0.25} {x1} {base - h * 0.3} "
        d += f"L{cx + w / 2} {base} Z"
        out += f'<path d="{d}" fill="{c}" opacity="0.9"/>'
    return out


def captain(expression, cx=360, cy=250, with_body=True):
    """Captain Osret from the chest up; (cx, cy) is the centre of her face."""
    eyes, (inner, outer), mouth_kind, arms, extras = FACES[expression]
    out = ""
    if "flames" in extras:
        out += flames(cx, 560, 700, 480)
    out += captain_hair_back(cx, cy)
    if with_body:
        out += captain_body(cx, cy + 110, arms)
    out += (
        f'<ellipse cx="{cx}" cy="{cy + 6}" rx="120" ry="112" {s(SKIN)}/>'
        f'<ellipse cx="{cx - 122}" cy="{cy + 20}" rx="16" ry="24" {s(SKIN)}/>'
        f'<ellipse cx="{cx + 122}" cy="{cy + 20}" rx="16" ry="24" {s(SKIN)}/>'
    )
    out += captain_hair_front(cx, cy)
    look = 4 if expression == "smug" else 0
    out += eye(cx - 46, cy + 10, eyes, look) + eye(cx + 46, cy + 10, eyes, look)
    out += brow(cx - 48, cy - 38, -1, inner, outer) + brow(cx + 48, cy - 38, 1, inner, outer)
    out += f'<path d="M{cx - 3} {cy + 40} q5 5 8 0" {line(SKIN_SHADE, 4)}/>'
    out += mouth(cx, cy + 62, mouth_kind)
    out += captain_cap(cx + 4, cy - 96, -6 if expression == "smug" else -3)
    out += face_extras(cx, cy, extras)
    return out


# ---- the Turmeric King --------------------------------------------------------------------

KING_FACES = {
    "sneer": ("narrow", "raised", "sneer", ()),
    "flustered": ("swirl", "worried", "wobble", ("sweat", "askew")),
    "friendly": ("happy", "soft", "smile", ("blush", "chinsuko")),
}


def king_eye(x, y, kind, k):
    if kind == "narrow":
        return (
            f'<path d="M{x - 28} {y} Q{x} {y - 14} {x + 28} {y} Q{x} {y + 18} {x - 28} {y} Z" {s("#fff7c8", 3)}/>'
            f'<circle cx="{x + 6 * k}" cy="{y + 1}" r="8" fill="{OUTLINE}"/>'
            f'<path d="M{x - 30} {y - 2} Q{x} {y - 12} {x + 30} {y - 2}" {line(OUTLINE, 6)}/>'
        )
    if kind == "swirl":
        pts = " ".join(
            f"{x + (2 + t * 0.7) * math.cos(t * 0.5):.1f},{y + (2 + t * 0.7) * math.sin(t * 0.5):.1f}" for t in range(0, 34)
        )
        return f'<circle cx="{x}" cy="{y}" r="27" {s("#fff7c8", 3)}/><polyline points="{pts}" {line(OUTLINE, 4)}/>'
    if kind == "happy":
        return f'<path d="M{x - 24} {y + 8} Q{x} {y - 22} {x + 24} {y + 8}" {line(OUTLINE, 8)}/>'
    raise ValueError(kind)


def king_brow(x, y, kind, k):
    if kind == "raised":
        lift = -16 if k > 0 else 0
        a, b = (lift - 6, 22) if k < 0 else (22, lift - 16)
        return f'<path d="M{x - 46} {y + a} Q{x} {y - 6 + (a + b) / 2} {x + 46} {y + b}" {line("#5a2a0a", 24)}/>'
    if kind == "worried":
        inner, outer = (-20, 10)
        a, b = (outer, inner) if k < 0 else (inner, outer)
        return f'<path d="M{x - 40} {y + a} Q{x} {y - 12 + (a + b) / 2} {x + 40} {y + b}" {line("#5a2a0a", 20)}/>'
    a, b = (4, -8) if k < 0 else (-8, 4)
    return f'<path d="M{x - 40} {y + a} Q{x} {y - 20} {x + 40} {y + b}" {line("#5a2a0a", 20)}/>'


def king_mouth(cx, y, kind):
    if kind == "sneer":
        return (
            f'<path d="M{cx - 60} {y} Q{cx} {y + 20} {cx + 70} {y - 24} Q{cx + 30} {y + 46} {cx - 40} {y + 24} Z" {s("#7a1e1e", 4)}/>'
            f'<path d="M{cx - 50} {y + 6} L{cx - 40} {y + 22} L{cx - 28} {y + 10} L{cx - 16} {y + 24} L{cx - 2} {y + 10} L{cx + 12} {y + 22} '
            f'L{cx + 26} {y + 4} L{cx + 40} {y + 12} L{cx + 60} {y - 16} Q{cx} {y + 16} {cx - 50} {y + 6} Z" fill="{WHITE}"/>'
        )
    if kind == "wobble":
        return (
            f'<path d="M{cx - 50} {y + 16} q12 -16 25 0 q12 16 25 0 q12 -16 25 0 q12 16 25 0" {line(OUTLINE, 7)}/>'
        )
    return (
        f'<path d="M{cx - 46} {y - 4} Q{cx} {y + 56} {cx + 46} {y - 4} Q{cx} {y + 14} {cx - 46} {y - 4} Z" {s("#c2413a", 4)}/>'
        f'<ellipse cx="{cx}" cy="{y + 26}" rx="18" ry="7" fill="#ff8a8a"/>'
    )


def king_crown(cx, top, tilt=0):
    return (
        f'<g transform="rotate({tilt} {cx} {top + 30})">'
        f'<path d="M{cx - 44} {top + 50} L{cx - 50} {top} L{cx - 24} {top + 24} L{cx} {top - 10} L{cx + 24} {top + 24} '
        f'L{cx + 50} {top} L{cx + 44} {top + 50} Z" {s("#ffd23a")}/>'
        f'<circle cx="{cx}" cy="{top + 32}" r="9" {s(RED, 3)}/>'
        f'<circle cx="{cx - 50}" cy="{top}" r="6" {s(WHITE, 3)}/><circle cx="{cx + 50}" cy="{top}" r="6" {s(WHITE, 3)}/>'
        f'<circle cx="{cx}" cy="{top - 10}" r="6" {s(WHITE, 3)}/></g>'
    )


def king(expression, cx=360, cy=270, scale=1.0):
    """The Turmeric King: a knobbly turmeric root with a cape and a tiny crown."""
    eyes, brows, mouth_kind, extras = KING_FACES[expression]
    g = f'<g transform="translate({cx} {cy}) scale({scale}) translate({-360} {-270})">'
    g += (
        f'<path d="M110 540 Q120 380 230 350 L490 350 Q600 380 610 540 Z" {s(CAPE)}/>'
        f'<path d="M150 540 Q170 420 250 390 L470 390 Q550 420 570 540 Z" fill="#8a1526"/>'
        f'<path d="M220 352 Q360 420 500 352 L520 380 Q360 450 200 380 Z" {s(GOLD)}/>'
    )
    # cape collar behind, then the knobbly rhizome with its rings and side roots
    g += (
        f'<path d="M180 420 L120 200 L250 330 Z M540 420 L600 200 L470 330 Z" {s(CAPE)}/>'
        f'<path d="M196 400 L150 250 L244 340 Z M524 400 L570 250 L476 340 Z" fill="#8a1526"/>'
        f'<path d="M250 120 Q210 60 232 30 Q262 20 290 80 Z" {s(ROOT, 5)}/>'
        f'<path d="M470 120 Q520 66 500 34 Q470 24 440 84 Z" {s(ROOT, 5)}/>'
        f'<path d="M360 80 Q430 60 470 100 Q530 110 540 170 Q580 220 556 280 Q576 350 510 390 '
        f'Q480 440 410 436 Q360 456 310 436 Q240 440 210 390 Q144 350 164 280 Q140 220 180 170 '
        f'Q190 110 250 100 Q290 66 360 80 Z" {s(ROOT, 5)}/>'
        f'<path d="M186 180 Q200 200 194 226 M534 180 Q520 200 526 226 M176 300 Q196 316 192 344 M544 300 Q524 316 528 344 '
        f'M300 98 Q316 110 312 128 M420 96 Q404 108 408 126 M300 432 Q316 420 330 434 M392 434 Q406 420 420 432" {line(ROOT_DARK, 5)}/>'
        f'<path d="M246 126 Q300 104 356 108" {line("#ffe08a", 14)}/>'
        f'<path d="M166 250 Q110 250 84 214 Q76 198 92 196 Q118 214 150 222" {s(ROOT, 4)}/>'
        f'<path d="M554 250 Q610 250 636 214 Q644 198 628 196 Q602 214 570 222" {s(ROOT, 4)}/>'
    )
    tilt = -18 if "askew" in extras else 0
    g += king_crown(380 if tilt else 360, 20 if not tilt else 32, tilt)
    g += king_eye(300, 240, eyes, -1) + king_eye(420, 240, eyes, 1)
    g += king_brow(296, 196, brows, -1) + king_brow(424, 196, brows, 1)
    g += f'<ellipse cx="360" cy="290" rx="20" ry="14" fill="{ROOT_DARK}"/>'
    g += (
        f'<path d="M360 306 Q330 290 300 304 Q276 318 262 300 Q268 330 300 326 Q336 322 360 310 '
        f'Q384 322 420 326 Q452 330 458 300 Q444 318 420 304 Q390 290 360 306 Z" {s("#5a2a0a", 4)}/>'
    )
    g += king_mouth(360, 338, mouth_kind)
    if "sweat" in extras:
        g += (
            f'<path d="M560 140 q-22 38 0 50 q22 -12 0 -50 z" {s("#9fdcff", 3)}/>'
            f'<path d="M170 170 q-18 32 0 42 q18 -10 0 -42 z" {s("#9fdcff", 3)}/>'
            f'<path d="M600 300 q-14 26 0 34 q14 -8 0 -34 z" {s("#9fdcff", 3)}/>'
        )
    if "blush" in extras:
        g += "".join(f'<ellipse cx="{x}" cy="300" rx="28" ry="14" fill="#ff6a5a" opacity="0.55"/>' for x in (250, 470))
    if "chinsuko" in extras:
        g += chinsuko(590, 196, 96, 52, -14, "kingchin", 4) + sparkle(640, 140, 18, "#fff2a0")
    return g + "</g>"


PORTRAITS = {
    "01": lambda: captain("normal"),
    "02": lambda: captain("delighted"),
    "03": lambda: captain("surprised"),
    "04": lambda: captain("teary"),
    "05": lambda: captain("fired"),
    "06": lambda: captain("smug"),
    "07": lambda: king("sneer"),
    "08": lambda: king("flustered"),
    "09": lambda: king("friendly"),
}


def portraits(out):
    defs = chinsuko_defs("capchin") + chinsuko_defs("kingchin")
    for number, draw in PORTRAITS.items():
        write(out, f"Talk/osret_face{number}.svg", svg(720, 520, draw(), defs))


# ---- talk screen --------------------------------------------------------------------------
# display2 (behind the portrait) and display1 (over it) share the top 720 x 540; wordbg
# hangs under them to the bottom of the screen and holds the bubble log from y 90 to 720.

TOP_H = 540
WORDBG_H = 740


def display2():
    defs = space_defs() + radial("glow", [(0, "#5f8ee0aa"), (1, "#5f8ee000")], r=0.5)
    rng = random.Random(52)
    body = (
        deep_space(720, TOP_H, 5, 160)
        + f'<ellipse cx="360" cy="300" rx="330" ry="250" fill="url(#glow)"/>'
        + f'<circle cx="-40" cy="600" r="230" fill="#2c4fa0" opacity="0.7"/>'
        + f'<circle cx="-40" cy="600" r="230" fill="none" stroke="#5f86d8" stroke-width="10" opacity="0.5"/>'
        + f'<circle cx="640" cy="120" r="46" fill="#ffb347" opacity="0.55"/>'
        + f'<ellipse cx="640" cy="120" rx="86" ry="16" fill="none" stroke="#ffd98a" stroke-width="5" opacity="0.5"/>'
        + "".join(sparkle(rng.uniform(30, 690), rng.uniform(30, 480), rng.uniform(5, 9), "#fff6d8") for _ in range(8))
    )
    return svg(720, TOP_H, body, defs)


def display1():
    """The window frame over the portrait: open in the middle, a console bar at the bottom."""
    frame = (
        f'<path d="M0 0 H720 V{TOP_H} H0 Z M18 60 Q18 18 60 18 H660 Q702 18 702 60 V500 H18 Z" '
        f'fill="{COAT}" fill-rule="evenodd"/>'
        f'<path d="M18 60 Q18 18 60 18 H660 Q702 18 702 60 V500 H18 Z" fill="none" stroke="{GOLD}" stroke-width="6"/>'
        f'<path d="M18 60 Q18 18 60 18 H660 Q702 18 702 60 V500 H18 Z" fill="none" stroke="{OUTLINE}" stroke-width="2" '
        f'transform="translate(0 0)"/>'
        f'<rect x="0" y="{TOP_H - 44}" width="720" height="44" fill="{COAT_DARK}"/>'
        f'<rect x="0" y="{TOP_H - 46}" width="720" height="6" fill="{GOLD}"/>'
        f'<rect x="0" y="{TOP_H - 4}" width="720" height="4" fill="{OUTLINE}"/>'
        + "".join(
            f'<circle cx="{40 + 80 * i}" cy="{TOP_H - 20}" r="7" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
            for i, c in enumerate([MINT, GOLD, ORANGE, SKY, MINT, GOLD, ORANGE, SKY, MINT])
        )
        + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#4a5fae"/>' for x in (9, 711) for y in range(40, 490, 50))
    )
    return svg(720, TOP_H, frame)


def wordbg(lang):
    rng = random.Random(9)
    defs = linear("logbg", [(0, "#16275a"), (1, "#0e1b44")])
    body = (
        f'<rect width="720" height="{WORDBG_H}" fill="url(#logbg)"/>'
        + "".join(
            f'<circle cx="{x}" cy="{y}" r="2" fill="#3a55a0" opacity="0.6"/>' for x in range(24, 720, 48) for y in range(114, WORDBG_H, 48)
        )
        + stars(rng, 720, WORDBG_H, 40, 1.6)
        + f'<rect x="0" y="0" width="720" height="80" fill="{COAT_DARK}"/>'
        + f'<rect x="0" y="78" width="720" height="5" fill="{GOLD}" opacity="0.8"/>'
        + plate(360, 40, 300, 52, lang("艦内通信ログ", "Ship's Comm Log"), 28, COAT, CREAM)
        + "".join(chinsuko(x, 40, 56, 30, 0, "logchin", 3) for x in (70, 150, 570, 650))
        + f'<rect x="8" y="92" width="704" height="{WORDBG_H - 102}" rx="26" fill="none" stroke="#33488e" stroke-width="4"/>'
    )
    return svg(720, WORDBG_H, body, defs + chinsuko_defs("logchin"))


def bubble(w, h, fill, shade, tail):
    """A speech bubble whose middle rows (between the caps) are all alike, so it stretches tall."""
    y0, y1, r = 30, h - 10, 26
    return (
        f'<rect x="6" y="{y0 + 6}" width="{w - 12}" height="{y1 - y0}" rx="{r}" fill="{OUTLINE}" opacity="0.3"/>'
        + tail
        + rounded(6, y0, w - 12, y1 - y0, r, fill, sw=SW)
        + f'<rect x="{6 + r}" y="{y0 + 8}" width="{w - 12 - 2 * r}" height="12" rx="6" fill="#ffffff" opacity="0.7"/>'
        + f'<rect x="16" y="{y1 - 14}" width="{w - 32}" height="6" rx="3" fill="{shade}" opacity="0.6"/>'
    )


def tail(x, fill):
    """A speech tail rising from the bubble's top edge at x, drawn over the edge it opens."""
    return (
        f'<path d="M{x} 34 L{x + 34} 2 L{x + 46} 34 Z" fill="{fill}" stroke="{OUTLINE}" stroke-width="{SW}" stroke-linejoin="round"/>',
        f'<path d="M{x + 4} 36 L{x + 33} 8 L{x + 42} 36 Z" fill="{fill}"/>',
    )


def word1():
    """The player's own bubble: sky blue, its tail on the right."""
    back, front = tail(590, "#e3f2ff")
    return svg(706, 257, bubble(706, 257, "#e3f2ff", "#9cc9f2", back) + front)


def word2():
    """The named bubble: cream, its tail up towards the portrait, a name plate at the top right."""
    back, front = tail(80, CREAM)
    name_plate = (
        f'<rect x="494" y="12" width="164" height="52" rx="26" fill="{OUTLINE}" opacity="0.35"/>'
        + rounded(494, 6, 164, 52, 26, COAT, sw=SW)
        + f'<rect x="500" y="12" width="152" height="40" rx="20" fill="none" stroke="{GOLD}" stroke-width="3"/>'
    )
    return svg(706, 219, bubble(706, 219, CREAM, CREAM_DARK, back) + front + name_plate)


def arrow():
    """The blinking 'next' mark: it points down in bubbles and, turned, right on the note."""
    return svg(
        40, 34,
        f'<path d="M4 5 H36 L20 30 Z" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>'
        f'<path d="M11 9 H26 L18 20 Z" fill="#ffd08a"/>',
    )


def collection_background():
    rng = random.Random(77)
    defs = space_defs() + radial("neb", [(0, "#6a4c9c"), (1, "#6a4c9c00")]) + radial("neb2", [(0, "#c27a2c"), (1, "#c27a2c00")])
    arms = ""
    for k in range(2):
        pts = []
        for i in range(80):
            tt = i / 79.0
            a = k * math.pi + tt * 3 * math.pi
            rr = 20 + 300 * tt
            pts.append(f"{360 + rr * math.cos(a):.1f},{700 + rr * 0.45 * math.sin(a):.1f}")
        arms += f'<polyline points="{" ".join(pts)}" fill="none" stroke="#8aa0ff" stroke-width="26" opacity="0.08" stroke-linecap="round"/>'
    body = (
        deep_space(720, 1280, 11, 420)
        + f'<ellipse cx="160" cy="300" rx="300" ry="200" fill="url(#neb)" opacity="0.5"/>'
        + f'<ellipse cx="600" cy="1050" rx="300" ry="220" fill="url(#neb2)" opacity="0.35"/>'
        + arms
        + "".join(sparkle(rng.uniform(20, 700), rng.uniform(20, 1260), rng.uniform(4, 10), "#fff6d8") for _ in range(24))
    )
    return svg(720, 1280, body, defs)


# ---- diary note screen ----------------------------------------------------------------------
# A page hangs from y 108 under the title; body line k sits on (78, page height - 85 - 61.5k)
# and the date on (690, 970), so the page is 1064 tall to keep the date above the first line.

NOTE_H = 1064
NOTE_LINES = 14


def note_title(lang):
    body = (
        f'<rect width="720" height="108" fill="{COAT}"/>'
        f'<rect y="96" width="720" height="8" fill="{GOLD}"/><rect y="104" width="720" height="4" fill="{OUTLINE}"/>'
        + text(360, 50, lang("ミルフォス号 航海日誌", "The Milfos Logbook"), 44, CREAM, room=500)
        + chinsuko(70, 52, 70, 38, -10, "ntchin", 3)
        + f'<g transform="translate(650 52) rotate(35)"><rect x="-9" y="-38" width="18" height="62" rx="4" {s(ORANGE, 3)}/>'
        f'<path d="M-9 24 L0 42 L9 24 Z" {s(CREAM, 3)}/><rect x="-9" y="-38" width="18" height="12" rx="3" {s(PINK, 3)}/></g>'
    )
    return svg(720, 108, body, chinsuko_defs("ntchin"))


def note_page(lang):
    rules = "".join(
        f'<path d="M60 {85 + 61.5 * k + 6:.1f} H684" stroke="#9cc0e8" stroke-width="2.5"/>' for k in range(1, NOTE_LINES + 1)
    )
    rings = "".join(
        f'<circle cx="40" cy="{y}" r="9" fill="#6b6f86" stroke="{OUTLINE}" stroke-width="3"/>'
        f'<path d="M22 {y - 14} Q40 {y - 30} 48 {y - 4}" fill="none" stroke="#c9ccd8" stroke-width="6" stroke-linecap="round"/>'
        for y in range(130, NOTE_H - 60, 120)
    )
    body = (
        f'<rect x="16" y="14" width="696" height="{NOTE_H - 22}" rx="22" fill="{OUTLINE}" opacity="0.35"/>'
        + rounded(12, 6, 696, NOTE_H - 22, 22, "#fffaf0", sw=SW)
        + f'<path d="M66 14 V{NOTE_H - 20}" stroke="#f0a0a0" stroke-width="3"/>'
        + rules
        + f'<path d="M380 {100} H690" stroke="#c27a2c" stroke-width="3" stroke-dasharray="8 6"/>'
        + rings
        + chinsuko(140, NOTE_H - 60, 80, 42, -8, "npchin", 4)
        + text(300, NOTE_H - 56, lang("きょうも おいしく！", "Bake it tasty today!"), 24, "#c27a2c", stroke=None, room=260)
    )
    return svg(720, NOTE_H, body, chinsuko_defs("npchin"))


# ---- story history --------------------------------------------------------------------------

TILE_H = 252
HEAD_H = 504


def history_pattern(height, seed):
    """Faint stars and chinsuko crumbs repeating every tile height, so tiles meet without a seam."""
    rng = random.Random(seed)
    dots = []
    for _ in range(70):
        x, y, r = rng.uniform(0, 720), rng.uniform(0, TILE_H), rng.uniform(0.8, 2.4)
        colour = rng.choice(["#ffffff", "#ffe9b0", "#9fb6ff"])
        for rep in range(height // TILE_H):
            dots.append(f'<circle cx="{x:.1f}" cy="{y + rep * TILE_H:.1f}" r="{r:.2f}" fill="{colour}" opacity="0.7"/>')
    stripes = "".join(
        f'<rect x="0" y="{y}" width="720" height="{TILE_H // 2}" fill="#ffffff" opacity="0.025"/>' for y in range(0, height, TILE_H)
    )
    return f'<rect width="720" height="{height}" fill="#13245a"/>' + stripes + "".join(dots)


def history_rails(height):
    return "".join(f'<rect x="{x}" y="0" width="8" height="{height}" fill="{GOLD}" opacity="0.5"/>' for x in (0, 712))


def history_background1():
    defs = linear("hhead", [(0, "#0b1640"), (1, "#13245a")])
    body = (
        history_pattern(HEAD_H, 3)
        + f'<rect width="720" height="220" fill="url(#hhead)"/>'
        + history_rails(HEAD_H)
        + f'<path d="M0 0 H720 V24 Q360 60 0 24 Z" fill="{COAT}"/><path d="M0 24 Q360 60 720 24" fill="none" stroke="{GOLD}" stroke-width="5"/>'
    )
    return svg(720, HEAD_H, body, defs)


def history_background2():
    return svg(720, TILE_H, history_pattern(TILE_H, 3) + history_rails(TILE_H))


def history_label(lang):
    body = (
        f'<path d="M120 20 L60 20 L84 48 L60 76 L150 76 Z M600 20 L660 20 L636 48 L660 76 L570 76 Z" {s("#b83a1a")}/>'
        + rounded(130, 8, 460, 66, 18, RED, sw=SW)
        + gloss(130, 8, 460, 66, 18)
        + text(360, 42, lang("ストーリー", "Story"), 40, WHITE, room=420)
        + sparkle(112, 36, 10, "#fff2a0") + sparkle(608, 36, 10, "#fff2a0")
    )
    return svg(720, 90, body)


def history_cell(face, band, icon):
    """A 160 x 160 cell with a dark band at the bottom where the white caption sits."""
    return (
        f'<rect x="8" y="12" width="144" height="144" rx="22" fill="{OUTLINE}" opacity="0.4"/>'
        + rounded(8, 6, 144, 144, 22, face, sw=SW)
        + f'<path d="M10 116 H150 V128 Q150 148 130 148 H30 Q10 148 10 128 Z" fill="{band}"/>'
        + gloss(8, 6, 144, 100, 22)
        + icon
    )


def history_talk():
    icon = (
        f'<path d="M34 30 H126 Q136 30 136 40 V84 Q136 94 126 94 H74 L54 110 L58 94 H34 Q24 94 24 84 V40 Q24 30 34 30 Z" {s(WHITE)}/>'
        + "".join(f'<circle cx="{x}" cy="62" r="8" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="3"/>' for x in (52, 80, 108))
    )
    return svg(160, 160, history_cell("#ffb347", COAT, icon))


def history_note():
    icon = (
        f'<path d="M30 30 Q55 24 80 34 Q105 24 130 30 V100 Q105 94 80 104 Q55 94 30 100 Z" {s("#fffaf0")}/>'
        f'<path d="M80 34 V104" {line()}/>'
        + "".join(f'<path d="M40 {48 + 12 * i} H70 M90 {48 + 12 * i} H120" {line("#9cc0e8", 3)}/>' for i in range(4))
        + f'<rect x="112" y="20" width="12" height="30" fill="{RED}" stroke="{OUTLINE}" stroke-width="2"/>'
    )
    return svg(160, 160, history_cell("#5fd6b4", COAT, icon))


def history_locked(lang):
    icon = (
        f'<path d="M58 62 V48 Q58 26 80 26 Q102 26 102 48 V62" fill="none" stroke="{OUTLINE}" stroke-width="18" stroke-linecap="round"/>'
        f'<path d="M58 62 V48 Q58 26 80 26 Q102 26 102 48 V62" fill="none" stroke="#a0a6bf" stroke-width="9" stroke-linecap="round"/>'
        + rounded(44, 58, 72, 60, 12, "#c9ccd8", sw=SW)
        + text(80, 88, lang("？", "?"), 34, "#565a70", stroke=None)
    )
    return svg(160, 160, history_cell("#3a4266", "#3a4266", icon))


def screens(out):
    write(out, "display1.svg", display1())
    write(out, "display2.svg", display2())
    write(out, "word1.svg", word1())
    write(out, "word2.svg", word2())
    write(out, "arrow.svg", arrow())
    write(out, "collection/collectionBackground.svg", collection_background())
    write(out, "StoryHistory/HistoryBackground1.svg", history_background1())
    write(out, "StoryHistory/HistoryBackground2.svg", history_background2())
    write(out, "StoryHistory/HistoryTalk.svg", history_talk())
    write(out, "StoryHistory/HistoryNote.svg", history_note())
    for lang in LANGUAGES:
        write(out, lang.path("wordbg.svg"), wordbg(lang))
        write(out, lang.path("note_title.svg"), note_title(lang))
        write(out, lang.path("note.svg"), note_page(lang))
        write(out, lang.path("StoryHistory/StoryHistoryLabel.svg"), history_label(lang))
        write(out, lang.path("StoryHistory/noOpen.svg"), history_locked(lang))


# ---- scenes: the ship, the crew, busts ------------------------------------------------------

def bust(draw, x, y, scale, clip_id):
    """A portrait drawing placed with its 720 x 520 frame's top-left at (x, y)."""
    return (
        f'<clipPath id="{clip_id}"><rect width="720" height="520"/></clipPath>'
        f'<g transform="translate({x} {y}) scale({scale})"><g clip-path="url(#{clip_id})">{draw}</g></g>'
    )


def ship(cx, cy, scale=1.0, gid="shipchin"):
    """The ship-works Milfos: a cream hull carrying a little factory with a chimney."""
    body = (
        f'<path d="M-190 10 L-250 -30 L-250 50 Z" {s(RED)}/>'
        f'<path d="M-200 -4 L-270 -20 Q-300 10 -270 40 L-200 26 Z" fill="#ffd24a" opacity="0.9"/>'
        f'<path d="M-40 -70 V-150 H0 V-70 Z" {s("#8a8fa8")}/>'
        f'<circle cx="-10" cy="-176" r="22" fill="{WHITE}" opacity="0.8"/><circle cx="20" cy="-204" r="16" fill="{WHITE}" opacity="0.6"/>'
        f'<path d="M-120 -40 V-110 L-80 -80 V-110 L-40 -80 V-110 L0 -80 V-110 L40 -80 V-40 Z" {s("#ffb347")}/>'
        f'<path d="M-210 0 Q-200 -60 -80 -60 H120 Q230 -60 250 10 Q230 70 100 76 H-120 Q-210 70 -210 0 Z" {s(CREAM)}/>'
        f'<path d="M-200 24 Q-100 54 0 54 Q120 54 244 22" fill="none" stroke="{ORANGE}" stroke-width="14"/>'
        + "".join(f'<circle cx="{x}" cy="-12" r="16" {s(SKY, 3)}/><circle cx="{x - 5}" cy="-17" r="5" fill="{WHITE}"/>' for x in (-130, -80, -30, 20))
        + f'<ellipse cx="140" cy="-6" rx="56" ry="40" {s(GOLD)}/>'
        + chinsuko(140, -8, 70, 38, 0, gid, 3)
        + text(-60, 42, "MILFOS", 22, COAT, stroke=None, extra='letter-spacing="4"')
        + f'<path d="M-90 -54 Q60 -74 200 -40" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.6" stroke-linecap="round"/>'
    )
    return f'<g transform="translate({cx} {cy}) scale({scale})">{body}</g>'


def crew(cx, cy, scale=1.0, hair="#6a3a1a", cap=CREAM, wave=True, face="smile"):
    """A crew member in the navy jumpsuit: the player and the rest of the works."""
    arm = (
        f'<path d="M34 -10 Q70 -40 74 -84" {line(OUTLINE, 22)}/><path d="M34 -10 Q70 -40 74 -84" {line(COAT, 14)}/>'
        f'<circle cx="74" cy="-92" r="14" {s(SKIN, 3)}/>'
        if wave
        else f'<path d="M34 -10 Q50 20 44 50" {line(OUTLINE, 22)}/><path d="M34 -10 Q50 20 44 50" {line(COAT, 14)}/>'
    )
    mouth_path = (
        f'<path d="M-12 -54 Q0 -42 12 -54" {line(OUTLINE, 4)}/>' if face == "smile"
        else f'<ellipse cx="0" cy="-50" rx="8" ry="10" {s("#8a2430", 3)}/>'
    )
    body = (
        f'<path d="M-34 -20 Q-40 60 -34 90 H34 Q40 60 34 -20 Q0 -30 -34 -20 Z" {s(COAT)}/>'
        f'<path d="M-34 -10 Q-54 20 -46 50" {line(OUTLINE, 22)}/><path d="M-34 -10 Q-54 20 -46 50" {line(COAT, 14)}/>'
        + arm
        + f'<rect x="-12" y="0" width="24" height="18" rx="4" {s(GOLD, 3)}/>'
        f'<circle cx="0" cy="-70" r="44" {s(SKIN)}/>'
        f'<path d="M-44 -70 Q-48 -120 0 -118 Q48 -120 44 -70 Q30 -96 0 -94 Q-30 -96 -44 -70 Z" {s(hair)}/>'
        f'<path d="M-42 -100 Q0 -140 42 -100 Z" {s(cap)}/><path d="M-46 -98 H46" {line(OUTLINE, 8)}/><path d="M-44 -98 H44" {line(COAT, 4)}/>'
        f'<ellipse cx="-15" cy="-72" rx="5" ry="7" fill="{OUTLINE}"/><ellipse cx="15" cy="-72" rx="5" ry="7" fill="{OUTLINE}"/>'
        + mouth_path
        + f'<ellipse cx="-28" cy="-58" rx="8" ry="5" fill="#ff7a8a" opacity="0.5"/><ellipse cx="28" cy="-58" rx="8" ry="5" fill="#ff7a8a" opacity="0.5"/>'
    )
    return f'<g transform="translate({cx} {cy}) scale({scale})">{body}</g>'


def happy_ukon(cx, cy, size, cap=False):
    """A turmeric-planet native in a good mood; with a crew cap it is Ukota, who lives aboard."""
    k = size / 100.0
    body = (
        f'<path d="M0 -40 Q24 -50 32 -30 Q50 -24 44 -4 Q52 18 34 30 Q20 44 0 38 Q-22 46 -36 30 Q-52 16 -44 -4 '
        f'Q-50 -26 -30 -32 Q-22 -50 0 -40 Z" {s(ROOT, 4 / k)}/>'
        f'<path d="M-30 -10 Q-24 -12 -22 -4 M20 22 Q26 20 28 28" {line(ROOT_DARK, 3 / k)}/>'
        f'<path d="M-22 -2 Q-15 -12 -8 -2 M8 -2 Q15 -12 22 -2" {line(OUTLINE, 4.5 / k)}/>'
        f'<path d="M-12 10 Q0 24 12 10 Z" {s("#c2413a", 3 / k)}/>'
        f'<ellipse cx="-26" cy="8" rx="7" ry="4" fill="#ff6a5a" opacity="0.6"/><ellipse cx="26" cy="8" rx="7" ry="4" fill="#ff6a5a" opacity="0.6"/>'
    )
    if cap:
        body += (
            f'<path d="M-26 -34 Q0 -62 26 -34 Z" {s(CREAM, 3.5 / k)}/>'
            f'<path d="M-30 -34 H30" {line(OUTLINE, 8 / k)}/><path d="M-28 -34 H28" {line(COAT, 4 / k)}/>'
        )
    return f'<g transform="translate({cx} {cy}) scale({k})">{body}</g>'


def ukon(index, x, y, size):
    return place(UKON_MOTIFS[index % len(UKON_MOTIFS)], x - size / 2, y - size / 2, size)


def chin(cx, cy, w, rot=0, gid="scchin"):
    return chinsuko(cx, cy, w, w * 0.52, rot, gid, 4)


def tap_hand(x, y, scale=1.0):
    return (
        f'<g transform="translate({x} {y}) scale({scale})">'
        f'<path d="M-8 80 L-14 40 Q-16 30 -8 30 Q-2 30 -1 38 L0 0 Q0 -10 9 -10 Q18 -10 18 0 L18 30 '
        f'Q28 28 30 36 Q40 34 42 44 L40 74 Q36 88 20 88 Z" {s(SKIN)}/>'
        + "".join(f'<path d="M{-30 + 14 * i} {-20 + 6 * i} l-14 -14" {line(ORANGE, 6)}/>' for i in range(3))
        + "</g>"
    )


def frame_panel(x, y, w, h, fill="#13245a"):
    return (
        f'<rect x="{x}" y="{y + 8}" width="{w}" height="{h}" rx="28" fill="{OUTLINE}" opacity="0.45"/>'
        + rounded(x, y, w, h, 28, fill, sw=5)
        + f'<rect x="{x + 10}" y="{y + 10}" width="{w - 20}" height="{h - 20}" rx="20" fill="none" stroke="{GOLD}" stroke-width="3" opacity="0.7"/>'
    )


# ---- the opening story ----------------------------------------------------------------------
# Placed from y 130 of a 1630 scroll area, so 1500 tall. The first screen shows its top
# 1180 points above the banner: a hint at its foot says there is more below, and the
# fourth panel peeks out under it. The "next" button stands on the bottom 120 points,
# which are kept free, and the foot fades to the black of the scroll view under it.

OPEN_H = 1500
PANEL_SCALE = 0.94


def shrunk(body, top, new_top):
    """A panel drawn at its old place, made a little smaller and moved up to new_top."""
    dx = 360 - PANEL_SCALE * 360
    dy = new_top - PANEL_SCALE * top
    return f'<g transform="translate({dx:.1f},{dy:.1f}) scale({PANEL_SCALE})">{body}</g>'


def opening(lang):
    defs = (
        space_defs() + chinsuko_defs("scchin") + chinsuko_defs("shipchin") + chinsuko_defs("capchin")
        + f'<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000000" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#000000" stop-opacity="1"/></linearGradient>'
    )
    body = deep_space(720, OPEN_H, 21, 500)
    body += f'<rect x="0" y="{OPEN_H - 130}" width="720" height="130" fill="url(#fade)"/>'
    body += plate(360, 58, 560, 76, lang("ミルフォス号の ものがたり", "The Story of the Milfos"), 40, RED)
    body += sparkle(60, 52, 18, "#fff2a0") + sparkle(664, 74, 14, "#fff2a0")
    # 1: the ship
    one = frame_panel(30, 140, 660, 330)
    one += f'<circle cx="600" cy="230" r="50" fill="#5fa0ff" opacity="0.8"/><circle cx="585" cy="215" r="14" fill="#ffffff" opacity="0.4"/>'
    one += ship(380, 300, 0.9)
    one += words(360, 398, lang(
        ["ここは宇宙。おかしの工場船", "ミルフォス号が 旅をしている。"],
        ["Out in space, a sweet-making ship,", "the Milfos, is on its travels."],
    ), 34, room=620)
    body += shrunk(one, 140, 108)
    # 2: the captain and chinsuko
    two = frame_panel(30, 500, 660, 330, "#1d3b7a")
    two += bust(captain("delighted"), -60, 512, 0.6, "opcap")
    two += chin(470, 570, 100, -12) + chin(580, 560, 80, 16) + chin(640, 620, 60, 4)
    two += words(490, 664, lang(
        ["艦長オスレットの夢は、", "宇宙のすみずみまで", "ちんすこうを", "届けること！"],
        ["Captain Osret dreams", "of bringing chinsuko", "to every corner", "of space!"],
    ), 32, room=380)
    body += shrunk(two, 500, 434)
    # 3: the ukon invaders
    three = frame_panel(30, 860, 660, 300, "#3a1a3a")
    three += "".join(ukon(i, 110 + 125 * i, 960 + (18 if i % 2 else 0), 120) for i in range(5))
    three += words(360, 1070, lang(
        ["でも、ちんすこうをねらう", "うこん星人が おそってくる……！"],
        ["But the ukon from Planet Ukon", "are after the chinsuko...!"],
    ), 34, "#ffe27a", room=620)
    body += shrunk(three, 860, 760)
    body += text(360, 1072, lang("▼ 下へスクロール ▼", "▼ Scroll down ▼"), 26, "#ffe27a", room=600)
    # 4: you, the new crew member
    four = frame_panel(30, 1190, 660, 290, "#1d3b7a")
    four += place(submarine, 60, 1215, 170)
    four += tap_hand(190, 1280, 0.8)
    four += chin(290, 1240, 50, -20) + chin(340, 1290, 40, 10)
    four += crew(560, 1330, 0.65)
    four += text(60, 1405, lang("きみは 新しい乗組員。", "You're the new crew member."), 32, WHITE, anchor="start", room=440)
    four += text(60, 1452, lang("潜水艦をタップしよう！", "Tap the submarine!"), 32, "#ffe27a", anchor="start", room=440)
    body += shrunk(four, 1190, 1100)
    return svg(720, OPEN_H, body, defs)


# ---- help pages: shown 4, 3, 2, 1, so page 4 is the first topic ---------------------------------

HELP_W, HELP_H = 680, 1040


def help_page(lang, step, title, illustration, lines, last=False):
    defs = chinsuko_defs("scchin") + linear("helphead", [(0, "#2a3f8e"), (1, COAT)])
    lines, size = paragraph(lang(*lines), 34, HELP_W - 120, 5)
    bottom = lang("タップで とじる", "Tap to close") if last else lang("タップで つぎへ ▶", "Tap for next ▶")
    body = (
        panel(6, 6, HELP_W - 12, HELP_H - 20, CREAM, "url(#helphead)", 150, 36)
        + text(HELP_W / 2, 50, lang(f"あそびかた  {step}/4", f"How to Play  {step}/4"), 30, "#ffe27a")
        + text(HELP_W / 2, 108, lang(*title), 48, WHITE, room=HELP_W - 80)
        + f'<rect x="40" y="180" width="{HELP_W - 80}" height="440" rx="26" fill="#13245a" stroke="{OUTLINE}" stroke-width="4"/>'
        + illustration
        + words(60, 680, lines, size, OUTLINE, "start", 1.5, None)
        + plate(HELP_W / 2, HELP_H - 80, 380, 70, bottom, 32, ORANGE)
    )
    return svg(HELP_W, HELP_H, body, defs)


def help_tap(lang):
    art = (
        place(submarine, 140, 250, 300)
        + tap_hand(260, 380, 1.6)
        + chin(470, 260, 80, -20) + chin(540, 330, 64, 14) + chin(470, 420, 56, 30)
        + text(520, 500, "+1", 60, "#ffe27a")
    )
    return help_page(lang, 1, ("潜水艦をタップ", "Tap the Submarine"), art, ([
        "生産ラインの先頭の潜水艦を",
        "タップすると、ちんすこうが",
        "焼きあがるよ。",
        "たくさんタップして、",
        "ちんすこうを ためよう！",
    ], "Tap the submarine at the head of the production line and out come fresh-baked chinsuko. "
       "Tap lots and pile them up!"))


def help_factories(lang):
    art = "".join(
        f'<rect x="{70 + 190 * i - 6}" y="{230 - 6}" width="172" height="172" rx="20" fill="#22307a" stroke="{OUTLINE}" stroke-width="3"/>'
        + place(FACTORY_MOTIFS[i], 70 + 190 * i + 10, 240, 140)
        for i in range(3)
    )
    art += plate(340, 470, 420, 70, lang("毎秒 自動で 生産！", "Baking every second!"), 34, ORANGE)
    art += chin(140, 560, 70, -10) + chin(540, 560, 70, 10)
    return help_page(lang, 2, ("工場をふやそう", "Build Factories"), art, ([
        "ためた ちんすこうで 工場を",
        "買おう。工場は 毎秒 自動で",
        "ちんすこうを 作ってくれる。",
        "数が ふえるほど、つぎの",
        "工場や アイテムが でてくるよ。",
    ], "Spend your chinsuko on factories. Every second, factories bake chinsuko all by themselves. "
       "The more you own, the more factories and items show up."))


def help_items(lang):
    art = (
        f'<rect x="84" y="220" width="220" height="220" rx="24" fill="#22307a" stroke="{OUTLINE}" stroke-width="3"/>'
        + place(i_tap, 104, 240, 180)
        + f'<rect x="376" y="220" width="220" height="220" rx="24" fill="#22307a" stroke="{OUTLINE}" stroke-width="3"/>'
        + place(i_shell, 396, 240, 180)
        + text(194, 500, lang("タップ力", "Tap Power"), 34, WHITE, room=240)
        + text(486, 500, lang("迎撃シェル", "Shells"), 34, WHITE, room=240)
        + text(194, 560, lang("アップ！", "Up!"), 30, "#ffe27a", room=240)
        + text(486, 560, lang("自動で撃退", "Auto Defense"), 30, "#ffe27a", room=240)
    )
    return help_page(lang, 3, ("アイテムとシェル", "Items and Shells"), art, ([
        "ショップのアイテムで、",
        "タップ力や 工場の生産が アップ。",
        "迎撃シェルを そなえておくと、",
        "うこんが 来たとき 自動で",
        "撃ちおとしてくれるよ。",
    ], "Items from the shop power up your taps and your factories. Keep interceptor shells ready "
       "and they shoot the ukon down by themselves when they come."))


def help_invaders(lang):
    art = (
        "".join(ukon(i, 130 + 140 * i, 300 + (24 if i % 2 else 0), 130) for i in range(4))
        + tap_hand(470, 330, 1.2)
        + f'<rect x="120" y="440" width="190" height="150" rx="20" fill="#ffb347" stroke="{OUTLINE}" stroke-width="4"/>'
        + text(215, 515, lang("会話", "Talks"), 40, WHITE, room=170)
        + f'<rect x="370" y="440" width="190" height="150" rx="20" fill="#5fd6b4" stroke="{OUTLINE}" stroke-width="4"/>'
        + text(465, 515, lang("日誌", "Notes"), 40, WHITE, room=170)
    )
    return help_page(lang, 4, ("うこんと ものがたり", "Ukon and the Story"), art, ([
        "うこん星人は ちんすこうを",
        "へらしていく。タップで",
        "追いはらおう！ 図鑑にも のるよ。",
        "生産が すすむと、会話と日誌で",
        "ものがたりが すすんでいく。",
    ], "The ukon nibble away at your chinsuko. Tap to chase them off! Each one goes into the ukon book, too. "
       "As production grows, talks and notes carry the story on."), last=True)


# ---- ending pictures (640 x 640) -----------------------------------------------------------------

END = 640


def ending_frame(body, defs, title, seed, title_fill=RED):
    return svg(
        END, END,
        f'<clipPath id="endclip"><rect x="8" y="8" width="{END - 16}" height="{END - 16}" rx="36"/></clipPath>'
        f'<g clip-path="url(#endclip)">{deep_space(END, END, seed, 260)}{body}</g>'
        + f'<rect x="8" y="8" width="{END - 16}" height="{END - 16}" rx="36" fill="none" stroke="{OUTLINE}" stroke-width="8"/>'
        + f'<rect x="18" y="18" width="{END - 36}" height="{END - 36}" rx="28" fill="none" stroke="{GOLD}" stroke-width="4"/>'
        + plate(END / 2, 66, 460, 74, title, 36, title_fill),
        space_defs() + defs,
    )


def turmeric_planet(cx, cy, r):
    rings = "".join(
        f'<path d="M{cx - r * 0.9} {cy + dy} Q{cx} {cy + dy + r * 0.18} {cx + r * 0.9} {cy + dy}" {line(ROOT_DARK, 8)} opacity="0.7"/>'
        for dy in (-r * 0.5, -r * 0.1, r * 0.3, r * 0.65)
    )
    return (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" {s(ROOT, 6)}/>' + rings
        + f'<ellipse cx="{cx - r * 0.4}" cy="{cy - r * 0.5}" rx="{r * 0.3}" ry="{r * 0.12}" fill="#fff0a0" opacity="0.6"/>'
    )


def ending_round1(lang):
    defs = chinsuko_defs("scchin") + chinsuko_defs("capchin") + chinsuko_defs("kingchin") + chinsuko_defs("shipchin")
    body = (
        turmeric_planet(320, 760, 420)
        + ship(470, 200, 0.55)
        + bust(king("friendly"), 300, 250, 0.5, "e1king")
        + bust(captain("delighted"), -30, 250, 0.5, "e1cap")
        + f'<path d="M0 500 Q320 440 640 500 V640 H0 Z" {s("#9a4f1c", 5)}/>'
        + f'<path d="M0 540 Q320 490 640 540" {line("#b8662a", 14)}/>'
        + crew(300, 540, 0.7)
        + place(f_craftsman, 380, 470, 110)
        + place(f_idol, 500, 440, 100)
        + happy_ukon(200, 560, 80, cap=True)
        + "".join(happy_ukon(x, y, 64) for x, y in ((70, 560), (130, 600), (470, 590), (570, 580)))
    )
    return ending_frame(body, defs, lang("ウコン星に とうちゃく！", "Landed on Planet Ukon!"), 31)


def ending_round2(lang):
    defs = chinsuko_defs("scchin") + chinsuko_defs("capchin") + chinsuko_defs("kingchin")
    defs += radial("galaxyglow", [(0, "#ffd98acc"), (1, "#ffd98a00")])
    galaxy = ""
    for k in range(3):
        for i in range(16):
            tt = i / 15.0
            a = k * 2 * math.pi / 3 + tt * 2.6 * math.pi
            r = 30 + 210 * tt
            galaxy += chin(320 + r * math.cos(a), 300 + r * 0.55 * math.sin(a), 20 + 26 * tt, math.degrees(a))
    fireworks = ""
    for cx, cy, c in ((110, 170, PINK), (540, 160, MINT), (560, 330, "#ffe27a"), (80, 340, SKY)):
        fireworks += "".join(
            f'<path d="M{cx + 16 * math.cos(a)} {cy + 16 * math.sin(a)} L{cx + 52 * math.cos(a)} {cy + 52 * math.sin(a)}" {line(c, 6)}/>'
            for a in (j * math.pi / 6 for j in range(12))
        )
    body = (
        f'<ellipse cx="320" cy="300" rx="260" ry="150" fill="url(#galaxyglow)"/>'
        + fireworks + galaxy
        + sparkle(320, 300, 46, "#fff6d8")
        + bust(captain("delighted"), -40, 330, 0.55, "e2cap")
        + bust(king("friendly"), 290, 330, 0.5, "e2king")
        + f'<path d="M0 560 H640 V640 H0 Z" fill="{COAT}" stroke="{OUTLINE}" stroke-width="5"/>'
        + "".join(happy_ukon(60 + 130 * i, 596, 66, cap=(i == 2)) for i in range(5))
    )
    return ending_frame(body, defs, lang("ちんすこう銀河 かんせい！", "A Chinsuko Galaxy!"), 32, "#d9487a")


def ending_belt_ceremony(lang):
    defs = chinsuko_defs("scchin") + chinsuko_defs("capchin")
    belt = (
        f'<rect x="20" y="470" width="600" height="60" rx="30" {s("#6b6f86", 5)}/>'
        + "".join(f'<circle cx="{60 + 65 * i}" cy="500" r="18" {s("#c9ccd8", 3)}/>' for i in range(9))
        + "".join(chin(70 + 100 * i, 452, 70, 0) for i in range(6))
    )
    ribbon = (
        f'<path d="M20 380 Q320 420 620 380" {line(RED, 16)}/>'
        f'<path d="M320 400 l-40 60 l30 -6 l10 30 l10 -40 l10 40 l10 -30 l30 6 z" {s(RED, 3)}/>'
        f'<circle cx="320" cy="400" r="22" {s("#ff6a6a", 3)}/>'
    )
    body = (
        f'<rect x="0" y="110" width="640" height="530" fill="#2a3f8e"/>'
        + "".join(f'<path d="M{x} 110 L{x + 40} 640" stroke="#33488e" stroke-width="30"/>' for x in range(-40, 700, 90))
        + bust(captain("normal"), 150, 110, 0.5, "e3cap")
        + crew(110, 380, 0.9)
        + f'<g transform="translate(470 250)">{place(f_craftsman, -70, -70, 140)}</g>'
        + f'<path d="M430 320 Q470 300 510 320 L520 380 H420 Z" {s(WHITE)}/>'
        + ribbon + belt
        + f'<rect x="0" y="560" width="640" height="80" fill="{CREAM}"/>'
        + text(320, 598, lang("はじめての ベルトコンベア 開通！", "Our first conveyor belt is running!"), 30, OUTLINE, stroke=None, room=580)
    )
    return ending_frame(body, defs, lang("記念さつえい", "Souvenir Photo"), 33, ORANGE)


def ending_king_tastes(lang):
    defs = chinsuko_defs("scchin") + chinsuko_defs("capchin") + chinsuko_defs("kingchin")
    rays = "".join(
        f'<path d="M320 330 L{320 + 520 * math.cos(a)} {330 + 520 * math.sin(a)} L{320 + 520 * math.cos(a + 0.14)} {330 + 520 * math.sin(a + 0.14)} Z" '
        f'fill="#ffd24a" opacity="0.25"/>'
        for a in (j * math.pi / 9 for j in range(18))
    )
    body = (
        rays
        + bust(king("friendly"), 60, 120, 0.72, "e4king")
        + bust(captain("smug"), 330, 392, 0.45, "e4cap")
        + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" {s(GOLD, 2)}/>' for x, y, r in ((250, 380, 7), (236, 404, 5), (392, 396, 6), (404, 420, 4)))
        + text(556, 372, lang("もぐ もぐ", "nom nom"), 30, WHITE, room=130)
        + "".join(sparkle(x, y, r, "#fff6d8") for x, y, r in ((120, 170, 22), (540, 180, 26), (500, 330, 16), (90, 420, 18)))
        + plate(180, 560, 260, 80, lang("うまーい！", "Yummy!"), 44, ORANGE)
    )
    return ending_frame(body, defs, lang("はじめての ちんすこう", "A First Chinsuko"), 34, "#b89a1a")


def scenario(out):
    for lang in LANGUAGES:
        write(out, lang.path("scenario/scenario_openning.svg"), opening(lang))
        write(out, lang.path("scenario/scenario_2_4.svg"), help_tap(lang))
        write(out, lang.path("scenario/scenario_2_3.svg"), help_factories(lang))
        write(out, lang.path("scenario/scenario_2_2.svg"), help_items(lang))
        write(out, lang.path("scenario/scenario_2_1.svg"), help_invaders(lang))
        write(out, lang.path("scenario/scenario_ending1.svg"), ending_round1(lang))
        write(out, lang.path("scenario/scenario_ending2.svg"), ending_round2(lang))
        write(out, lang.path("scenario/scenario_ending3.svg"), ending_belt_ceremony(lang))
        write(out, lang.path("scenario/scenario_ending4.svg"), ending_king_tastes(lang))
        write(out, lang.path("scenario/next-scene.svg"), button(148, 76, lang("つぎへ ▶", "Next ▶"), "orange", 28, "nextbtn"))
        title = lang("タイトルへ", "Title Screen")
        write(out, lang.path("scenario/ending1_btn.svg"), button(320, 100, title, "orange", 40, "end1btn"))
        write(out, lang.path("scenario/ending2_btn.svg"), button(320, 100, title, "green", 40, "end2btn"))


def main():
    out = parse_out()
    portraits(out)
    screens(out)
    scenario(out)


if __name__ == "__main__":
    main()
