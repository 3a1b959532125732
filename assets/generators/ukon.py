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
    CREAM, LANGUAGES, NAVY, OUTLINE, WHITE, linear, panel, parse_out, radial, rounded, sparkle, svg, text, write,
)
from motifs import UKON_MOTIFS, place  # noqa: E402

KINDS = [
    ("tank", "Tank", ("タンク", "Tank"), 0.12, 1.0, (
        ("キャタピラで進む うこん戦車。", "まずは小手しらべの相手。"),
        ("An ukon tank rolling on its tracks.", "A fine first foe to warm up on."))),
    ("benzaattack", "Benzaattack", ("ベンザアタック", "Seat Attack"), 0.18, 1.1, (
        ("便座に乗って 突っこんでくる。", "フタの開け閉めに注意。"),
        ("It charges in riding a toilet seat.", "Mind the lid as it flaps."))),
    ("morasu", "Morasu", ("危険獣モラース", "Leakasaurus the Dread Beast"), 0.22, 1.2, (
        ("ツノとキバの 危険な獣。", "よだれで ちんすこうを湿らせる。"),
        ("A dread beast of horns and fangs.", "Its drool makes chinsuko soggy."))),
    ("moredeta", "Moredeta", ("モレデター", "Dribbledator"), 0.26, 1.3, (
        ("姿を消して しのびよる狩人。", "赤い三つの目が光ったら要注意。"),
        ("A hunter who creeps up unseen.", "Beware when three red eyes glow."))),
    ("shar", "Shar", ("赤い水洗のシャー", "Char the Red Flush"), 0.30, 1.4, (
        ("ふつうの3倍 水を流す赤いやつ。", "仮面の下は だれも知らない。"),
        ("The red one flushes three times harder.", "No one knows the face under the mask."))),
    ("funbaruto", "Funbaruto", ("フンバルト艦隊", "Strainhard Fleet"), 0.33, 1.6, (
        ("4隻で隊列を組む 宇宙艦隊。", "旗艦を落とせば 総くずれ。"),
        ("A space fleet that flies four abreast.", "Down the flagship and the rest fall."))),
    ("bigben", "Bigben", ("ビッグ・ベン", "Big Ben"), 0.36, 1.7, (
        ("時計塔のような 巨大うこん。", "毎時ちょうどに 鐘を鳴らす。"),
        ("A giant ukon built like a clock tower.", "It rings its bell on every hour."))),
    ("botton", "Botton", ("メカ超獣ボットン", "Mecha-Beast Plop"), 0.39, 1.8, (
        ("うこんが操縦する メカ超獣。", "足もとの落とし穴に 気をつけろ。"),
        ("A mecha-beast piloted by ukon.", "Watch out for the pit at its feet."))),
    ("demashita", "Demashita", ("デマ・シター", "Rumor Spreader"), 0.42, 2.0, (
        ("黒いかぶとの うこん帝国の支配者。", "うわさを流して 混乱させる。"),
        ("Black-helmed ruler of the ukon empire.", "Spreads rumors to sow confusion."))),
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


def unknown(k, lang):
    defs = SILHOUETTE
    return svg(
        ICON, ICON,
        rounded(5, 5, ICON - 10, ICON - 12, 20, "#3a3f55", sw=4)
        + rounded(13, 13, ICON - 26, ICON - 28, 14, "#1c2140", sw=2.5)
        + f'<g filter="url(#sil)" opacity="0.9">{place(UKON_MOTIFS[k], 22, 20, 106)}</g>'
        + text(75, 72, lang("？", "?"), 60, fill="#6b7399", stroke=None),
        defs,
    )


def book(k, name, damage, size_figure, lines, lang):
    defs = linear("pic", [(0, "#6a2e6a"), (1, NAVY)]) + radial("spot", [(0, "#ffe9a8"), (1, "#ffe9a800")])
    left = 112
    body = (
        panel(6, 6, BOOK_W - 12, BOOK_H - 20, CREAM, header="#7a2e1e", header_h=96)
        + rounded(10, 10, 96, 400, 20, "#e9d2a4", stroke="none", sw=0)
        + text(left + (BOOK_W - left) / 2 - 10, 52, name, 40 if len(name) <= 6 else 34, room=BOOK_W - left - 60)
        + text(left + 8, 20, f"No.{k + 1}", 18, anchor="start", fill="#ffe9a8", stroke_width=3)
        + rounded(left + 8, 110, BOOK_W - left - 40, 380, 24, "url(#pic)", sw=4)
        + f'<ellipse cx="{left + (BOOK_W - left) / 2 - 10}" cy="320" rx="200" ry="150" fill="url(#spot)" opacity="0.35"/>'
        + "".join(sparkle(x, y, r, "#fff4dc") for x, y, r in ((150, 150, 12), (540, 170, 15), (530, 450, 10)))
        + place(UKON_MOTIFS[k], left + 60, 130, 340, outline_px=6)
        + rounded(40, 510, BOOK_W - 80, 124, 18, NAVY, sw=3)
        + text(70, 546, lang("ちんすこう破壊力", "Chinsuko damage"), 24, anchor="start", fill="#ffe9a8", stroke=None)
        + text(BOOK_W - 70, 546, f"{round(damage * 100)}%", 30, anchor="end", fill=WHITE, stroke=None)
        + text(70, 598, lang("大きさ", "Size"), 24, anchor="start", fill="#ffe9a8", stroke=None)
        + text(BOOK_W - 70, 598, "★" * int(round(size_figure * 2.5)), 24, anchor="end", fill="#f5c518", stroke=None)
        + text(BOOK_W / 2, 676, lines[0], 26, fill=OUTLINE, stroke=None, room=BOOK_W - 80)
        + text(BOOK_W / 2, 718, lines[1], 26, fill=OUTLINE, stroke=None, room=BOOK_W - 80)
        + text(BOOK_W / 2, 770, lang("撃退したうこん", "Ukon repelled"), 18, fill="#a0784a", stroke=None)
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
        + text(50, 76, caption, 16, fill=WHITE, stroke=OUTLINE, stroke_width=3, room=80),
        defs,
    )


def heading(lang):
    defs = linear("band", [(0, "#7a2e1e"), (1, "#3a1208")])
    body = (
        f'<rect x="0" y="4" width="720" height="62" fill="url(#band)" stroke="{OUTLINE}" stroke-width="4"/>'
        + '<rect x="0" y="8" width="720" height="6" fill="#ffffff" opacity="0.2"/>'
        + place(UKON_MOTIFS[0], 16, 8, 54, outline_px=2)
        + text(84, 35, lang("うこん図鑑", "Ukon Book"), 32, anchor="start", room=300)
        + text(560, 35, lang("撃退数", "Repelled"), 24, anchor="end", fill="#ffe9a8", room=150)
    )
    return svg(720, 70, body, defs)


def statistics_panel(lang):
    rows = [
        (45, lang("総生産ちんすこう", "Chinsuko made in all")), (85, lang("最大所持ちんすこう", "Most chinsuko held")),
        (125, lang("タップで生産", "Made by tapping")), (160, lang("潜水艦タップ", "Submarine taps")),
        (200, lang("うこん襲来", "Ukon invasions")), (240, lang("うこんに壊された", "Lost to the ukon")),
    ]
    body = rounded(4, 4, 632, 262, 22, NAVY, sw=4) + rounded(4, 4, 632, 262, 22, "none", stroke="#f0b458", sw=2)
    for y, caption in rows:
        # Rows 35 to 40 apart: 28-point stripes keep a gap between each pair, and each
        # runs past the values' right end (x 626 here) so a long value stays on its row.
        body += f'<rect x="14" y="{y - 14}" width="616" height="28" rx="10" fill="#ffffff" opacity="0.10"/>'
        body += text(28, y, caption, 18, anchor="start", fill="#ffe9a8", stroke=None, room=300)
    return svg(640, 270, body)


def main():
    out = parse_out()
    for k, (stem, camel, name, damage, size_figure, lines) in enumerate(KINDS):
        size = stage_size(size_figure)
        write(out, f"collection/{stem}.svg", stage_sprite(k, size, False))
        write(out, f"collection/{stem}2.svg", stage_sprite(k, size, True))
        write(out, f"collection/icon{camel}.svg", icon(k))
    write(out, "collection/lineButton.svg", share_button("#06c755", "L", "LINE"))
    for lang in LANGUAGES:
        for k, (stem, camel, name, damage, size_figure, lines) in enumerate(KINDS):
            page = book(k, lang(*name), damage, size_figure, lang(*lines), lang)
            write(out, lang.path(f"collection/noUkon{k + 1:02d}.svg"), unknown(k, lang))
            write(out, lang.path(f"collection/ukonBook{k + 1:02d}.svg"), page)
        write(out, lang.path("collection/beatoffUkonLabel.svg"), heading(lang))
        write(out, lang.path("collection/gameInfomationBackground.svg"), statistics_panel(lang))
        write(out, lang.path("collection/twitterButton.svg"), share_button("#1d9bf0", "t", lang("ポスト", "Post")))
        write(out, lang.path("collection/facebookButton.svg"), share_button("#1877f2", "f", lang("シェア", "Share")))


if __name__ == "__main__":
    main()
