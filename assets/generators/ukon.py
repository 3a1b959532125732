"""The nine ukon invaders in their five looks, and the collection screen's own pictures.

Looks: the stage sprite and its alarm frame (the invasion blinks between them), the grid
icon, the placeholder of a kind not yet met and the detail page. Grid cells stand 170
points apart in columns and 160 in rows, so icons are 150 square. The stage sprite, 190
points for the tank (the tutorial's arrow at x 285 points at its right side), grows
with the kind's size figure. The detail page is centred at (360, 710) with its close
button on the corner at (675, 1125) and the share buttons down its left edge at x 100.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import (  # noqa: E402
    CREAM, NAVY, OUTLINE, WHITE, linear, panel, parse_out, radial, rounded, sparkle, svg, text, write,
)
from motifs import UKON_MOTIFS, place  # noqa: E402

KINDS = [
    ("tank", "Tank", "タンク", 0.12, 1.0, ("キャタピラで進む うこん戦車。", "まずは小手しらべの相手。")),
    ("benzaattack", "Benzaattack", "ベンザアタック", 0.18, 1.1, ("便座に乗って 突っこんでくる。", "フタの開け閉めに注意。")),
    ("morasu", "Morasu", "危険獣モラース", 0.22, 1.2, ("ツノとキバの 危険な獣。", "よだれで ちんすこうを湿らせる。")),
    ("moredeta", "Moredeta", "モレデター", 0.26, 1.3, ("姿を消して しのびよる狩人。", "赤い三つの目が光ったら要注意。")),
    ("shar", "Shar", "赤い水洗のシャー", 0.30, 1.4, ("ふつうの3倍 水を流す赤いやつ。", "仮面の下は だれも知らない。")),
    ("funbaruto", "Funbaruto", "フンバルト艦隊", 0.33, 1.6, ("4隻で隊列を組む 宇宙艦隊。", "旗艦を落とせば 総くずれ。")),
    ("bigben", "Bigben", "ビッグ・ベン", 0.36, 1.7, ("時計塔のような 巨大うこん。", "毎時ちょうどに 鐘を鳴らす。")),
    ("botton", "Botton", "メカ超獣ボットン", 0.39, 1.8, ("うこんが操縦する メカ超獣。", "足もとの落とし穴に 気をつけろ。")),
    ("demashita", "Demashita", "デマ・シター", 0.42, 2.0, ("黒いかぶとの うこん帝国の支配者。", "うわさを流して 混乱させる。")),
]

ICON = 150
BOOK_W, BOOK_H = 620, 820
SILHOUETTE = '<filter id="sil"><feFlood flood-color="#0b1640"/><feComposite in2="SourceAlpha" operator="in"/></filter>'


def stage_size(size_figure):
    return int(round(190 + 100 * (size_figure - 1.0)))


def stage_sprite(k, size, alarm):
    defs = radial("glow", [(0, "#ff4f3a"), (0.6, "#ff4f3a"), (1, "#ff4f3a00")])
    pad = size * 0.06
    aura = f'<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2}" fill="url(#glow)" opacity="0.55"/>' if alarm else ""
    return svg(size, size, aura + place(UKON_MOTIFS[k], pad, pad, size - 2 * pad, outline_px=4, blink=alarm), defs)


def icon(k):
    defs = linear("face", [(0, "#3a4a9a"), (1, NAVY)])
    return svg(
        ICON, ICON,
        f'<rect x="5" y="9" width="{ICON - 10}" height="{ICON - 12}" rx="20" fill="{OUTLINE}" opacity="0.4"/>'
        + rounded(5, 5, ICON - 10, ICON - 12, 20, "#f0b458", sw=4)
        + rounded(13, 13, ICON - 26, ICON - 28, 14, "url(#face)", sw=2.5)
        + place(UKON_MOTIFS[k], 22, 20, 106, outline_px=3)
        + rounded(100, 106, 38, 26, 10, OUTLINE, sw=0)
        + text(119, 119, f"{k + 1}", 18, fill="#ffe9a8", stroke=None),
        defs,
    )


def unknown(k):
    defs = SILHOUETTE
    return svg(
        ICON, ICON,
        rounded(5, 5, ICON - 10, ICON - 12, 20, "#3a3f55", sw=4)
        + rounded(13, 13, ICON - 26, ICON - 28, 14, "#1c2140", sw=2.5)
        + f'<g filter="url(#sil)" opacity="0.9">{place(UKON_MOTIFS[k], 22, 20, 106)}</g>'
        + text(75, 72, "？", 60, fill="#6b7399", stroke=None),
        defs,
    )


def book(k, name, damage, size_figure, lines):
    defs = linear("pic", [(0, "#6a2e6a"), (1, NAVY)]) + radial("spot", [(0, "#ffe9a8"), (1, "#ffe9a800")])
    left = 112
    body = (
        panel(6, 6, BOOK_W - 12, BOOK_H - 20, CREAM, header="#7a2e1e", header_h=96)
        + rounded(10, 10, 96, 400, 20, "#e9d2a4", stroke="none", sw=0)
        + text(left + (BOOK_W - left) / 2 - 10, 52, name, 40 if len(name) <= 6 else 34)
        + text(left + 8, 20, f"No.{k + 1}", 18, anchor="start", fill="#ffe9a8", stroke_width=3)
        + rounded(left + 8, 110, BOOK_W - left - 40, 380, 24, "url(#pic)", sw=4)
        + f'<ellipse cx="{left + (BOOK_W - left) / 2 - 10}" cy="320" rx="200" ry="150" fill="url(#spot)" opacity="0.35"/>'
        + "".join(sparkle(x, y, r, "#fff4dc") for x, y, r in ((150, 150, 12), (540, 170, 15), (530, 450, 10)))
        + place(UKON_MOTIFS[k], left + 60, 130, 340, outline_px=6)
        + rounded(40, 510, BOOK_W - 80, 124, 18, NAVY, sw=3)
        + text(70, 546, "ちんすこう破壊力", 24, anchor="start", fill="#ffe9a8", stroke=None)
        + text(BOOK_W - 70, 546, f"{round(damage * 100)}%", 30, anchor="end", fill=WHITE, stroke=None)
        + text(70, 598, "大きさ", 24, anchor="start", fill="#ffe9a8", stroke=None)
        + text(BOOK_W - 70, 598, "★" * int(round(size_figure * 2.5)), 24, anchor="end", fill="#f5c518", stroke=None)
        + text(BOOK_W / 2, 676, lines[0], 26, fill=OUTLINE, stroke=None)
        + text(BOOK_W / 2, 718, lines[1], 26, fill=OUTLINE, stroke=None)
        + text(BOOK_W / 2, 770, "撃退したうこん", 18, fill="#a0784a", stroke=None)
    )
    return svg(BOOK_W, BOOK_H, body, defs)


def share_button(colour, mark, caption):
    defs = linear("b", [(0, "#ffffff55"), (1, "#00000033")])
    return svg(
        100, 100,
        f'<rect x="6" y="10" width="88" height="86" rx="22" fill="{OUTLINE}" opacity="0.4"/>'
        + rounded(6, 6, 88, 86, 22, colour, sw=4)
        + rounded(6, 6, 88, 86, 22, "url(#b)", stroke="none", sw=0)
        + text(50, 42, mark, 40, fill=WHITE, stroke=None)
        + text(50, 76, caption, 16, fill=WHITE, stroke=OUTLINE, stroke_width=3),
        defs,
    )


def heading():
    defs = linear("band", [(0, "#7a2e1e"), (1, "#3a1208")])
    body = (
        f'<rect x="0" y="4" width="720" height="62" fill="url(#band)" stroke="{OUTLINE}" stroke-width="4"/>'
        + '<rect x="0" y="8" width="720" height="6" fill="#ffffff" opacity="0.2"/>'
        + place(UKON_MOTIFS[0], 16, 8, 54, outline_px=2)
        + text(84, 35, "うこん図鑑", 32, anchor="start")
        + text(560, 35, "撃退数", 24, anchor="end", fill="#ffe9a8")
    )
    return svg(720, 70, body, defs)


def statistics_panel():
    rows = [
        (45, "総生産ちんすこう"), (85, "最大所持ちんすこう"), (125, "タップで生産"),
        (160, "潜水艦タップ"), (200, "うこん襲来"), (240, "うこんに壊された"),
    ]
    body = rounded(4, 4, 632, 262, 22, NAVY, sw=4) + rounded(4, 4, 632, 262, 22, "none", stroke="#f0b458", sw=2)
    for y, caption in rows:
        # Rows 35 to 40 apart: 28-point stripes keep a gap between each pair, and each
        # runs past the values' right end (x 626 here) so a long value stays on its row.
        body += f'<rect x="14" y="{y - 14}" width="616" height="28" rx="10" fill="#ffffff" opacity="0.10"/>'
        body += text(28, y, caption, 18, anchor="start", fill="#ffe9a8", stroke=None)
    return svg(640, 270, body)


def main():
    out = parse_out()
    for k, (stem, camel, name, damage, size_figure, lines) in enumerate(KINDS):
        size = stage_size(size_figure)
        write(out, f"collection/{stem}.svg", stage_sprite(k, size, False))
        write(out, f"collection/{stem}2.svg", stage_sprite(k, size, True))
        write(out, f"collection/icon{camel}.svg", icon(k))
        write(out, f"collection/noUkon{k + 1:02d}.svg", unknown(k))
        write(out, f"collection/ukonBook{k + 1:02d}.svg", book(k, name, damage, size_figure, lines))
    write(out, "collection/beatoffUkonLabel.svg", heading())
    write(out, "collection/gameInfomationBackground.svg", statistics_panel())
    write(out, "collection/twitterButton.svg", share_button("#1d9bf0", "t", "ポスト"))
    write(out, "collection/facebookButton.svg", share_button("#1877f2", "f", "シェア"))
    write(out, "collection/lineButton.svg", share_button("#06c755", "L", "LINE"))


if __name__ == "__main__":
    main()
