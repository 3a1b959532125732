"""Splash, title artwork, the round-two buttons and dialog, and the framework's nine-slice button.

Splash and title are drawn at scale 1.125 centred in the 720 x 1280 screen, so they are
640 x 1138. The title keeps its middle band clear, where the tap-to-start label (y 400)
or the continue and next-round buttons (y 440 and 290, 340 wide) stand; the ukon
and the submarine on the belt stay out of the lower button's way. The dialog carries white
labels, so it is dark, and wide enough for the 23 characters of the first line at
size 28 from x 20; its close button sits near the corner at (636, 590).
"""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import (  # noqa: E402
    LANGUAGES, NAVY, OUTLINE, button, chinsuko, chinsuko_defs, linear, panel, parse_out, radial, rounded, sparkle, stars,
    svg, text, write,
)
from motifs import UKON_MOTIFS, place, submarine  # noqa: E402

W, H = 640, 1138


def sky(seed):
    rng = random.Random(seed)
    defs = (
        linear("sky", [(0, "#050a22"), (0.5, "#0b1640"), (1, "#22307a")])
        + radial("neb", [(0, "#6a4c9c"), (1, "#6a4c9c00")])
        + radial("neb2", [(0, "#c95a7a"), (1, "#c95a7a00")])
    )
    body = (
        f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
        '<ellipse cx="120" cy="260" rx="300" ry="200" fill="url(#neb)" opacity="0.5"/>'
        '<ellipse cx="560" cy="760" rx="260" ry="180" fill="url(#neb2)" opacity="0.35"/>'
        + stars(rng, W, H, 260)
        + "".join(sparkle(rng.uniform(20, W - 20), rng.uniform(20, H - 20), rng.uniform(5, 10), "#fff4dc") for _ in range(12))
    )
    return defs, body


def logo(lang, cx, cy, scale=1.0):
    name = lang("ミルフォス", "MILFOS")
    return (
        f'<g transform="translate({cx} {cy}) scale({scale})">'
        + text(0, 0, name, 104, fill="#ffd24a", stroke=OUTLINE, stroke_width=18, room=W - 60)
        + text(0, -4, name, 104, fill="none", stroke="#fff4dc", stroke_width=2, room=W - 60)
        + rounded(-220, 66, 440, 56, 28, "#ff8a2a", sw=5)
        + text(0, 94, lang("宇宙ちんすこう工場", "Space Chinsuko Works"), 32, room=400)
        + "</g>"
    )


def title(lang):
    defs, body = sky(1280)
    defs += chinsuko_defs() + radial("earth", [(0, "#8cd4ff"), (0.6, "#2c7fd0"), (1, "#163f8a")], cx=0.4, cy=0.35, r=0.8)
    belt = (
        f'<rect x="-10" y="1000" width="{W + 20}" height="46" fill="#3a4470" stroke="{OUTLINE}" stroke-width="4"/>'
        + "".join(f'<circle cx="{x}" cy="1036" r="6" fill="#8a8fa8" stroke="{OUTLINE}" stroke-width="2"/>' for x in range(20, W, 44))
        + "".join(chinsuko(x, 988, 56, 34, r) for x, r in ((60, -8), (150, 6), (240, -4), (330, 10)))
    )
    body += (
        f'<circle cx="520" cy="170" r="110" fill="url(#earth)" stroke="{OUTLINE}" stroke-width="6"/>'
        '<path d="M440 140 Q480 110 520 130 Q540 170 500 190 Q460 200 440 140 Z" fill="#3fae5a"/>'
        + logo(lang, W / 2, 380)
        + chinsuko(W / 2, 560, 200, 110, -6)
        + "".join(sparkle(x, y, r, "#ffffff") for x, y, r in ((200, 500, 18), (450, 520, 14), (420, 630, 10)))
        + f'<rect x="0" y="1046" width="{W}" height="92" fill="#12162e"/>'
        + belt
        + place(submarine, 396, 896, 230, outline_px=6)
        + place(UKON_MOTIFS[0], 4, 868, 140, outline_px=5)
    )
    return svg(W, H, body, defs)


def splash(lang):
    defs, body = sky(720)
    defs += chinsuko_defs()
    body += (
        chinsuko(W / 2, 470, 260, 150, -8)
        + "".join(sparkle(x, y, r, "#ffffff") for x, y, r in ((200, 380, 20), (470, 400, 16), (450, 560, 12)))
        + text(W / 2, 660, "MILFOS", 72, fill="#ffd24a", stroke_width=12)
        + text(W / 2, 740, lang("宇宙ちんすこう工場", "Space Chinsuko Works"), 34, fill="#fff4dc", stroke_width=6, room=W - 60)
    )
    return svg(W, H, body, defs)


def tap_to_start(lang):
    return svg(800, 120, text(400, 60, lang("タップしてスタート", "Tap to Start"), 80, fill="#fff4dc", stroke_width=14, room=760))


def round_dialog():
    w, h = 690, 620
    body = (
        panel(6, 6, w - 12, h - 16, NAVY, header="#22307a", header_h=40)
        + rounded(6, 6, w - 12, h - 16, 30, "none", stroke="#f0b458", sw=4)
        + rounded(20, 20, w - 40, h - 56, 22, "#ffffff", stroke="none", sw=0, extra='opacity="0.05"')
    )
    return svg(w, h, body)


def nine_slice(pressed):
    face = "#e6e2d6" if pressed else "#fff8ea"
    rim = "#b8b0a0" if pressed else "#d8cdb4"
    body = (
        rounded(2, 2, 76, 76, 12, face, stroke=rim, sw=3)
        + ("" if pressed else '<rect x="8" y="6" width="64" height="20" rx="8" fill="#ffffff" opacity="0.6"/>')
    )
    return svg(80, 80, body)


def main():
    out = parse_out()
    write(out, "Round2/TitleDialog.svg", round_dialog())
    write(out, "titlebutton.svg", nine_slice(False))
    write(out, "titlebutton_press.svg", nine_slice(True))
    for lang in LANGUAGES:
        write(out, lang.path("title.svg"), title(lang))
        write(out, lang.path("splash.svg"), splash(lang))
        write(out, lang.path("pre_tapstartLabel.svg"), tap_to_start(lang))
        write(out, lang.path("Round2/TitleContinueButton.svg"), button(340, 100, lang("つづきから", "Continue"), "orange", size=40))
        write(out, lang.path("Round2/TitleNextRoundButton.svg"), button(340, 100, lang("2周目へ", "Round 2"), "blue", size=40))
        write(out, lang.path("Round2/YesButton.svg"), button(240, 90, lang("はい", "Yes"), "green", size=36))
        write(out, lang.path("Round2/NoButton.svg"), button(240, 90, lang("いいえ", "No"), "red", size=36))


if __name__ == "__main__":
    main()
