"""The game's motifs, each drawn in a 100 x 100 box so one drawing serves every size.

`place` puts a motif at a point and size and keeps the outline near the same width on
screen whatever the size, which is what makes icons and big pictures look like one set.
"""

import functools
import math

from art import CREAM, GOLD, JA, OUTLINE, TURMERIC, WHITE


def place(motif, x, y, size, outline_px=3.5, **kw):
    sw = outline_px * 100.0 / size
    return f'<g transform="translate({x:.2f} {y:.2f}) scale({size / 100.0:.4f})">{motif(sw, **kw)}</g>'


def _s(sw, fill, extra=""):
    return f'fill="{fill}" stroke="{OUTLINE}" stroke-width="{sw:.2f}" stroke-linejoin="round" {extra}'


def _line(sw, colour=OUTLINE, scale=1.0):
    return f'fill="none" stroke="{colour}" stroke-width="{sw * scale:.2f}" stroke-linecap="round" stroke-linejoin="round"'


def mini_chinsuko(x, y, w, sw, rot=0):
    """A small chinsuko for inside other motifs: rounded ends, two crinkles on each long edge."""
    h = w * 0.5
    e = h * 0.45
    top, bottom = y - h / 2, y + h / 2
    step = (w - 2 * e) / 2
    a = h * 0.12
    x0, x1 = x - w / 2, x + w / 2
    d = (
        f"M{x0 + e:.1f} {top:.1f} Q{x0 + e + step / 2:.1f} {top - a:.1f} {x0 + e + step:.1f} {top:.1f} "
        f"Q{x0 + e + 1.5 * step:.1f} {top - a:.1f} {x1 - e:.1f} {top:.1f} "
        f"Q{x1 + e * 0.2:.1f} {top:.1f} {x1:.1f} {y:.1f} Q{x1 + e * 0.2:.1f} {bottom:.1f} {x1 - e:.1f} {bottom:.1f} "
        f"Q{x1 - e - step / 2:.1f} {bottom + a:.1f} {x1 - e - step:.1f} {bottom:.1f} "
        f"Q{x1 - e - 1.5 * step:.1f} {bottom + a:.1f} {x0 + e:.1f} {bottom:.1f} "
        f"Q{x0 - e * 0.2:.1f} {bottom:.1f} {x0:.1f} {y:.1f} Q{x0 - e * 0.2:.1f} {top:.1f} {x0 + e:.1f} {top:.1f} Z"
    )
    return (
        f'<g transform="rotate({rot} {x} {y})"><path d="{d}" {_s(sw * 0.8, GOLD)}/>'
        f'<rect x="{x0 + w * 0.15:.1f}" y="{top + h * 0.22:.1f}" width="{w * 0.7:.1f}" height="{h * 0.4:.1f}" '
        f'rx="{h * 0.2:.1f}" fill="#ffe3a0" opacity="0.6"/></g>'
    )


# ---- factories -------------------------------------------------------------------------

def f_craftsman(sw):
    return (
        f'<ellipse cx="50" cy="60" rx="27" ry="26" {_s(sw, "#ffd2a6")}/>'
        f'<path d="M26 42 Q22 14 40 16 Q50 2 60 16 Q78 14 74 42 Z" {_s(sw, WHITE)}/>'
        f'<rect x="25" y="38" width="50" height="9" rx="3" {_s(sw, "#e8413c")}/>'
        f'<circle cx="41" cy="60" r="3.5" fill="{OUTLINE}"/><circle cx="59" cy="60" r="3.5" fill="{OUTLINE}"/>'
        f'<path d="M40 71 Q50 79 60 71" {_line(sw)}/>'
        f'<rect x="62" y="74" width="34" height="9" rx="4" transform="rotate(-30 79 78)" {_s(sw, "#d9a066")}/>'
    )


def f_idol(sw):
    return (
        f'<path d="M50 8 L58 30 L82 30 L63 44 L70 67 L50 53 L30 67 L37 44 L18 30 L42 30 Z" {_s(sw, "#ff7aa2")}/>'
        f'<rect x="45" y="56" width="10" height="36" rx="4" {_s(sw, "#6b6f86")}/>'
        f'<circle cx="50" cy="46" r="15" {_s(sw, "#c9ccd8")}/>'
        f'<path d="M38 44 h24 M40 50 h20" {_line(sw * 0.6, "#7d8196")}/>'
        f'<text x="50" y="98" font-family="Noto Sans CJK JP, sans-serif" font-weight="900" font-size="15" '
        f'text-anchor="middle" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="{sw * 0.8:.2f}" paint-order="stroke">48</text>'
    )


