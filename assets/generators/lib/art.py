"""Shared drawing kit of the Milfos art: palette, outline, text, buttons, panels, chinsuko.

Every generator draws through these helpers so the whole game keeps one look:
warm sweets on deep-space blue, a dark chocolate outline, rounded shapes.
"""

import argparse
import os
from xml.sax.saxutils import escape

from metrics import fit

OUTLINE = "#2b1708"
NAVY = "#0b1640"
DEEP = "#050a22"
CREAM = "#fff4dc"
CREAM_DARK = "#f3dcb0"
GOLD = "#f0b458"
BROWN = "#c27a2c"
CHOCOLATE = "#7a4318"
ORANGE = "#ff8a2a"
RED = "#e8413c"
PINK = "#ff7aa2"
MINT = "#3fcfae"
SKY = "#4aa8ff"
TURMERIC = "#f5c518"
WHITE = "#ffffff"
GREY = "#8a8fa8"

FONT = "Noto Sans CJK JP, sans-serif"


class Language:
    """The words of one language drawn into pictures, and where its pictures go.

    Japanese pictures stand at the root of the tree; another language's copy of a picture
    with words stands under <code>/ at the same path. lang("ボタン", "Button") picks the words.
    """

    def __init__(self, code):
        self.code = code

    def __call__(self, ja, en):
        return ja if self.code == "ja" else en

    def path(self, relpath):
        return relpath if self.code == "ja" else f"{self.code}/{relpath}"


JA = Language("ja")
EN = Language("en")
LANGUAGES = (JA, EN)


def parse_out():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    return parser.parse_args().out


def write(out, relpath, content):
    path = os.path.join(out, relpath)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(content)


def svg(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">'
        f"<defs>{defs}</defs>{body}</svg>\n"
    )


def linear(gid, stops, x2=0, y2=1):
    parts = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{parts}</linearGradient>'


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    parts = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (
        f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">'
        f"{parts}</radialGradient>"
    )


