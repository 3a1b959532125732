"""The eleven factory kinds: band backgrounds, per-unit icons and purchase popups.

A band is drawn at scale 1.125 across the 720-point width and the bands are 185 points
apart, so its picture is 640 x 164. Unit icons stand 50 points apart in a staggered grid
and are 46 points square. The popup is shown at scale 1.125 around the screen centre with
its buy button at y 330 and the count and price labels at y 400 and 450; its layout
leaves a dark box under those white labels, and keeps the cream between the picture
and that box free of words: the tutorial's arrow and its label stand there, over the
buy button.
"""

import sys
import os

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import (  # noqa: E402
    CREAM, DEEP, LANGUAGES, NAVY, OUTLINE, button, linear, panel, parse_out, plus_sign,
    rounded, sparkle, svg, text, write,
)
from motifs import factory_motifs, place  # noqa: E402

KINDS = [
    (("職人", "Artisan"), "#c27a2c", 0.1, ("腕ききの職人が ひとつずつ手焼き", "A skilled artisan bakes each one by hand")),
    (("TNK48", "TNK48"), "#d9487a", 0.5, ("歌って踊って焼きあげる48人", "Forty-eight who sing, dance and bake")),
    (("3Dプリンタ", "3D Printer"), "#2c7fd0", 2, ("設計図どおりに ちんすこうを積層", "Prints chinsuko layer by layer")),
    (("政治家", "Politician"), "#5a5f8a", 12, ("予算を ちんすこうに回す先生", "Turns the whole budget into chinsuko")),
    (("秘密工場", "Secret Factory"), "#6a4c9c", 50, ("場所も生産量も ひみつ", "Where it is and what it makes: secret")),
    (("ちんす鉱山", "Chinsu Mine"), "#8a6a4a", 126, ("地中に眠る ちんすこうの鉱脈", "Seams of chinsuko sleep underground")),
    (("遺伝子改良技術", "Gene Tuning"), "#2b9c80", 500, ("よく育つ小麦とさとうを開発", "Breeds wheat and sugar that grow and grow")),
    (("ちんす講", "Chinsuko Club"), "#b5523a", 8888, ("みんなで出しあい みんなで焼く", "Everyone chips in, everyone bakes")),
    (("核融合", "Nuclear Fusion"), "#d0662a", 136295, ("太陽の力で一瞬で焼きあげる", "Bakes in a flash with the power of a sun")),
    (("宇宙論", "Cosmology"), "#4a3a8a", 2299999, ("宇宙の法則から ちんすこうを導く", "Derives chinsuko from the laws of space")),
    (("うこん反転装置", "Ukon Reverser"), "#b89a1a", 22000000, ("うこんを ちんすこうに反転させる", "Flips ukon over into chinsuko")),
]

BAND_W, BAND_H = 640, 164
POPUP_W, POPUP_H = 580, 680
SILHOUETTE = (
    '<filter id="sil"><feFlood flood-color="#0b1640"/><feComposite in2="SourceAlpha" operator="in"/></filter>'
)


def per_second(capacity):
    return f"{capacity:,}".rstrip("0").rstrip(".") if isinstance(capacity, float) else f"{capacity:,}"


def band(k, colour, lang):
    defs = linear("bg", [(0, colour), (1, DEEP)]) + linear("floor", [(0, "#3a4470"), (1, "#1c2140")])
    rivets = "".join(
        f'<circle cx="{x}" cy="{y}" r="4" fill="#c9ccd8" stroke="{OUTLINE}" stroke-width="1.5"/>'
        for x, y in ((14, 56), (626, 56), (14, 150), (626, 150))
    )
    windows = "".join(
        f'<rect x="{30 + 62 * i}" y="60" width="40" height="26" rx="6" fill="#ffe9a8" opacity="0.10"/>' for i in range(8)
    )
    body = (
        rounded(2, 2, BAND_W - 4, BAND_H - 4, 10, "url(#bg)", sw=4)
        + windows
        + f'<rect x="6" y="132" width="{BAND_W - 12}" height="26" rx="6" fill="url(#floor)"/>'
        + "".join(f'<path d="M{20 + 36 * i} 136 l14 18" stroke="#5a6490" stroke-width="3"/>' for i in range(17))
        + f'<g opacity="0.30">{place(factory_motifs(lang)[k], 440, 44, 108, outline_px=3)}</g>'
        + rivets
    )
    return svg(BAND_W, BAND_H, body, defs)