def f_printer(sw):
    return (
        f'<rect x="14" y="14" width="72" height="74" rx="6" {_s(sw, "#4aa8ff")}/>'
        f'<rect x="24" y="26" width="52" height="48" rx="3" {_s(sw, "#0b1640")}/>'
        f'<rect x="20" y="22" width="60" height="7" rx="2" {_s(sw, "#c9ccd8")}/>'
        f'<path d="M46 29 h8 l-2 10 h-4 z" {_s(sw * 0.8, "#ff8a2a")}/>'
        f"{mini_chinsuko(50, 62, 30, sw)}"
        f'<rect x="14" y="80" width="72" height="8" rx="3" {_s(sw, "#2c6fc4")}/>'
    )


def f_politician(sw):
    return (
        f'<path d="M18 96 Q20 62 50 60 Q80 62 82 96 Z" {_s(sw, "#2a2f4a")}/>'
        f'<path d="M44 62 L50 90 L56 62 Z" {_s(sw * 0.8, WHITE)}/>'
        f'<path d="M47 64 L50 84 L53 64 Z" fill="#e8413c"/>'
        f'<ellipse cx="50" cy="40" rx="20" ry="22" {_s(sw, "#ffd2a6")}/>'
        f'<path d="M30 34 Q32 14 50 16 Q68 14 70 34 Q60 24 50 26 Q40 24 30 34 Z" {_s(sw, "#3a3a3a")}/>'
        f'<circle cx="43" cy="41" r="3" fill="{OUTLINE}"/><circle cx="57" cy="41" r="3" fill="{OUTLINE}"/>'
        f'<path d="M42 51 h16" {_line(sw)}/>'
        f'<path d="M20 70 L80 96" stroke="#e8413c" stroke-width="7" opacity="0.9"/>'
    )


def f_secret(sw, lang=JA):
    return (
        f'<path d="M8 90 V48 L30 36 V48 L52 36 V48 L74 36 V22 h10 V90 Z" {_s(sw, "#6a4c9c")}/>'
        f'<rect x="74" y="10" width="10" height="12" {_s(sw, "#8a8fa8")}/>'
        f'<circle cx="79" cy="6" r="5" fill="#dfe3f0" opacity="0.8"/>'
        f'<rect x="16" y="60" width="12" height="12" {_s(sw * 0.7, "#f5c518")}/>'
        f'<rect x="56" y="60" width="12" height="12" {_s(sw * 0.7, "#f5c518")}/>'
        f'<circle cx="42" cy="66" r="15" {_s(sw, "#e8413c")}/>'
        + lang(
            f'<text x="42" y="74" font-family="Noto Sans CJK JP, sans-serif" font-weight="900" font-size="19" '
            f'text-anchor="middle" fill="{WHITE}">秘</text>',
            f'<path d="M42 56 a5 5 0 0 1 3 9 l2 9 h-10 l2 -9 a5 5 0 0 1 3 -9 z" fill="{WHITE}"/>',
        )
    )


def f_mine(sw):
    return (
        f'<path d="M10 92 V52 Q10 18 50 18 Q90 18 90 52 V92 Z" {_s(sw, "#8a6a4a")}/>'
        f'<path d="M24 92 V56 Q24 32 50 32 Q76 32 76 56 V92 Z" {_s(sw, "#2a1a10")}/>'
        f'{mini_chinsuko(40, 60, 18, sw, -10)}{mini_chinsuko(58, 58, 18, sw, 12)}{mini_chinsuko(50, 52, 18, sw)}'
        f'<path d="M28 66 h44 l-6 18 h-32 z" {_s(sw, "#8a8fa8")}/>'
        f'<circle cx="38" cy="88" r="5" {_s(sw * 0.8, "#3a3a3a")}/><circle cx="62" cy="88" r="5" {_s(sw * 0.8, "#3a3a3a")}/>'
        f'<path d="M70 10 Q88 14 94 30" {_line(sw * 1.8, "#c9ccd8")}/><path d="M74 12 L60 34" {_line(sw * 1.4, "#c27a2c")}/>'
    )


def f_dna(sw):
    a, b, rungs = [], [], []
    for i in range(0, 41):
        t = i / 40.0
        y = 8 + 84 * t
        x1 = 50 + 26 * math.sin(t * 2 * math.pi * 1.5)
        x2 = 50 - 26 * math.sin(t * 2 * math.pi * 1.5)
        a.append(f"{x1:.1f},{y:.1f}")
        b.append(f"{x2:.1f},{y:.1f}")
        if i % 4 == 2:
            rungs.append(f'<path d="M{x1:.1f} {y:.1f} L{x2:.1f} {y:.1f}" {_line(sw * 1.2, "#ffb347")}/>')
    return (
        "".join(rungs)
        + f'<polyline points="{" ".join(a)}" {_line(sw * 3.2)}/><polyline points="{" ".join(a)}" {_line(sw * 1.8, "#3fcfae")}/>'
        + f'<polyline points="{" ".join(b)}" {_line(sw * 3.2)}/><polyline points="{" ".join(b)}" {_line(sw * 1.8, "#ff7aa2")}/>'
    )