def text(x, y, s, size, fill=WHITE, anchor="middle", weight=700, stroke=OUTLINE, stroke_width=None, extra="", room=None):
    """A text line centred on y; a dark stroke behind the fill keeps it readable on any colour.

    librsvg ignores dominant-baseline, so the baseline is put a third of the size below y.
    Given room, a line wider than that is set smaller until it fits.
    """
    if room is not None:
        size = fit(s, size, room)
    sw = max(2, size // 7) if stroke_width is None else stroke_width
    stroke_attr = (
        f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" paint-order="stroke"' if stroke else ""
    )
    return (
        f'<text x="{x}" y="{y + size * 0.36:.1f}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
        f'fill="{fill}" text-anchor="{anchor}" {stroke_attr} {extra}>'
        f"{escape(s)}</text>"
    )


def rounded(x, y, w, h, r, fill, stroke=OUTLINE, sw=4, extra=""):
    return (
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" '
        f'stroke="{stroke}" stroke-width="{sw}" {extra}/>'
    )


def gloss(x, y, w, h, r):
    """The soft highlight on the upper half of every button and panel."""
    return (
        f'<rect x="{x + r * 0.5}" y="{y + h * 0.08}" width="{w - r}" height="{h * 0.36}" '
        f'rx="{h * 0.18}" fill="#ffffff" opacity="0.28"/>'
    )


BUTTON_COLOURS = {
    "orange": ("#ffb347", ORANGE, "#c95a0c"),
    "green": ("#7fe3a0", "#2fb36a", "#1d7a45"),
    "red": ("#ff8f8a", RED, "#a8231f"),
    "blue": ("#8cc8ff", SKY, "#1f5fb8"),
    "cream": (CREAM, CREAM_DARK, "#c9a66a"),
    "grey": ("#d0d3e0", GREY, "#565a70"),
}


def button(w, h, label, colour="orange", size=None, gid="btn", icon=""):
    """A pill button w x h with its words in the picture, drawn inside a 6-point margin."""
    top, mid, low = BUTTON_COLOURS[colour]
    m = 6
    r = min(h / 2 - m, 28)
    size = size or int(h * 0.42)
    defs = linear(gid, [(0, top), (0.55, mid), (1, low)])
    body = (
        f'<rect x="{m}" y="{m + 4}" width="{w - 2 * m}" height="{h - 2 * m}" rx="{r}" fill="{OUTLINE}" opacity="0.35"/>'
        + rounded(m, m, w - 2 * m, h - 2 * m - 4, r, f"url(#{gid})")
        + gloss(m, m, w - 2 * m, h - 2 * m - 4, r)
        + icon
        + text(w / 2, h / 2 - 1, label, size, room=w - 2 * m - r)
    )
    return svg(w, h, body, defs)


def panel(x, y, w, h, fill=CREAM, header=None, header_h=0, r=30):
    """A dialog panel: cream face, chocolate outline, optional navy header band."""
    out = f'<rect x="{x}" y="{y + 8}" width="{w}" height="{h}" rx="{r}" fill="{OUTLINE}" opacity="0.4"/>'
    out += rounded(x, y, w, h, r, fill, sw=6)
    if header:
        out += (
            f'<path d="M{x + 3} {y + r} a{r - 3} {r - 3} 0 0 1 {r - 3} {-(r - 3)} h{w - 2 * r} '
            f'a{r - 3} {r - 3} 0 0 1 {r - 3} {r - 3} v{header_h - r} h{-(w - 6)} z" fill="{header}"/>'
        )
    return out


def chinsuko(cx, cy, w, h, rotation=0, gid="chin", waves=4):
    """The oblong Okinawan shortbread: rounded ends, crinkled long edges, a flat baked top."""
    sw = max(1.5, h / 14)
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    end = h * 0.42
    amp = h * 0.09
    step = (w - 2 * end) / waves
    d = f"M{x0 + end:.2f} {y0:.2f} "
    for i in range(waves):
        xa = x0 + end + step * i
        d += f"Q{xa + step / 2:.2f} {y0 - 2 * amp:.2f} {xa + step:.2f} {y0:.2f} "
    d += f"Q{x1 + end * 0.2:.2f} {y0:.2f} {x1:.2f} {cy:.2f} Q{x1 + end * 0.2:.2f} {y1:.2f} {x1 - end:.2f} {y1:.2f} "
    for i in range(waves):
        xa = x1 - end - step * i
        d += f"Q{xa - step / 2:.2f} {y1 + 2 * amp:.2f} {xa - step:.2f} {y1:.2f} "
    d += f"Q{x0 - end * 0.2:.2f} {y1:.2f} {x0:.2f} {cy:.2f} Q{x0 - end * 0.2:.2f} {y0:.2f} {x0 + end:.2f} {y0:.2f} Z"
    top = (
        f'<rect x="{x0 + w * 0.1:.2f}" y="{y0 + h * 0.2:.2f}" width="{w * 0.8:.2f}" height="{h * 0.5:.2f}" '
        f'rx="{h * 0.25:.2f}" fill="#ffe3a0" opacity="0.55"/>'
    )
    grooves = "".join(
        f'<path d="M{x0 + w * (0.22 + 0.14 * i):.2f} {y0 + h * 0.28:.2f} v{h * 0.42:.2f}" stroke="{CHOCOLATE}" '
        f'stroke-width="{sw * 0.6:.2f}" stroke-linecap="round" opacity="0.3"/>'
        for i in range(5)
    )
    return (
        f'<g transform="rotate({rotation} {cx} {cy})">'
        f'<path d="{d}" fill="url(#{gid})" stroke="{OUTLINE}" stroke-width="{sw:.2f}" stroke-linejoin="round"/>'
        f"{top}{grooves}</g>"
    )


def chinsuko_defs(gid="chin"):
    return radial(gid, [(0, "#ffd98a"), (0.6, GOLD), (1, BROWN)], r=0.6)


def stars(rng, w, h, count, max_r=2.2, colours=("#ffffff", "#ffe9b0", "#bcd4ff")):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(0.5, max_r)
        c = rng.choice(colours)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.2f}" fill="{c}" opacity="{rng.uniform(0.5, 1):.2f}"/>')
    return "".join(out)


def sparkle(cx, cy, r, fill=WHITE):
    """A four-pointed twinkle."""
    k = r * 0.28
    return (
        f'<path d="M{cx} {cy - r} Q{cx + k} {cy - k} {cx + r} {cy} Q{cx + k} {cy + k} {cx} {cy + r} '
        f'Q{cx - k} {cy + k} {cx - r} {cy} Q{cx - k} {cy - k} {cx} {cy - r} Z" fill="{fill}"/>'
    )


def plus_sign(cx, cy, size, thickness, fill=WHITE):
    h = size / 2
    t = thickness / 2
    return (
        f'<path d="M{cx - t} {cy - h} h{thickness} v{h - t} h{h - t} v{thickness} h{-(h - t)} v{h - t} '
        f'h{-thickness} v{-(h - t)} h{-(h - t)} v{-thickness} h{h - t} z" fill="{fill}" stroke="{OUTLINE}" '
        f'stroke-width="3" stroke-linejoin="round"/>'
    )
