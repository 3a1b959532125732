"""Head-up display, bottom menu, marks, settings panel, share panel, movie bonus and tutorial pictures.

Sizes follow the layout: the top bar is drawn at scale 1.122 across the width; the four
menu buttons stand 175 points apart from y 120 with their marks at y 190; the settings
panel is centred at (360, 650) with its rows at y 575, 475, 370, 270 and 160 and its
close button at (260, 60) of its own space; the movie dialogs carry their buttons at
(165, 80) and (435, 80). Labels the game draws over a picture are white, so the place
under them is dark.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import (  # noqa: E402
    CREAM, LANGUAGES, NAVY, OUTLINE, RED, WHITE, button, chinsuko, chinsuko_defs, linear, panel, parse_out, radial,
    rounded, sparkle, svg, text, write,
)
from motifs import UKON_MOTIFS, place  # noqa: E402


def top_bar():
    defs = linear("bar", [(0, "#1c2450"), (1, "#0b1640")])
    body = (
        '<path d="M0 0 H642 V56 Q642 78 620 78 H22 Q0 78 0 56 Z" fill="url(#bar)"/>'
        f'<path d="M0 56 Q0 78 22 78 H620 Q642 78 642 56" fill="none" stroke="#f0b458" stroke-width="3"/>'
        f'<rect x="0" y="0" width="642" height="3" fill="{OUTLINE}" opacity="0.6"/>'
    )
    return svg(642, 80, body, defs)


def bottom_console():
    defs = linear("con", [(0, "#2a3472"), (1, "#0b1640")]) + linear("low", [(0, "#0b1640"), (1, "#050a22")])
    body = (
        '<path d="M0 284 V28 Q0 8 20 8 H700 Q720 8 720 28 V284 Z" fill="url(#con)"/>'
        f'<path d="M0 28 Q0 8 20 8 H700 Q720 8 720 28" fill="none" stroke="#f0b458" stroke-width="4"/>'
        '<rect x="0" y="164" width="720" height="120" fill="url(#low)"/>'
        + "".join(f'<circle cx="{x}" cy="22" r="3" fill="#c9ccd8"/>' for x in (20, 700))
    )
    # 284 tall: its top edge meets the foot of the last factory band (y 275) when the
    # stage is scrolled to its bottom, so no black of the stage shows between them.
    return svg(720, 284, body, defs)


def menu_icon(kind, sw=3):
    if kind == "home":
        return (
            f'<path d="M10 34 L40 8 L70 34 Z" fill="#e8413c" stroke="{OUTLINE}" stroke-width="{sw}" stroke-linejoin="round"/>'
            f'<rect x="18" y="32" width="44" height="30" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="{sw}"/>'
            f'<rect x="34" y="42" width="12" height="20" fill="#c27a2c" stroke="{OUTLINE}" stroke-width="2"/>'
        )
    if kind == "shop":
        return (
            f'<path d="M12 24 H68 L62 62 H18 Z" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="{sw}" stroke-linejoin="round"/>'
            f'<path d="M26 26 V18 Q26 6 40 6 Q54 6 54 18 V26" fill="none" stroke="{OUTLINE}" stroke-width="{sw + 1}"/>'
            + chinsuko(40, 44, 30, 18, 0, gid="mc", waves=3)
        )
    if kind == "collection":
        return place(UKON_MOTIFS[0], 8, 0, 64, outline_px=2)
    return (
        f'<path d="M8 12 Q24 6 40 14 Q56 6 72 12 V60 Q56 54 40 62 Q24 54 8 60 Z" fill="#8cc8ff" stroke="{OUTLINE}" stroke-width="{sw}" stroke-linejoin="round"/>'
        f'<path d="M40 14 V62" stroke="{OUTLINE}" stroke-width="{sw}"/>'
        f'<path d="M16 24 h16 M16 34 h16 M48 24 h16 M48 34 h16" stroke="{WHITE}" stroke-width="3" stroke-linecap="round"/>'
    )


MENU = [
    ("home", ("ホーム", "Home"), "#ff8a2a"),
    ("shop", ("ショップ", "Shop"), "#2fb36a"),
    ("collection", ("ずかん", "Ukon Book"), "#e8413c"),
    ("story", ("ストーリー", "Story"), "#4aa8ff"),
]


def menu_button(kind, label, colour, w=170, h=100):
    defs = linear("face", [(0, colour), (1, NAVY)]) + chinsuko_defs("mc")
    body = (
        f'<rect x="4" y="8" width="{w - 8}" height="{h - 10}" rx="18" fill="{OUTLINE}" opacity="0.4"/>'
        + rounded(4, 4, w - 8, h - 10, 18, "url(#face)", sw=4)
        + f'<rect x="14" y="10" width="{w - 28}" height="20" rx="10" fill="#ffffff" opacity="0.22"/>'
        + f'<g transform="translate({w / 2 - 30} 6) scale(0.75)">{menu_icon(kind)}</g>'
        + text(w / 2, h - 24, label, 22 if len(label) <= 4 else 19, room=w - 24)
    )
    return svg(w, h, body, defs)


def offer_wall_button(lang):
    defs = linear("face", [(0, "#b58cff"), (1, "#4a2a8a")])
    body = (
        rounded(4, 4, 112, 90, 18, "url(#face)", sw=4)
        + f'<polygon points="60,12 66,30 86,30 70,42 76,60 60,49 44,60 50,42 34,30 54,30" fill="#ffd24a" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
        + text(60, 76, lang("おすすめ", "More Games"), 19, room=100)
    )
    return svg(120, 100, body, defs)


def alert_mark():
    body = (
        f'<circle cx="28" cy="28" r="24" fill="{RED}" stroke="{OUTLINE}" stroke-width="4"/>'
        '<ellipse cx="22" cy="18" rx="10" ry="6" fill="#ffffff" opacity="0.35"/>'
        + text(28, 29, "!", 34, stroke=None)
    )
    return svg(56, 56, body)


def new_badge():
    body = rounded(3, 3, 58, 28, 14, "#ff5a3a", sw=3) + text(32, 17, "NEW", 17, fill=WHITE, stroke=None)
    return svg(64, 34, body)


def gear():
    teeth = "".join(
        f'<rect x="34" y="2" width="12" height="18" rx="3" fill="#c9ccd8" stroke="{OUTLINE}" stroke-width="3" transform="rotate({a} 40 40)"/>'
        for a in range(0, 360, 45)
    )
    body = (
        teeth
        + f'<circle cx="40" cy="40" r="26" fill="#c9ccd8" stroke="{OUTLINE}" stroke-width="4"/>'
        + f'<circle cx="40" cy="40" r="10" fill="{NAVY}" stroke="{OUTLINE}" stroke-width="3"/>'
    )
    return svg(80, 80, body)


def camera():
    body = (
        rounded(6, 20, 78, 54, 12, "#ff8a2a", sw=4)
        + rounded(28, 10, 30, 14, 4, "#c95a0c", sw=3)
        + f'<circle cx="45" cy="47" r="18" fill="{NAVY}" stroke="{OUTLINE}" stroke-width="4"/>'
        + '<circle cx="45" cy="47" r="9" fill="#4aa8ff"/><circle cx="41" cy="43" r="3" fill="#ffffff"/>'
        + f'<circle cx="72" cy="30" r="4" fill="#ffe9a8" stroke="{OUTLINE}" stroke-width="2"/>'
    )
    return svg(90, 80, body)


def story_icon(lang):
    defs = radial("glow", [(0, "#ffe9a8"), (1, "#ffe9a800")])
    body = (
        '<circle cx="55" cy="55" r="54" fill="url(#glow)" opacity="0.7"/>'
        + rounded(18, 14, 74, 78, 10, "#c27a2c", sw=4)
        + rounded(26, 20, 60, 66, 6, CREAM, sw=2)
        + "".join(f'<path d="M34 {34 + 12 * i} h40" stroke="#c9a66a" stroke-width="3"/>' for i in range(4))
        + text(55, 98, lang("日記", "Notes"), 22, room=100)
    )
    return svg(110, 110, body, defs)


def talk_icon(lang):
    defs = radial("glow", [(0, "#8cc8ff"), (1, "#8cc8ff00")])
    body = (
        '<circle cx="55" cy="55" r="54" fill="url(#glow)" opacity="0.7"/>'
        + f'<path d="M14 20 Q14 10 24 10 H86 Q96 10 96 20 V62 Q96 72 86 72 H48 L28 90 L32 72 H24 Q14 72 14 62 Z" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
        + "".join(f'<circle cx="{38 + 17 * i}" cy="41" r="6" fill="#4aa8ff"/>' for i in range(3))
        + text(55, 98, lang("会話", "Talks"), 22, room=100)
    )
    return svg(110, 110, body, defs)


def tutorial_arrow():
    """A slim arrow pointing down, its tip on the picture's bottom edge 26 points from the left.

    The game places the picture by its bottom-left corner, turned about that corner, so the
    tip lands on the control below (or beside) the point it is given.
    """
    body = (
        f'<path d="M18 3 H34 V58 H50 L26 93 L2 58 H18 Z" fill="#ffd24a" stroke="{OUTLINE}" stroke-width="4" '
        'stroke-linejoin="round"/>'
        '<path d="M23 8 H28 V60" stroke="#ffffff" stroke-width="4" opacity="0.5" fill="none"/>'
    )
    return svg(52, 96, body)


def tutorial_label(lang):
    body = rounded(3, 3, 144, 40, 20, "#ff5a3a", sw=4) + text(75, 23, lang("タップ！", "Tap!"), 22, room=124)
    return svg(150, 46, body)


def settings_panel(lang):
    w, h = 520, 700
    rows = [
        (125, lang("BGM", "Music")), (225, lang("効果音", "Sound")), (330, lang("通知", "Notifications")),
        (430, lang("ヘルプ", "Help")), (540, lang("ライセンス", "License")),
    ]
    # The header ends 15 points over the first row (the music toggle at y 575); the
    # captions keep left of the toggles, which start 180 points in from the right.
    body = panel(6, 6, w - 12, h - 16, CREAM, header="#22307a", header_h=66) + text(w / 2, 39, lang("せってい", "Settings"), 34)
    for y, caption in rows:
        body += rounded(26, y - 38, w - 52, 76, 16, "#f3dcb0", stroke="none", sw=0)
        body += text(52, y, caption, 28, anchor="start", fill=OUTLINE, stroke=None, room=w - 52 - 180)
    return svg(w, h, body)


def share_panel(lang):
    w, h = 480, 300
    body = (
        panel(6, 6, w - 12, h - 16, NAVY, header="#22307a", header_h=66)
        + rounded(6, 6, w - 12, h - 16, 30, "none", stroke="#f0b458", sw=3)
        + text(w / 2, 40, lang("スクリーンショットをシェア", "Share a Screenshot"), 26, room=w - 60)
    )
    return svg(w, h, body)


def popup_frame():
    defs = radial("glow", [(0.7, "#ffe9a800"), (1, "#ffe9a866")], r=0.6)
    body = (
        rounded(8, 8, 664, 784, 40, NAVY, stroke="none", sw=0, extra='opacity="0.55"')
        + rounded(8, 8, 664, 784, 40, "url(#glow)", stroke="#f0b458", sw=4)
    )
    return svg(680, 800, body, defs)


def film_reel():
    holes = "".join(
        f'<circle cx="{64 + 30 * math.cos(a * math.pi / 3):.1f}" cy="{64 + 30 * math.sin(a * math.pi / 3):.1f}" r="10" '
        f'fill="{NAVY}" stroke="{OUTLINE}" stroke-width="2"/>'
        for a in range(6)
    )
    body = (
        f'<circle cx="64" cy="64" r="58" fill="#c9ccd8" stroke="{OUTLINE}" stroke-width="5"/>'
        f'<circle cx="64" cy="64" r="48" fill="#8a8fa8"/>{holes}'
        f'<circle cx="64" cy="64" r="18" fill="#ff5a3a" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<path d="M58 54 L74 64 L58 74 Z" fill="{WHITE}"/>'
    )
    return svg(128, 128, body)


def movie_touch_label(lang):
    return svg(180, 44, rounded(3, 3, 174, 38, 19, "#ff5a3a", sw=3) + text(90, 23, lang("タップで動画", "Tap for a Video"), 20, room=156))


def movie_effect():
    body = "".join(
        sparkle(x, y, r, c)
        for x, y, r, c in ((22, 30, 14, "#ffe9a8"), (120, 20, 10, "#ffffff"), (130, 110, 16, "#ffd24a"), (30, 124, 9, "#ffffff"), (82, 8, 7, "#ffd24a"))
    )
    return svg(150, 150, body)


def movie_confirm(lang):
    w, h = 600, 360
    body = (
        panel(6, 6, w - 12, h - 16, CREAM, header="#ff5a3a", header_h=76)
        + text(w / 2, 44, lang("動画を見る？", "Watch a Video?"), 34, room=w - 60)
        + text(w / 2, 126, lang("最後まで見ると", "Watch it to the end for"), 26, fill=OUTLINE, stroke=None, room=w - 60)
        + text(w / 2, 168, lang("2分ぶんの ちんすこうが もらえます", "two minutes' worth of chinsuko"), 26, fill=OUTLINE, stroke=None, room=w - 60)
        + chinsuko(w / 2, 218, 60, 34, -8)
    )
    return svg(w, h, body, chinsuko_defs())


def movie_complete_bg(lang):
    w, h = 560, 520
    body = (
        panel(6, 6, w - 12, h - 16, CREAM, header="#ff8a2a", header_h=180)
        + rounded(60, 214, w - 120, 72, 18, NAVY, sw=3)
        + text(w / 2, 330, lang("ちんすこう をゲット！", "chinsuko are yours!"), 24, fill=OUTLINE, stroke=None, room=w - 60)
    )
    return svg(w, h, body)


# The result's title and the pile over it stand 50 points apart, centre to centre, so
# the title keeps to the lower part of its picture and the pile to the upper part of its own.
def movie_complete_text(lang):
    return svg(420, 56, text(210, 36, lang("ボーナス獲得！", "Bonus Earned!"), 36, fill="#ffe9a8", stroke_width=6, room=400))


def chinsuko_pile(phase):
    glints = ((40, 20, 10), (160, 14, 12)) if phase == 0 else ((100, 8, 12), (176, 50, 9))
    glints = tuple((x, min(y, 40), r) for x, y, r in glints)
    body = (
        chinsuko(64, 34, 56, 32, -12)
        + chinsuko(136, 34, 56, 32, 10)
        + chinsuko(100, 22, 60, 34, 0)
        + "".join(sparkle(x, y, r, "#ffffff") for x, y, r in glints)
    )
    return svg(200, 80, body, chinsuko_defs())


def main():
    out = parse_out()
    write(out, "bg_gray.svg", top_bar())
    write(out, "bottomUIsupport.svg", bottom_console())
    write(out, "mark.svg", alert_mark())
    write(out, "shop_new.svg", new_badge())
    write(out, "config/configIcon.svg", gear())
    write(out, "camera_icon.svg", camera())
    write(out, "Tutorial/Tutorial_arrow.svg", tutorial_arrow())
    write(out, "bg_opacity.svg", popup_frame())
    write(out, "AdMovie/AdMovieIcon.svg", film_reel())
    write(out, "AdMovie/AdMovieIconEffect.svg", movie_effect())
    write(out, "AdMovie/AdMovieCompleteChinsuko1.svg", chinsuko_pile(0))
    write(out, "AdMovie/AdMovieCompleteChinsuko2.svg", chinsuko_pile(1))
    for lang in LANGUAGES:
        for kind, label, colour in MENU:
            write(out, lang.path(f"icon_bg_{kind}.svg"), menu_button(kind, lang(*label), colour))
        write(out, lang.path("icon_bg_ad.svg"), offer_wall_button(lang))
        write(out, lang.path("story_icon.svg"), story_icon(lang))
        write(out, lang.path("talk_icon.svg"), talk_icon(lang))
        write(out, lang.path("Tutorial/Tutorial_arrow_label.svg"), tutorial_label(lang))
        write(out, lang.path("config/config.svg"), settings_panel(lang))
        write(out, lang.path("config/on.svg"), button(160, 64, lang("オン", "On"), "green", size=26))
        write(out, lang.path("config/off.svg"), button(160, 64, lang("オフ", "Off"), "grey", size=26))
        write(out, lang.path("config/help.svg"), button(160, 64, lang("ひらく", "Open"), "blue", size=26))
        write(out, lang.path("config/closeButton.svg"), button(200, 70, lang("とじる", "Close"), "red", size=28))
        write(out, lang.path("sns_select_background.svg"), share_panel(lang))
        write(out, lang.path("AdMovie/AdMovieIconTouch.svg"), movie_touch_label(lang))
        write(out, lang.path("AdMovie/AdMoviePlayConfirm.svg"), movie_confirm(lang))
        write(out, lang.path("AdMovie/Yes.svg"), button(220, 80, lang("はい", "Yes"), "green", size=32))
        write(out, lang.path("AdMovie/No.svg"), button(220, 80, lang("いいえ", "No"), "red", size=32))
        write(out, lang.path("AdMovie/AdMovieCompleteBg.svg"), movie_complete_bg(lang))
        write(out, lang.path("AdMovie/AdMovieCompleteTxt.svg"), movie_complete_text(lang))
        write(out, lang.path("AdMovie/closeButton.svg"), button(200, 70, lang("とじる", "Close"), "orange", size=28))


if __name__ == "__main__":
    main()