def f_cooperative(sw, lang=JA):
    return (
        f'<path d="M22 40 Q14 86 50 92 Q86 86 78 40 Z" {_s(sw, "#b5523a")}/>'
        f'<ellipse cx="50" cy="40" rx="30" ry="9" {_s(sw, "#7a2e1e")}/>'
        f'{mini_chinsuko(40, 34, 22, sw, -20)}{mini_chinsuko(60, 32, 22, sw, 18)}'
        f'<circle cx="50" cy="22" r="9" {_s(sw, "#f5c518")}/>'
        f'<rect x="34" y="56" width="32" height="22" rx="3" {_s(sw * 0.8, CREAM)}/>'
        + lang(
            f'<text x="50" y="74" font-family="Noto Sans CJK JP, sans-serif" font-weight="900" font-size="17" '
            f'text-anchor="middle" fill="{OUTLINE}">講</text>',
            f'<text x="50" y="72" font-family="Noto Sans CJK JP, sans-serif" font-weight="900" font-size="12" '
            f'text-anchor="middle" fill="{OUTLINE}">CLUB</text>',
        )
    )


def f_fusion(sw):
    orbits = "".join(
        f'<ellipse cx="50" cy="50" rx="42" ry="15" transform="rotate({r} 50 50)" {_line(sw * 1.3, "#8cc8ff")}/>'
        for r in (0, 60, 120)
    )
    return (
        f'<circle cx="50" cy="50" r="44" fill="#ff8a2a" opacity="0.25"/>{orbits}'
        f'<circle cx="50" cy="50" r="14" {_s(sw, "#ff8a2a")}/><circle cx="45" cy="45" r="5" fill="#ffe0a0"/>'
        f'<circle cx="92" cy="50" r="5" {_s(sw * 0.7, "#f5c518")}/><circle cx="29" cy="86" r="5" {_s(sw * 0.7, "#f5c518")}/>'
        f'<circle cx="29" cy="14" r="5" {_s(sw * 0.7, "#f5c518")}/>'
    )


def f_cosmos(sw):
    arms = []
    for k in range(2):
        pts = []
        for i in range(60):
            t = i / 59.0
            ang = k * math.pi + t * 3.2 * math.pi
            r = 4 + 40 * t
            pts.append(f"{50 + r * math.cos(ang):.1f},{50 + r * 0.75 * math.sin(ang):.1f}")
        arms.append(f'<polyline points="{" ".join(pts)}" {_line(sw * 2.6, "#b58cff")}/>')
        arms.append(f'<polyline points="{" ".join(pts)}" {_line(sw * 1.0, "#ffffff")}/>')
    return (
        f'<ellipse cx="50" cy="50" rx="46" ry="36" fill="#6a4c9c" opacity="0.35"/>'
        + "".join(arms)
        + f'<circle cx="50" cy="50" r="9" {_s(sw, "#fff4dc")}/>'
        + f'<circle cx="84" cy="20" r="3" fill="#ffffff"/><circle cx="14" cy="80" r="2.5" fill="#ffffff"/>'
    )


def f_reverser(sw):
    return (
        f'<rect x="14" y="30" width="72" height="58" rx="10" {_s(sw, "#3fcfae")}/>'
        f'<circle cx="50" cy="58" r="20" {_s(sw, "#0b1640")}/>'
        f'<path d="M36 50 A16 16 0 0 1 64 50" {_line(sw * 1.6, "#ffb347")}/><path d="M60 44 L66 52 L58 54 Z" fill="#ffb347"/>'
        f'<path d="M64 66 A16 16 0 0 1 36 66" {_line(sw * 1.6, "#ffb347")}/><path d="M40 72 L34 64 L42 62 Z" fill="#ffb347"/>'
        f'<path d="M44 8 Q58 4 62 16 Q66 28 52 28 Q40 26 44 8 Z" {_s(sw, TURMERIC)}/>'
        f'<path d="M50 12 v10" {_line(sw * 0.7, "#c27a2c")}/>'
        f'<rect x="20" y="88" width="60" height="7" rx="3" {_s(sw, "#2b8c78")}/>'
    )


