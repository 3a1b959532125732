"""The program's icon: the chinsuko submarine with a chinsuko, on the game's deep-space blue.

Drawn with the game's own drawing kit, so it keeps the art's palette and outline. It has
no text, so it looks the same on every desktop, and few shapes, so it still reads at 48 px.
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "generators", "lib"))

from art import chinsuko, chinsuko_defs, linear, radial, sparkle, stars, svg  # noqa: E402
from motifs import place, submarine  # noqa: E402

SIZE = 512


def icon():
    defs = (
        linear("sky", [(0, "#050a22"), (0.55, "#0b1640"), (1, "#22307a")])
        + radial("glow", [(0, "#6a4c9c"), (1, "#6a4c9c00")])
        + chinsuko_defs()
    )
    body = (
        f'<rect x="16" y="16" width="{SIZE - 32}" height="{SIZE - 32}" rx="96" fill="url(#sky)" '
        f'stroke="#2b1708" stroke-width="10"/>'
        '<ellipse cx="170" cy="150" rx="170" ry="120" fill="url(#glow)" opacity="0.6"/>'
        + f'<g transform="translate(48 48)">{stars(random.Random(48), SIZE - 96, SIZE - 96, 26, max_r=4)}</g>'
        + sparkle(120, 110, 24, "#fff4dc")
        + sparkle(440, 220, 16, "#ffffff")
        + chinsuko(350, 122, 180, 98, -12)
        + place(submarine, 80, 176, 350, outline_px=12)
    )
    return svg(SIZE, SIZE, body, defs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    with open(out, "w", encoding="utf-8") as f:
        f.write(icon())


if __name__ == "__main__":
    main()
