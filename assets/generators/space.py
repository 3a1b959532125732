"""Space and the production line: star field, planets, meteor, belts, chinsuko, submarine, progress bar.

The star field hangs from the stage top at (0, 2995) in two copies side by side, so it
wraps seamlessly at 720. Planets enter at x = -300, so they are 300 wide. Belts are 1440
wide because belt 1 waits half-way at x = -720 and still covers the screen; each is as
tall as the band of chinsuko that rides it, with clear space over its surface. The chinsuko
come in four sizes, nearest first; the nearest is also the coin on an item's page, which
stands about 15 points left of a short price, so it stays small.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import (  # noqa: E402
    OUTLINE, TURMERIC, WHITE, chinsuko, chinsuko_defs, linear, parse_out, radial, sparkle,
    stars, svg, write,
)
from motifs import place, submarine as submarine_motif  # noqa: E402


def star_field():
    rng = random.Random(2995)
    w, h = 720, 1280
    defs = (
        linear("sky", [(0, "#0a1238"), (0.6, "#0b1640"), (1, "#050a22")])
        + radial("neb1", [(0, "#6a4c9c"), (1, "#6a4c9c00")])
        + radial("neb2", [(0, "#2c7fd0"), (1, "#2c7fd000")])
        + radial("neb3", [(0, "#c95a7a"), (1, "#c95a7a00")])
    )
    nebulae = ""
    for gid, cx, cy, rx, ry in (("neb1", 160, 300, 260, 160), ("neb2", 560, 700, 300, 200), ("neb3", 640, 180, 200, 120),
                                ("neb1", 300, 1050, 320, 180)):
        for dx in (-w, 0, w):
            nebulae += f'<ellipse cx="{cx + dx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#{gid})" opacity="0.35"/>'
    field = stars(rng, w, h, 420)
    twinkles = "".join(sparkle(rng.uniform(20, 700), rng.uniform(20, 1260), rng.uniform(4, 8), "#fff4dc") for _ in range(14))
    # Everything near the side edges is drawn again one width over, so the two copies join cleanly.
    wrapped = f'<g>{field}{twinkles}</g><g transform="translate(-{w} 0)">{field}</g><g transform="translate({w} 0)">{field}</g>'
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#sky)"/>{nebulae}{wrapped}', defs)


def ball(gid, colours, size=300, extra="", r=None):
    r = r or size / 2 - 6
    c = size / 2
    defs = radial(gid, colours, cx=0.38, cy=0.35, r=0.75)
    shade = radial(gid + "s", [(0.55, "#00000000"), (1, "#000000aa")], cx=0.38, cy=0.35, r=0.7)
    clip = f'<clipPath id="{gid}c"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath>'
    return (
        defs + shade + clip,
        f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#{gid})"/>'
        f'<g clip-path="url(#{gid}c)">{extra}</g>'
        f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#{gid}s)" stroke="{OUTLINE}" stroke-width="5"/>',
    )


def planet(gid, colours, extra=""):
    defs, body = ball(gid, colours, 300, extra)
    return svg(300, 300, body, defs)


def earth():
    land = (
        '<path d="M60 90 Q90 60 130 80 Q150 120 120 150 Q100 190 70 170 Q40 140 60 90 Z" fill="#3fae5a"/>'
        '<path d="M170 60 Q230 50 250 100 Q240 130 200 120 Q170 110 170 60 Z" fill="#3fae5a"/>'
        '<path d="M160 170 Q210 160 230 200 Q220 250 180 250 Q150 230 160 170 Z" fill="#5cc46a"/>'
        '<path d="M40 120 Q120 100 200 130 Q260 150 290 120" stroke="#ffffff" stroke-width="14" fill="none" opacity="0.7" stroke-linecap="round"/>'
        '<path d="M30 210 Q110 190 180 220" stroke="#ffffff" stroke-width="10" fill="none" opacity="0.6" stroke-linecap="round"/>'
    )
    return planet("earth", [(0, "#8cd4ff"), (0.6, "#2c7fd0"), (1, "#163f8a")], land)


def mars():
    craters = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#a8402a" opacity="0.6"/>' for x, y, r in ((90, 130, 22), (190, 180, 30), (150, 90, 14), (210, 100, 12), (100, 210, 16))
    )
    cap = '<ellipse cx="150" cy="16" rx="70" ry="20" fill="#fff4dc"/>'
    return planet("mars", [(0, "#ffb08a"), (0.6, "#e0643a"), (1, "#8a2e1a")], craters + cap)


def jupiter():
    bands = "".join(
        f'<rect x="0" y="{y}" width="300" height="{h}" fill="{c}" opacity="0.8"/>'
        for y, h, c in ((40, 24, "#c9966a"), (80, 30, "#a86a3a"), (130, 18, "#e9d2a4"), (160, 34, "#b5784a"), (210, 22, "#c9966a"), (245, 20, "#a86a3a"))
    )
    spot = '<ellipse cx="200" cy="180" rx="34" ry="18" fill="#c9463a" stroke="#8a2e1a" stroke-width="4"/>'
    return planet("jupiter", [(0, "#fff0d0"), (0.6, "#e0b080"), (1, "#8a5a3a")], bands + spot)


def ringed(gid, colours, ring, extra="", ring2=None):
    size, height = 300, 220
    r = 78
    c = (150, 110)
    defs = radial(gid, colours, cx=0.38, cy=0.35, r=0.75) + radial(gid + "s", [(0.55, "#00000000"), (1, "#000000aa")], cx=0.38, cy=0.35, r=0.7)
    defs += f'<clipPath id="{gid}c"><circle cx="{c[0]}" cy="{c[1]}" r="{r}"/></clipPath>'
    rings = [ring] + ([ring2] if ring2 else [])

    def ring_path(half, colour, rx, ry, width):
        sweep = f"M{c[0] - rx} {c[1]} A{rx} {ry} 0 0 {1 if half == 'back' else 0} {c[0] + rx} {c[1]}"
        return (
            f'<path d="{sweep}" fill="none" stroke="{OUTLINE}" stroke-width="{width + 8}" transform="rotate(-14 150 110)"/>'
            f'<path d="{sweep}" fill="none" stroke="{colour}" stroke-width="{width}" transform="rotate(-14 150 110)"/>'
        )

    back = "".join(ring_path("back", col, rx, ry, wd) for col, rx, ry, wd in rings)
    front = "".join(ring_path("front", col, rx, ry, wd) for col, rx, ry, wd in rings)
    globe = (
        f'<circle cx="{c[0]}" cy="{c[1]}" r="{r}" fill="url(#{gid})"/><g clip-path="url(#{gid}c)">{extra}</g>'
        f'<circle cx="{c[0]}" cy="{c[1]}" r="{r}" fill="url(#{gid}s)" stroke="{OUTLINE}" stroke-width="5"/>'
    )
    return svg(size, height, back + globe + front, defs)


def saturn():
    bands = "".join(f'<rect x="0" y="{y}" width="300" height="12" fill="#c9a66a" opacity="0.6"/>' for y in (70, 100, 130))
    return ringed("saturn", [(0, "#fff0c0"), (0.6, "#e9c27a"), (1, "#8a6a3a")], ("#f3dcb0", 140, 36, 14), bands)


def saturn2():
    bands = "".join(f'<rect x="0" y="{y}" width="300" height="10" fill="#c27a2c" opacity="0.6"/>' for y in (64, 92, 120, 148))
    return ringed("saturn2", [(0, "#ffe9a8"), (0.6, "#f0b458"), (1, "#8a4a1a")], ("#ff8a2a", 146, 40, 10), bands, ("#fff4dc", 120, 30, 8))


def uranus():
    ring = '<ellipse cx="150" cy="150" rx="26" ry="150" fill="none" stroke="#dff6ff" stroke-width="6" opacity="0.5"/>'
    return planet("uranus", [(0, "#e0fbff"), (0.6, "#7fd6e0"), (1, "#2a7a8a")], ring)


def neptune():
    marks = '<ellipse cx="110" cy="170" rx="40" ry="20" fill="#0b1f6a" opacity="0.7"/><path d="M40 110 Q150 90 260 120" stroke="#8cc8ff" stroke-width="8" fill="none" opacity="0.6"/>'
    return planet("neptune", [(0, "#8cb8ff"), (0.6, "#2c4fd0"), (1, "#0b1f6a")], marks)


def pluto():
    heart = '<path d="M150 200 Q90 160 100 120 Q110 90 140 104 Q150 110 150 120 Q150 110 160 104 Q190 90 200 120 Q210 160 150 200 Z" fill="#fff0e0" opacity="0.8"/>'
    return planet("pluto", [(0, "#f0d8c0"), (0.6, "#b8967a"), (1, "#5a4a3a")], heart)


def elise():
    swirl = "".join(
        f'<path d="M{20 + 30 * i} 0 Q{80 + 30 * i} 150 {20 + 30 * i} 300" stroke="#ffffff" stroke-width="6" fill="none" opacity="0.35"/>'
        for i in range(9)
    )
    gems = "".join(sparkle(x, y, 12, "#ffffff") for x, y in ((110, 110), (200, 190), (180, 80)))
    return planet("elise", [(0, "#ffd0f0"), (0.6, "#c97ae0"), (1, "#5a2a8a")], swirl + gems)


def super_earth():
    land = (
        '<path d="M30 120 Q80 70 140 90 Q170 150 120 190 Q70 220 40 180 Z" fill="#2b9c80"/>'
        '<path d="M180 50 Q260 60 270 130 Q230 160 190 130 Q160 90 180 50 Z" fill="#5cc46a"/>'
        '<path d="M150 210 Q220 200 240 250 Q200 290 150 270 Z" fill="#2b9c80"/>'
        '<path d="M20 150 Q150 120 290 160" stroke="#ffffff" stroke-width="12" fill="none" opacity="0.6" stroke-linecap="round"/>'
    )
    moon = f'<circle cx="270" cy="40" r="22" fill="#c9ccd8" stroke="{OUTLINE}" stroke-width="4"/>'
    defs, body = ball("superEarth", [(0, "#a0f0d0"), (0.6, "#2c9cb0"), (1, "#0b3f5a")], 300, land)
    return svg(300, 300, body + moon, defs)


def turmeric():
    bumps = "".join(
        f'<circle cx="{150 + 150 * math.cos(a):.1f}" cy="{150 + 150 * math.sin(a):.1f}" r="22" fill="#e0a92a" stroke="{OUTLINE}" stroke-width="5"/>'
        for a in [i * math.pi / 5 for i in range(10)]
    )
    veins = (
        '<path d="M60 120 Q100 110 120 140 M180 80 Q200 100 190 130 M170 220 Q200 210 220 230" stroke="#c9961a" stroke-width="8" fill="none" stroke-linecap="round"/>'
        '<path d="M100 150 L140 166 M200 150 L160 166" stroke="#2b1708" stroke-width="10" stroke-linecap="round"/>'
        '<circle cx="125" cy="180" r="10" fill="#2b1708"/><circle cx="175" cy="180" r="10" fill="#2b1708"/>'
        '<path d="M120 230 Q150 210 180 230" stroke="#2b1708" stroke-width="8" fill="none" stroke-linecap="round"/>'
    )
    defs, body = ball("turmeric", [(0, "#fff0a0"), (0.6, TURMERIC), (1, "#a86a0a")], 300, veins, r=128)
    return svg(300, 300, bumps + body, defs)


def meteor():
    defs = linear("tail", [(0, "#ff8a2a00"), (1, "#ffd24a")], x2=1, y2=0)
    body = (
        '<path d="M0 30 Q60 14 100 20 L100 42 Q60 46 0 30 Z" fill="url(#tail)"/>'
        f'<circle cx="112" cy="31" r="22" fill="#8a6a4a" stroke="{OUTLINE}" stroke-width="4"/>'
        '<circle cx="106" cy="26" r="6" fill="#6a4a3a"/><circle cx="120" cy="38" r="4" fill="#6a4a3a"/>'
    )
    return svg(140, 60, body, defs)


# Belt number, picture height, the clear space above its surface, metal colour, trim, direction.
# The space above belt 1 leaves the submarine (drawn under it) in view.
BELTS = [
    (1, 150, 56, "#3a4470", "#ff8a2a", 1),
    (2, 120, 40, "#323b66", "#f0b458", 1),
    (3, 70, 20, "#2a3258", "#c27a2c", 1),
    (4, 50, 12, "#232a4c", "#a86a3a", -1),
]


def belt(height, clear, metal, trim, direction):
    """A conveyor seen from the front: a rubber surface between two rails, chevrons showing the way it runs."""
    w = 1440
    rail = max(4, height // 25)
    base = max(8, height // 8)
    top, bottom = clear, height - base
    defs = linear("metal", [(0, metal), (1, "#12162e")]) + linear("rubber", [(0, "#5a607a"), (1, "#2e3248")])
    surface = bottom - top - rail
    arm = surface * 0.3 * direction
    chevrons = "".join(
        f'<path d="M{x:.1f} {top + rail + 3:.1f} l{arm:.1f} {surface / 2 - 3:.1f} l{-arm:.1f} {surface / 2 - 3:.1f}" '
        f'stroke="#767c98" stroke-width="{max(2, surface // 14)}" fill="none" opacity="0.6"/>'
        for x in range(12, w, max(24, int(surface * 0.9)))
    )
    rollers = "".join(
        f'<circle cx="{x}" cy="{bottom + base / 2:.1f}" r="{base * 0.38:.1f}" fill="#8a8fa8" stroke="{OUTLINE}" stroke-width="2"/>'
        for x in range(24, w, max(30, base * 4))
    )
    body = (
        f'<rect x="0" y="{top}" width="{w}" height="{height - top - 2}" fill="url(#rubber)" stroke="{OUTLINE}" stroke-width="3"/>'
        + chevrons
        + f'<rect x="0" y="{top}" width="{w}" height="{rail}" fill="#c9ccd8" stroke="{OUTLINE}" stroke-width="2"/>'
        + f'<rect x="0" y="{bottom}" width="{w}" height="{base - 2}" fill="url(#metal)" stroke="{OUTLINE}" stroke-width="2"/>'
        + rollers
        + f'<rect x="0" y="{bottom}" width="{w}" height="3" fill="{trim}"/>'
    )
    return svg(w, height, body, defs)


CHINSUKO_SIZES = [(30, 19), (26, 16), (22, 14), (18, 11)]


def chinsuko_texture(w, h):
    return svg(w, h, chinsuko(w / 2, h / 2, w - 6, h * 0.72), chinsuko_defs())


def submarine():
    w, h = 260, 170
    defs = linear("hull", [(0, "#ffd08a"), (0.5, "#ffb347"), (1, "#c95a0c")])
    body = (
        f'<path d="M226 86 L256 58 L256 124 Z" fill="#e8413c" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
        f'<rect x="218" y="76" width="14" height="22" rx="4" fill="#8a8fa8" stroke="{OUTLINE}" stroke-width="3"/>'
        f'<path d="M88 58 L96 20 H150 L160 58 Z" fill="#ff8a2a" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M124 20 V6 H100" fill="none" stroke="#8a8fa8" stroke-width="6" stroke-linecap="round"/>'
        f'<ellipse cx="120" cy="100" rx="112" ry="52" fill="url(#hull)" stroke="{OUTLINE}" stroke-width="5"/>'
        + "".join(
            f'<circle cx="{x}" cy="96" r="17" fill="#8cc8ff" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<circle cx="{x - 5}" cy="90" r="5" fill="{WHITE}"/>'
            for x in (70, 120, 170)
        )
        + chinsuko(120, 99, 20, 12, -10, gid="chin", waves=3)
        + '<path d="M18 116 Q120 168 222 116" fill="none" stroke="#c95a0c" stroke-width="4"/>'
        + '<ellipse cx="90" cy="66" rx="40" ry="9" fill="#ffffff" opacity="0.45"/>'
        + f'<circle cx="14" cy="100" r="6" fill="#ffe9a8" stroke="{OUTLINE}" stroke-width="3"/>'
    )
    return svg(w, h, body, defs + chinsuko_defs())


def progress_frame():
    defs = linear("frame", [(0, "#2a3258"), (1, "#12162e")])
    body = (
        f'<rect x="0" y="26" width="720" height="34" fill="url(#frame)"/>'
        f'<rect x="0" y="26" width="720" height="3" fill="#f0b458"/>'
        f'<rect x="0" y="33" width="720" height="24" rx="0" fill="#050a22" stroke="{OUTLINE}" stroke-width="2"/>'
        + "".join(f'<rect x="{x}" y="52" width="2" height="5" fill="#4a5578"/>' for x in range(36, 720, 36))
    )
    return svg(720, 60, body, defs)


def progress_fill():
    defs = linear("fill", [(0, "#ffe08a"), (0.5, "#f0b458"), (1, "#c27a2c")])
    stripes = "".join(f'<path d="M{x} 20 l10 -20 h10 l-10 20 z" fill="#ffffff" opacity="0.18"/>' for x in range(0, 720, 24))
    return svg(720, 20, f'<rect width="720" height="20" fill="url(#fill)"/>{stripes}', defs)


def progress_marker():
    return svg(44, 34, place(submarine_motif, 0, -6, 44, outline_px=2))


def main():
    out = parse_out()
    write(out, "mainGameBackground/MainGameBackground.svg", star_field())
    for name, make in (("earth", earth), ("mars", mars), ("jupiter", jupiter), ("saturn", saturn), ("uranus", uranus),
                       ("neptune", neptune), ("pluto", pluto), ("elise", elise), ("superEarth", super_earth),
                       ("saturn2", saturn2), ("turmeric", turmeric)):
        write(out, f"mainGameBackground/{name}.svg", make())
    write(out, "mainGameBackground/meteor.svg", meteor())
    for n, height, clear, metal, trim, direction in BELTS:
        write(out, f"beltConveyor{n}.svg", belt(height, clear, metal, trim, direction))
    for n, (w, h) in enumerate(CHINSUKO_SIZES, 1):
        write(out, f"res/chinsuko{'' if n == 1 else n}.svg", chinsuko_texture(w, h))
    write(out, "res/submarine.svg", submarine())
    write(out, "progressBar/progressBar.svg", progress_frame())
    write(out, "progressBar/loadingbar.svg", progress_fill())
    write(out, "progressBar/shinko_submarine.svg", progress_marker())


if __name__ == "__main__":
    main()