FACTORY_MOTIFS = [
    f_craftsman, f_idol, f_printer, f_politician, f_secret, f_mine,
    f_dna, f_cooperative, f_fusion, f_cosmos, f_reverser,
]


def factory_motifs(lang):
    """The factory motifs as drawn for a language: two of them carry a mark with words."""
    return [functools.partial(m, lang=lang) if m in (f_secret, f_cooperative) else m for m in FACTORY_MOTIFS]

# ---- items -----------------------------------------------------------------------------

def i_shell(sw):
    return (
        f'<path d="M50 6 Q70 24 68 58 L32 58 Q30 24 50 6 Z" {_s(sw, "#ff8a2a")}/>'
        f'<path d="M32 48 L18 70 L32 66 Z M68 48 L82 70 L68 66 Z" {_s(sw, "#e8413c")}/>'
        f'<rect x="34" y="56" width="32" height="14" rx="3" {_s(sw, "#8a8fa8")}/>'
        f'<path d="M40 72 Q50 100 60 72 Z" fill="#ffd24a" stroke="#ff8a2a" stroke-width="{sw:.2f}"/>'
        f'<circle cx="50" cy="32" r="7" {_s(sw * 0.8, "#8cc8ff")}/>'
    )


def i_rack(sw, count=2):
    shells = []
    n = min(count, 10)
    cols = min(n, 5)
    rows = (n + cols - 1) // cols
    for i in range(n):
        r, c = divmod(i, cols)
        x = 50 + (c - (cols - 1) / 2) * 14
        y = 46 + (r - (rows - 1) / 2) * 24
        shells.append(
            f'<path d="M{x:.1f} {y - 11:.1f} Q{x + 6:.1f} {y - 4:.1f} {x + 6:.1f} {y + 9:.1f} '
            f'L{x - 6:.1f} {y + 9:.1f} Q{x - 6:.1f} {y - 4:.1f} {x:.1f} {y - 11:.1f} Z" {_s(sw * 0.7, "#ff8a2a")}/>'
        )
    return (
        f'<rect x="10" y="18" width="80" height="64" rx="8" {_s(sw, "#4a5578")}/>'
        f'<rect x="16" y="24" width="68" height="52" rx="4" fill="#2a3050"/>'
        + "".join(shells)
        + f'<rect x="6" y="80" width="88" height="10" rx="4" {_s(sw, "#8a8fa8")}/>'
    )


def i_tap(sw, level=1):
    burst = f'<polygon points="{_burst(50, 28, 24, 14, 10)}" {_s(sw * 0.7, "#f5c518")}/>'
    return (
        burst
        + f'<path d="M42 90 L36 58 Q34 50 41 50 Q46 50 47 56 L48 30 Q48 22 55 22 Q62 22 62 30 L62 52 '
        f'Q70 50 72 56 Q80 54 82 62 L80 84 Q76 94 64 94 Z" {_s(sw, "#ffd2a6")}/>'
        + "".join(
            f'<path d="M{16 + 8 * i} {30 - 4 * i} l-8 -8" {_line(sw * 1.2, "#ff7aa2")}/>' for i in range(min(level, 5))
        )
    )


def _burst(cx, cy, r_out, r_in, n):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def i_fundoshi(sw, colour=WHITE):
    return (
        f'<path d="M10 24 Q50 36 90 24 L84 40 Q64 44 58 50 L58 92 Q50 98 42 92 L42 50 Q36 44 16 40 Z" {_s(sw, colour)}/>'
        f'<path d="M14 30 Q50 42 86 30" {_line(sw * 0.6, "#c27a2c")}/>'
        f'<path d="M46 56 v30 M54 56 v30" {_line(sw * 0.5, "#c9a66a")}/>'
    )


def i_seed(sw, colour="#3fcfae"):
    return (
        f'<ellipse cx="50" cy="74" rx="22" ry="16" {_s(sw, "#c27a2c")}/>'
        f'<path d="M50 64 Q48 40 52 26" {_line(sw * 1.8, "#2b8c78")}/>'
        f'<path d="M52 40 Q70 20 88 30 Q72 52 52 40 Z" {_s(sw, colour)}/>'
        f'<path d="M50 48 Q30 28 12 38 Q28 60 50 48 Z" {_s(sw, colour)}/>'
        f'<ellipse cx="44" cy="70" rx="6" ry="3" fill="#ffd98a" opacity="0.7"/>'
    )


