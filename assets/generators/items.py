"""The 43 shop items: grid cells in their four looks and the detail pages.

Cells stand 190 points apart in columns and 170 in rows, so a cell is 170 x 160. A detail
page is centred at (360, 650) with its close button on the corner at (650, 985), the price
labels at y 515 and 560 and the buy button at y 400: a page is 580 x 680 with a dark box
behind the white price labels and room for the button under it.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import (  # noqa: E402
    CREAM, LANGUAGES, NAVY, OUTLINE, RED, button, linear, panel, parse_out, rounded, sparkle, svg, text, write,
)
from metrics import halves, width  # noqa: E402
from motifs import (  # noqa: E402
    TIER_COLOURS, i_book, i_contract, i_cloud, i_cyclone, i_energy, i_fundoshi, i_gas, i_pouch, i_rack,
    i_robot, i_seed, i_shell, i_tap, i_vial, place,
)

FACTORY_NAMES = [
    ("職人", "Artisan"), ("TNK48", "TNK48"), ("3Dプリンタ", "3D Printer"), ("政治家", "Politician"),
    ("秘密工場", "Secret Factory"), ("ちんす鉱山", "Chinsu Mine"), ("遺伝子改良技術", "Gene Tuning"),
    ("ちんす講", "Chinsuko Club"), ("核融合", "Nuclear Fusion"), ("宇宙論", "Cosmology"), ("うこん反転装置", "Ukon Reverser"),
]
TOP_COUNT = [100, 100, 100, 100, 100, 100, 100, 100, 90, 55, 35]
BOOSTER_NAMES = [
    (("匠のふんどし", "カリスマのふんどし", "伝説のふんどし"),
     ("Master's Loincloth", "Charismatic Loincloth", "Legendary Loincloth")),
    (("種の新開発", "種の新開発S", "種の新開発MAX"), ("New Seed", "New Seed S", "New Seed MAX")),
    (("ロボット", "スーパーロボット", "スーパーロボット改"), ("Robot", "Super Robot", "Super Robot Mk II")),
    (("雨雲", "聖なる雨具", "奇跡の雨雲"), ("Rain Cloud", "Holy Rain Gear", "Miracle Rain Cloud")),
    (("燃焼ガス", "不思議なガス", "超天然ガス"), ("Fuel Gas", "Mystery Gas", "Ultra Natural Gas")),
    (("神の懐", "神々の懐", "神たちの懐MAX"), ("God's Pocket", "Pocket of the Gods", "Gods' Pocket MAX")),
    (("秘術書", "黒秘術書", "奇跡の秘術書"), ("Book of Secrets", "Black Book of Secrets", "Miracle Book of Secrets")),
    (("火星人の血液", "火星人の血液　お徳用", "火星人の血液　大容量"),
     ("Martian Blood", "Martian Blood Value Pack", "Martian Blood Jumbo")),
    (("同盟契約３年", "同盟契約１０年", "同盟契約無期限"), ("3-Year Alliance Pact", "10-Year Alliance Pact", "Endless Alliance Pact")),
    (("サイクロンダブル", "サイクロントリプル", "サイクロンカルテット"), ("Cyclone Double", "Cyclone Triple", "Cyclone Quartet")),
    (("エネルギー", "黒エネルギー", "暗黒エネルギー"), ("Energy", "Black Energy", "Dark Energy")),
]
BOOSTER_MOTIFS = [
    (i_fundoshi, ("#ffffff", "#e8413c", "#ffd24a")),
    (i_seed, ("#3fcfae", "#4aa8ff", "#ffd24a")),
    (i_robot, ("#8cc8ff", "#ff8a2a", "#ffd24a")),
    (i_cloud, ("#9aa6c8", "#c9b8ff", "#ffe08a")),
    (i_gas, ("#ff8a2a", "#b58cff", "#3fcfae")),
    (i_pouch, ("#e8413c", "#6a4c9c", "#ffd24a")),
    (i_book, ("#6a4c9c", "#2a2a3a", "#c27a2c")),
    (i_vial, ("#e8413c", "#e8413c", "#e8413c")),
    (i_contract, ("#fff4dc", "#ffe9a8", "#ffd24a")),
    (i_cyclone, ("#8cc8ff", "#3fcfae", "#ffd24a")),
    (i_energy, ("#f5c518", "#b58cff", "#ff4f6a")),
]
TAP_POWER = ["20", "400", "10,000", "1,000,000", "100,000,000"]
TAP_NEEDED = [(100, "1"), (500, "20"), (1200, "400"), (2000, "10,000"), (3500, "1,000,000")]
LIMITS = [2, 4, 7, 10]

CELL_W, CELL_H = 170, 160
BOOK_W, BOOK_H = 580, 680
FILTERS = (
    '<filter id="grey"><feColorMatrix type="saturate" values="0.1"/></filter>'
    '<filter id="sil"><feFlood flood-color="#4a5380"/><feComposite in2="SourceAlpha" operator="in"/></filter>'
)


def catalogue(lang):
    """One entry per picture number NN: name, motif, frame colour, badge, effect line, unlock hint."""
    items = {1: (
        lang("自動撃退アイテム", "Interceptor Shell"), i_shell, {}, "#ff8a2a", lang("×1発", "×1 shot"),
        lang("うこんを自動で撃退する弾 1発", "One shell that repels an ukon by itself"), "",
    )}
    for n, limit in enumerate(LIMITS):
        items[2 + n] = (
            lang(f"自動撃退アイテム上限{limit}", f"Shell Rack {limit}"), i_rack, {"count": limit}, "#4aa8ff",
            lang(f"上限{limit}", f"Max {limit}"),
            lang(f"自動撃退弾を {limit}発まで 持てる", f"Holds up to {limit} shells"),
            lang("ひとつ前の上限アイテムを買うと解禁", "Unlocks when the rack before it is bought"),
        )
    for n, power in enumerate(TAP_POWER):
        taps, at = TAP_NEEDED[n]
        items[6 + n] = (
            lang(f"タップアイテム{chr(0xFF11 + n)}", f"Tap Item {n + 1}"), i_tap, {"level": n + 1}, "#ff7aa2", f"+{power}",
            lang(f"タップ1回で {power} ちんすこう", f"{power} chinsuko a tap"),
            lang(f"タップ力{at}で {taps:,}回タップすると解禁", f"Unlocks after {taps:,} taps at tap power {at}"),
        )
    for f, names in enumerate(BOOSTER_NAMES):
        motif, colours = BOOSTER_MOTIFS[f]
        factory = lang(*FACTORY_NAMES[f])
        for tier, name in enumerate(lang(*names)):
            mult = (2, 20, 200)[tier]
            need = (1, 20, TOP_COUNT[f])[tier]
            kw = {"colour": colours[tier]}
            if motif is i_vial:
                kw["volume"] = tier
            if motif is i_contract:
                kw["lang"] = lang
            items[11 + 3 * f + tier] = (
                name, motif, kw, TIER_COLOURS[tier], f"×{mult}",
                lang(f"{factory}の生産 ×{mult}", f"{factory} output ×{mult}"),
                lang(f"{factory}を {need}つ持つと解禁", f"Unlocks with {need} × {factory}"),
            )
    return items


def card(frame, face, body, defs=""):
    defs += linear("face", [(0, face), (1, NAVY)])
    return svg(
        CELL_W, CELL_H,
        f'<rect x="6" y="10" width="{CELL_W - 12}" height="{CELL_H - 14}" rx="18" fill="{OUTLINE}" opacity="0.4"/>'
        + rounded(6, 6, CELL_W - 12, CELL_H - 14, 18, frame, sw=4)
        + rounded(14, 14, CELL_W - 28, CELL_H - 30, 12, "url(#face)", sw=2.5)
        + body,
        defs + FILTERS,
    )


def badge(label, fill="#ffe9a8"):
    return rounded(34, 114, 102, 30, 15, OUTLINE, sw=0) + text(
        85, 129, label, 19 if len(label) <= 5 else 15, fill=fill, stroke=None, room=100
    )


def on_sale_cell(entry):
    name, motif, kw, frame, tag, *_ = entry
    art = place(motif, 40, 18, 90, outline_px=2.5, **kw)
    return card(frame, "#3a4a9a", sparkle(146, 28, 9, "#fff4dc") + art + badge(tag))


def locked_cell(entry, lang):
    _, motif, kw, *_ = entry
    art = f'<g filter="url(#sil)" opacity="0.9">{place(motif, 40, 18, 90, outline_px=2.5, **kw)}</g>'
    lock = (
        f'<path d="M73 70 v-10 a12 12 0 0 1 24 0 v10" fill="none" stroke="#c9ccd8" stroke-width="6"/>'
        + rounded(66, 68, 38, 30, 6, "#f0b458", sw=3)
        + f'<circle cx="85" cy="81" r="4" fill="{OUTLINE}"/>'
    )
    return card("#6b6f86", "#2a3050", art + lock + badge(lang("ロック中", "Locked"), "#c9ccd8"))


def sold_out_cell(entry, lang):
    _, motif, kw, frame, tag, *_ = entry
    art = f'<g filter="url(#grey)" opacity="0.6">{place(motif, 40, 18, 90, outline_px=2.5, **kw)}</g>'
    stamp = (
        f'<g transform="rotate(-14 85 66)">'
        + rounded(24, 46, 122, 40, 8, "none", stroke=RED, sw=4)
        + text(85, 66, lang("購入済", "OWNED"), 24, fill=RED, stroke=CREAM, stroke_width=4, room=110)
        + "</g>"
    )
    return card("#8a8fa8", "#303656", art + stamp + badge(tag, "#c9ccd8"))


def unknown_cell(lang):
    return card(
        "#3a3f55", "#1c2140", text(85, 66, lang("？", "?"), 64, fill="#4a5578", stroke=None) + badge(lang("？？？", "???"), "#6b6f86")
    )


# Header bands a shade darker than the card frames, so white titles stand out.
HEADER_OF_FRAME = {
    "#d08a4a": "#a8642a", "#c9d2e6": "#5a6a8e", "#ffd24a": "#c98a10",
    "#4aa8ff": "#2c6fc4", "#ff7aa2": "#c94a78", "#ff8a2a": "#c95a0c",
}


def book(entry, kind, lang):
    name, motif, kw, frame, tag, effect, hint = entry
    header = HEADER_OF_FRAME.get(frame, frame)
    defs = linear("pic", [(0, header), (1, NAVY)]) + FILTERS
    art = place(motif, 180, 104, 220, outline_px=5, **kw)
    title, lines, bottom = name, effect, ""
    if kind == "lock":
        art = f'<g filter="url(#sil)">{art}</g>' + text(290, 214, lang("？", "?"), 120, fill="#ffe9a8")
        title, lines = lang("？？？", "???"), lang("まだ購入できません", "Not for sale yet")
        hint = hint or lang("条件を満たすと解禁されます", "Meet its condition to unlock it")
        # A hint too long for one line takes two in the box rather than shrinking.
        room = BOOK_W - 100
        lines_of_hint = [hint] if width(hint, 22) <= room else halves(hint, 22)
        bottom = "".join(
            text(290, 470 + 36 * (i - (len(lines_of_hint) - 1) / 2), line, 22, fill="#ffe9a8", stroke=None, room=room)
            for i, line in enumerate(lines_of_hint)
        )
    elif kind == "get":
        bottom = (
            text(290, 448, lang("購入ありがとう！", "Thank you for buying!"), 30, fill="#ffe9a8", stroke=None, room=BOOK_W - 100)
            + text(290, 492, lang("効果は ずっと続きます", "Its effect lasts forever"), 20, fill=CREAM, stroke=None, room=BOOK_W - 100)
        )
        art += (
            '<g transform="rotate(-12 420 270)">'
            + rounded(348, 246, 150, 50, 10, "none", stroke=RED, sw=5)
            + text(423, 271, lang("購入済み", "OWNED"), 28, fill=RED, stroke=CREAM, stroke_width=5, room=136)
            + "</g>"
        )
    body = (
        panel(6, 6, BOOK_W - 12, BOOK_H - 20, CREAM, header=header, header_h=92)
        + text(290, 50, title, lang(40 if len(title) <= 7 else (32 if len(title) <= 10 else 28), 40), room=BOOK_W - 80)
        + rounded(40, 100, BOOK_W - 80, 232, 22, "url(#pic)", sw=4)
        + "".join(sparkle(x, y, r, "#fff4dc") for x, y, r in ((80, 140, 12), (500, 160, 14), (480, 300, 9)))
        + art
        + text(290, 358, lines, lang(28 if len(lines) <= 16 else 23, 28), fill=OUTLINE, stroke=None, room=BOOK_W - 60)
        + rounded(40, 398, BOOK_W - 80, 126, 18, NAVY, sw=3)
        + bottom
    )
    return svg(BOOK_W, BOOK_H, body, defs)


def section_label(width, height, words, icon_motif, picture_height=None):
    """An orange heading band; `picture_height` leaves transparent space under it.

    The shop lays its background strips from the first heading's height down, starting
    83 points below the heading's top, so that heading's picture is twice as tall as its
    band: the strips then begin right under the band instead of covering it. The band,
    outline included, is opaque on every one of its rows, so nothing behind the shop
    shows between it and the first strip.
    """
    defs = linear("band", [(0, "#ff8a2a"), (1, "#c95a0c")])
    body = (
        f'<rect x="0" y="2" width="{width}" height="{height - 4}" fill="url(#band)" stroke="{OUTLINE}" stroke-width="4"/>'
        + f'<rect x="0" y="10" width="{width}" height="8" fill="#ffffff" opacity="0.25"/>'
        + place(icon_motif, 24, 8, height - 16, outline_px=2)
        + text(100, height / 2, words, 34, anchor="start", room=width - 120)
    )
    return svg(width, picture_height or height, body, defs)


def main():
    out = parse_out()
    for lang in LANGUAGES:
        for nn, entry in catalogue(lang).items():
            write(out, lang.path(f"item/item{nn:02d}.svg"), on_sale_cell(entry))
            write(out, lang.path(f"item/lockItem{nn:02d}.svg"), locked_cell(entry, lang))
            write(out, lang.path(f"item/soldOutItem{nn:02d}.svg"), sold_out_cell(entry, lang))
            write(out, lang.path(f"item/itemBook{nn:02d}.svg"), book(entry, "sale", lang))
            if nn != 1:
                write(out, lang.path(f"item/itemBook-Get{nn:02d}.svg"), book(entry, "get", lang))
            if nn >= 6:
                lock_entry = entry if nn != 6 else entry[:6] + ("",)
                write(out, lang.path(f"item/itemBook-Lock{nn:02d}.svg"), book(lock_entry, "lock", lang))
        write(out, lang.path("item/noItem_common.svg"), unknown_cell(lang))
        write(out, lang.path("item/buyButton.svg"), button(240, 80, lang("購入", "Buy"), "green", size=36))
        shells = section_label(720, 83, lang("自動撃退アイテム", "Interceptor Shells"), i_shell, picture_height=166)
        write(out, lang.path("item/escapeUkonItemLabel.svg"), shells)
        write(out, lang.path("item/powerUpItemLabel.svg"), section_label(720, 80, lang("パワーアップアイテム", "Power-Ups"), i_tap))


if __name__ == "__main__":
    main()