def not_yet(lang):
    body = (
        f'<rect x="2" y="2" width="{BAND_W - 4}" height="{BAND_H - 4}" rx="10" fill="{NAVY}" opacity="0.82"/>'
        + text(250, 92, lang("？？？", "???"), 46, fill="#c9ccd8")
        + text(250, 138, lang("＋ボタンで はじめての購入", "Tap + for your first purchase"), 20, fill="#ffe9a8", room=420)
    )
    return svg(BAND_W, BAND_H, body)


def strip():
    defs = linear("obi", [(0, "#5a2e12"), (1, "#2b1708")])
    body = (
        '<rect x="0" y="4" width="720" height="46" fill="url(#obi)" opacity="0.82"/>'
        '<rect x="0" y="2" width="720" height="4" fill="#f0b458"/>'
    )
    return svg(720, 50, body, defs)


def band_button():
    defs = linear("b", [(0, "#ffb347"), (0.6, "#ff8a2a"), (1, "#c95a0c")])
    body = (
        '<circle cx="42" cy="45" r="36" fill="#2b1708" opacity="0.35"/>'
        f'<circle cx="42" cy="41" r="36" fill="url(#b)" stroke="{OUTLINE}" stroke-width="4"/>'
        '<ellipse cx="42" cy="24" rx="22" ry="10" fill="#ffffff" opacity="0.3"/>'
        + plus_sign(42, 41, 38, 12)
    )
    return svg(84, 84, body, defs)


def icon(k, lang):
    return svg(46, 46, place(factory_motifs(lang)[k], 1, 1, 44, outline_px=2))


def popup(k, name, colour, capacity, flavour, owned, lang):
    defs = (
        linear("pic", [(0, colour), (1, NAVY)])
        + SILHOUETTE
    )
    art = place(factory_motifs(lang)[k], 192, 152, 196, outline_px=6)
    if not owned:
        art = f'<g filter="url(#sil)">{art}</g>' + text(290, 250, lang("？", "?"), 120, fill="#ffe9a8")
    sparkles = "".join(sparkle(x, y, r, "#fff4dc") for x, y, r in ((70, 176, 12), (500, 184, 16), (510, 320, 10)))
    title = name if owned else lang("？？？", "???")
    tag = f"No.{k + 1}" if owned else lang("はじめての購入", "First purchase")
    lines = flavour if owned else lang("どんな工場かは 買ってのお楽しみ！", "Buy one to find out what it is!")
    body = (
        panel(6, 6, POPUP_W - 12, POPUP_H - 20, CREAM, header=colour, header_h=96)
        + text(290, 56, title, 44 if len(title) <= 6 else 36, room=POPUP_W - 100)
        + text(36, 28, tag, 18, anchor="start", fill="#ffe9a8", stroke_width=3)
        + text(290, 124, lines, 22, fill=OUTLINE, stroke=None, room=POPUP_W - 60)
        + rounded(30, 142, POPUP_W - 60, 216, 22, "url(#pic)", sw=4)
        + sparkles
        + art
        + text(46, 338, lang(f"1つで {per_second(capacity)}/秒", f"Each makes {per_second(capacity)}/s"), 20, anchor="start", fill="#ffe9a8", stroke_width=3)
        + rounded(40, 470, POPUP_W - 80, 92, 16, NAVY, sw=3)
    )
    return svg(POPUP_W, POPUP_H, body, defs)


def main():
    out = parse_out()
    write(out, "factory_bg_obi.svg", strip())
    write(out, "button_ex.svg", band_button())
    for lang in LANGUAGES:
        for k, (name, colour, capacity, flavour) in enumerate(KINDS):
            n = k + 1
            write(out, lang.path(f"Factories/icon{n}.svg"), icon(k, lang))
            write(out, lang.path(f"Factories/factory_bg_{n}.svg"), band(k, colour, lang))
            for owned, stem in ((True, "maingamePopupBg"), (False, "maingamePopupBg-before")):
                write(out, lang.path(f"Factories/{stem}{n:02d}.svg"), popup(k, lang(*name), colour, capacity, lang(*flavour), owned, lang))
        write(out, lang.path("factory_bg_notyet.svg"), not_yet(lang))
        write(out, lang.path("res/buyButton.svg"), button(260, 84, lang("購入する", "Buy"), "green", size=36))


if __name__ == "__main__":
    main()