def i_robot(sw, colour="#8cc8ff"):
    return (
        f'<path d="M50 16 V6" {_line(sw * 1.4)}/><circle cx="50" cy="6" r="5" {_s(sw * 0.8, "#e8413c")}/>'
        f'<rect x="18" y="16" width="64" height="52" rx="12" {_s(sw, colour)}/>'
        f'<rect x="26" y="28" width="48" height="20" rx="8" fill="#0b1640"/>'
        f'<circle cx="39" cy="38" r="5" fill="#ffd24a"/><circle cx="61" cy="38" r="5" fill="#ffd24a"/>'
        f'<path d="M38 58 h24" {_line(sw * 1.2)}/>'
        f'<rect x="28" y="70" width="44" height="24" rx="6" {_s(sw, colour)}/>'
        f'<rect x="8" y="34" width="10" height="22" rx="4" {_s(sw, "#6b6f86")}/><rect x="82" y="34" width="10" height="22" rx="4" {_s(sw, "#6b6f86")}/>'
    )


def i_cloud(sw, colour="#9aa6c8"):
    drops = "".join(
        f'<path d="M{x} {y} q-5 8 0 11 q5 -3 0 -11 z" {_s(sw * 0.6, "#4aa8ff")}/>' for x, y in ((30, 70), (50, 76), (70, 70))
    )
    return (
        f'<path d="M18 62 Q4 60 8 46 Q12 34 26 38 Q28 18 48 20 Q62 10 72 26 Q92 24 92 44 Q96 62 78 62 Z" {_s(sw, colour)}/>'
        f'<path d="M26 46 Q30 38 40 40" {_line(sw * 0.7, WHITE)}/>' + drops
    )


def i_gas(sw, colour="#ff8a2a"):
    return (
        f'<path d="M50 6 Q70 26 62 40 Q72 36 70 24 Q86 44 70 60 Q60 68 50 62 Q30 66 28 48 Q28 34 40 28 Q38 40 46 40 Q36 22 50 6 Z" '
        f'{_s(sw, colour)}/>'
        f'<path d="M50 30 Q60 42 54 54 Q44 56 44 46 Q44 40 50 30 Z" fill="#ffe08a"/>'
        f'<rect x="30" y="64" width="40" height="30" rx="8" {_s(sw, "#8a8fa8")}/>'
        f'<rect x="42" y="58" width="16" height="8" rx="2" {_s(sw * 0.8, "#565a70")}/>'
    )


def i_pouch(sw, colour="#e8413c"):
    return (
        f'<path d="M30 34 Q10 60 22 84 Q50 98 78 84 Q90 60 70 34 Z" {_s(sw, colour)}/>'
        f'<path d="M30 34 Q50 44 70 34 L64 22 Q50 28 36 22 Z" {_s(sw, colour)}/>'
        f'<path d="M32 36 Q50 46 68 36" {_line(sw * 1.3, "#f5c518")}/>'
        f'<circle cx="50" cy="66" r="12" {_s(sw * 0.8, "#f5c518")}/>'
        f'<path d="M36 20 Q50 4 64 20" {_line(sw * 1.1, "#f5c518")}/>'
    )


def i_book(sw, colour="#6a4c9c"):
    return (
        f'<path d="M14 20 Q32 14 50 22 Q68 14 86 20 V84 Q68 78 50 86 Q32 78 14 84 Z" {_s(sw, colour)}/>'
        f'<path d="M50 22 V86" {_line(sw)}/>'
        f'<circle cx="32" cy="50" r="12" {_line(sw * 0.7, "#ffd24a")}/><polygon points="{_burst(32, 50, 9, 4, 5)}" fill="#ffd24a"/>'
        f'<path d="M58 36 h18 M58 46 h18 M58 56 h14 M58 66 h18" {_line(sw * 0.6, "#fff4dc")}/>'
    )


def i_vial(sw, colour="#e8413c", volume=1):
    w = 20 + 8 * volume
    return (
        f'<rect x="{50 - 8}" y="8" width="16" height="12" rx="2" {_s(sw, "#c27a2c")}/>'
        f'<path d="M{50 - 7} 20 V34 Q{50 - w} 46 {50 - w} 66 Q{50 - w} 92 50 92 Q{50 + w} 92 {50 + w} 66 '
        f'Q{50 + w} 46 {50 + 7} 34 V20 Z" {_s(sw, "#dfe9ff")}/>'
        f'<path d="M{50 - w + 2} 62 Q50 54 {50 + w - 2} 62 Q{50 + w - 2} 88 50 88 Q{50 - w + 2} 88 {50 - w + 2} 62 Z" fill="{colour}"/>'
        f'<circle cx="43" cy="70" r="3.5" fill="{WHITE}"/><circle cx="57" cy="70" r="3.5" fill="{WHITE}"/>'
        f'<circle cx="43" cy="70" r="1.6" fill="{OUTLINE}"/><circle cx="57" cy="70" r="1.6" fill="{OUTLINE}"/>'
        f'<path d="M44 80 Q50 84 56 80" {_line(sw * 0.6, WHITE)}/>'
    )


def i_contract(sw, colour="#fff4dc", lang=JA):
    return (
        f'<rect x="18" y="12" width="64" height="78" rx="4" {_s(sw, colour)}/>'
        f'<path d="M28 28 h44 M28 40 h44 M28 52 h30" {_line(sw * 0.6, "#7a4318")}/>'
        f'<circle cx="66" cy="72" r="13" {_s(sw, "#e8413c")}/>'
        + lang(
            f'<text x="66" y="78" font-family="Noto Sans CJK JP, sans-serif" font-weight="900" font-size="13" '
            f'text-anchor="middle" fill="{WHITE}">印</text>',
            f'<path d="M66 63 l2.6 5.4 5.9 .8 -4.3 4.1 1 5.9 -5.2 -2.8 -5.2 2.8 1 -5.9 -4.3 -4.1 5.9 -.8 z" fill="{WHITE}"/>',
        )
        + f'<path d="M26 74 Q34 64 42 74 Q50 84 56 74" {_line(sw * 0.8, "#22307a")}/>'
    )


def i_cyclone(sw, colour="#8cc8ff"):
    rings = "".join(
        f'<ellipse cx="{50 + 4 * math.sin(i)}" cy="{18 + i * 14}" rx="{40 - i * 6}" ry="{8 - i * 0.6:.1f}" '
        f'{_line(sw * 1.5, colour)}/>'
        for i in range(6)
    )
    return f'<path d="M10 18 Q50 4 90 18 L56 94 Q50 98 44 94 Z" fill="{colour}" opacity="0.35"/>{rings}'


def i_energy(sw, colour="#f5c518"):
    return (
        f'<circle cx="50" cy="50" r="40" fill="{colour}" opacity="0.3"/>'
        f'<circle cx="50" cy="50" r="30" {_s(sw, "#22307a")}/>'
        f'<path d="M56 14 L30 56 H48 L42 88 L72 42 H54 Z" {_s(sw, colour)}/>'
    )


TIER_COLOURS = ["#d08a4a", "#c9d2e6", "#ffd24a"]

# ---- ukon invaders -----------------------------------------------------------------------

def _ukon_body(sw, fill=TURMERIC, squash=1.0):
    """A knobbly turmeric root with a face: the base of every invader."""
    return (
        f'<path d="M50 {22 / squash:.1f} Q70 14 78 34 Q92 40 86 58 Q92 76 72 84 Q56 96 40 86 Q16 88 14 68 '
        f'Q6 52 20 40 Q22 20 50 {22 / squash:.1f} Z" {_s(sw, fill)}/>'
        f'<path d="M28 46 Q34 44 36 52 M62 36 Q66 40 64 46 M52 76 Q58 74 60 80" {_line(sw * 0.6, "#c9961a")}/>'
    )


def _angry_face(sw, cx=50, cy=58, blink=False, eye="#ffffff"):
    if blink:
        eyes = f'<path d="M{cx - 18} {cy} q6 -6 12 0 M{cx + 6} {cy} q6 -6 12 0" {_line(sw * 1.1)}/>'
    else:
        eyes = (
            f'<circle cx="{cx - 11}" cy="{cy}" r="7" {_s(sw * 0.7, eye)}/><circle cx="{cx + 11}" cy="{cy}" r="7" {_s(sw * 0.7, eye)}/>'
            f'<circle cx="{cx - 9}" cy="{cy + 1}" r="3" fill="{OUTLINE}"/><circle cx="{cx + 9}" cy="{cy + 1}" r="3" fill="{OUTLINE}"/>'
        )
    return (
        eyes
        + f'<path d="M{cx - 20} {cy - 12} L{cx - 4} {cy - 6} M{cx + 20} {cy - 12} L{cx + 4} {cy - 6}" {_line(sw * 1.4)}/>'
        + f'<path d="M{cx - 10} {cy + 16} Q{cx} {cy + 10} {cx + 10} {cy + 16}" {_line(sw * 1.1)}/>'
        + f'<path d="M{cx - 6} {cy + 13} l2 4 l2 -4" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="{sw * 0.5:.2f}"/>'
    )


def u_tank(sw, blink=False):
    return (
        f'<rect x="40" y="30" width="56" height="10" rx="3" {_s(sw, "#4f6b3a")}/>'
        f'<g transform="translate(0 -10) scale(1 0.8) translate(0 5)">{_ukon_body(sw)}{_angry_face(sw, 50, 54, blink)}</g>'
        f'<rect x="10" y="64" width="80" height="24" rx="12" {_s(sw, "#6b8f4e")}/>'
        + "".join(f'<circle cx="{20 + 15 * i}" cy="76" r="6" {_s(sw * 0.7, "#3a3a3a")}/>' for i in range(5))
        + (f'<circle cx="98" cy="35" r="8" fill="#ff8a2a" opacity="0.9"/>' if blink else "")
    )


def u_benza(sw, blink=False):
    return (
        f'<ellipse cx="50" cy="58" rx="46" ry="36" {_s(sw, WHITE)}/>'
        f'<ellipse cx="50" cy="60" rx="32" ry="24" fill="#9fd4ff" stroke="{OUTLINE}" stroke-width="{sw:.2f}"/>'
        f'<g transform="translate(17 10) scale(0.66)">{_ukon_body(sw * 1.5)}{_angry_face(sw * 1.5, 50, 56, blink)}</g>'
        f'<path d="M14 40 Q50 -6 86 40" {_s(sw, "#e8f1ff")}/>'
        f'<path d="M6 78 l-6 10 M94 78 l6 10" {_line(sw * 1.4, "#ff8a2a")}/>'
    )


def u_morasu(sw, blink=False):
    return (
        f'<path d="M26 30 L18 6 L38 24 Z M74 30 L82 6 L62 24 Z" {_s(sw, "#fff4dc")}/>'
        + _ukon_body(sw, "#e0a92a")
        + f'<circle cx="26" cy="70" r="5" fill="#8a4fc4"/><circle cx="76" cy="66" r="6" fill="#8a4fc4"/><circle cx="64" cy="30" r="4" fill="#8a4fc4"/>'
        + _angry_face(sw, 50, 50, blink, "#ffeb7a")
        + f'<path d="M30 70 Q50 90 70 70 Z" {_s(sw, "#7a1e1e")}/>'
        + f'<path d="M34 71 l4 8 l4 -7 l4 8 l4 -8 l4 8 l4 -8 l4 7 l2 -8" {_s(sw * 0.5, WHITE)}/>'
        + f'<path d="M10 60 l-8 6 l8 2 M90 60 l8 6 l-8 2" {_line(sw * 1.2)}/>'
    )


def u_moredeta(sw, blink=False):
    locks = "".join(
        f'<path d="M{30 + i * 8} 26 Q{22 + i * 9} 50 {18 + i * 10} 74" {_line(sw * 2.4, "#3a3a3a")}/>' for i in range(6)
    )
    return (
        locks
        + _ukon_body(sw, "#b9b04a")
        + _angry_face(sw, 50, 48, blink, "#ffd24a")
        + f'<path d="M30 70 L40 62 L44 82 Z M70 70 L60 62 L56 82 Z" {_s(sw, "#8a8fa8")}/>'
        + f'<path d="M30 40 L50 34 L70 40" {_line(sw, "#4f6b3a")}/>'
        + "".join(f'<circle cx="{44 + 6 * i}" cy="30" r="2.5" fill="#e8413c"/>' for i in range(3))
    )


def u_shar(sw, blink=False):
    return (
        f'<path d="M14 50 Q6 90 30 96 L70 96 Q94 90 86 50 Z" {_s(sw, "#7a1e1e")}/>'
        + _ukon_body(sw, "#e8413c")
        + f'<path d="M50 26 L46 4 L54 4 Z" {_s(sw, "#f5c518")}/>'
        + f'<path d="M24 44 Q50 32 76 44 L72 58 Q50 50 28 58 Z" {_s(sw, "#fff4dc")}/>'
        + (
            f'<path d="M34 50 q6 -5 12 0 M54 50 q6 -5 12 0" {_line(sw * 1.1)}/>'
            if blink
            else f'<ellipse cx="40" cy="50" rx="6" ry="4" fill="#3a2a8a"/><ellipse cx="60" cy="50" rx="6" ry="4" fill="#3a2a8a"/>'
        )
        + f'<path d="M40 72 Q50 66 60 72" {_line(sw * 1.1)}/>'
    )


def u_fleet(sw, blink=False):
    def ship(x, y, s):
        return (
            f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M-30 6 L30 6 L40 -4 L-40 -4 Z" {_s(sw / s, "#6b6f86")}/>'
            f'<path d="M-14 -4 Q-12 -26 2 -22 Q18 -22 14 -4 Z" {_s(sw / s, TURMERIC)}/>'
            f'<path d="M-8 -14 l5 2 M10 -14 l-5 2" {_line(sw / s)}/>'
            f'<circle cx="-5" cy="-10" r="2" fill="{OUTLINE}"/><circle cx="7" cy="-10" r="2" fill="{OUTLINE}"/>'
            + (f'<circle cx="44" cy="0" r="6" fill="#ff8a2a"/>' if blink else "")
            + "</g>"
        )

    return ship(50, 34, 0.95) + ship(26, 70, 0.62) + ship(74, 70, 0.62) + ship(50, 90, 0.5)


def u_bigben(sw, blink=False):
    return (
        f'<path d="M50 2 L62 22 L38 22 Z" {_s(sw, "#c9961a")}/>'
        f'<path d="M34 22 H66 L72 96 H28 Z" {_s(sw, TURMERIC)}/>'
        f'<circle cx="50" cy="40" r="13" {_s(sw, CREAM)}/>'
        f'<path d="M50 40 V31 M50 40 L57 44" {_line(sw)}/>'
        + _angry_face(sw * 0.9, 50, 70, blink)
        + f'<path d="M28 96 Q16 80 22 60 M72 96 Q84 80 78 60" {_line(sw * 1.2, "#c9961a")}/>'
    )


def u_botton(sw, blink=False):
    return (
        f'<path d="M50 10 V2" {_line(sw * 1.3)}/><circle cx="50" cy="4" r="4" fill="{"#ff8a2a" if blink else "#e8413c"}"/>'
        f'<rect x="14" y="10" width="72" height="60" rx="10" {_s(sw, "#8a8fa8")}/>'
        f'<rect x="22" y="18" width="56" height="44" rx="14" fill="#bfe6ff" stroke="{OUTLINE}" stroke-width="{sw:.2f}"/>'
        f'<g transform="translate(25 15) scale(0.5)">{_ukon_body(sw * 2)}{_angry_face(sw * 2, 50, 56, blink)}</g>'
        f'<rect x="20" y="70" width="60" height="16" rx="4" {_s(sw, "#565a70")}/>'
        f'<path d="M24 86 l-8 12 h16 z M76 86 l8 12 h-16 z" {_s(sw, "#3a3a3a")}/>'
        f'<path d="M14 40 L2 56 M86 40 L98 56" {_line(sw * 2, "#565a70")}/>'
    )


def u_demashita(sw, blink=False):
    return (
        f'<path d="M14 60 Q4 96 26 96 H74 Q96 96 86 60 Z" {_s(sw, "#1a1a24")}/>'
        + _ukon_body(sw)
        + f'<path d="M20 54 Q18 14 50 12 Q82 14 80 54 L70 50 Q50 42 30 50 Z" {_s(sw, "#1a1a24")}/>'
        + f'<path d="M34 52 Q50 44 66 52 L62 66 H38 Z" {_s(sw, "#2a2a3a")}/>'
        + (
            f'<path d="M38 56 h8 M54 56 h8" {_line(sw * 1.2, "#e8413c")}/>'
            if blink
            else f'<ellipse cx="42" cy="57" rx="5" ry="3.5" fill="#e8413c"/><ellipse cx="58" cy="57" rx="5" ry="3.5" fill="#e8413c"/>'
        )
        + f'<path d="M42 70 h16 v8 h-16 z" {_s(sw * 0.7, "#565a70")}/>'
        + f'<path d="M44 72 v4 M48 72 v4 M52 72 v4 M56 72 v4" {_line(sw * 0.4, "#c9ccd8")}/>'
    )


UKON_MOTIFS = [u_tank, u_benza, u_morasu, u_moredeta, u_shar, u_fleet, u_bigben, u_botton, u_demashita]


def submarine(sw):
    """The chinsuko submarine at the head of the production line, facing left."""
    return (
        f'<path d="M92 52 L100 38 L100 66 Z" {_s(sw, "#e8413c")}/>'
        f'<ellipse cx="52" cy="56" rx="44" ry="26" {_s(sw, "#ffb347")}/>'
        f'<path d="M38 32 L42 14 H66 L70 32 Z" {_s(sw, "#ff8a2a")}/>'
        f'<path d="M56 14 V4 H44" {_line(sw * 1.4, "#8a8fa8")}/>'
        + "".join(
            f'<circle cx="{x}" cy="54" r="7" {_s(sw * 0.8, "#8cc8ff")}/><circle cx="{x - 2}" cy="52" r="2.2" fill="{WHITE}"/>'
            for x in (30, 50, 70)
        )
        + f'<path d="M12 64 Q52 86 92 64" {_line(sw * 0.8, "#c95a0c")}/>'
        + f'<ellipse cx="40" cy="40" rx="16" ry="4" fill="{WHITE}" opacity="0.45"/>'
    )
