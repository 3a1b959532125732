"""Draws every PNG of the run-time tree, reduced, with its name and size, for looking the art over.

Writes <out>/contact_sheet.png (everything on one sheet) and <out>/page_NN.png (48 a page,
large enough to judge each picture).
"""

import argparse
import base64
import os
import struct
import subprocess
from xml.sax.saxutils import escape

CELL_W, CELL_H, THUMB = 180, 200, 160
COLUMNS, PER_PAGE = 8, 48


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def pictures(tree):
    found = []
    for root, dirs, files in os.walk(tree):
        dirs[:] = sorted(d for d in dirs if d != "CMakeFiles")
        for name in sorted(files):
            if name.endswith(".png"):
                full = os.path.join(root, name)
                found.append((os.path.relpath(full, tree), full))
    return found


def cell(i, rel, full):
    w, h = png_size(full)
    scale = min(1.0, THUMB / max(w, h))
    tw, th = w * scale, h * scale
    x0, y0 = (i % COLUMNS) * CELL_W, (i // COLUMNS) * CELL_H
    with open(full, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    label = escape(rel if len(rel) <= 30 else "…" + rel[-29:])
    return (
        f'<rect x="{x0 + 4}" y="{y0 + 4}" width="{CELL_W - 8}" height="{THUMB + 4}" fill="url(#check)"/>'
        f'<image x="{x0 + (CELL_W - tw) / 2:.1f}" y="{y0 + 6 + (THUMB - th) / 2:.1f}" width="{tw:.1f}" height="{th:.1f}" '
        f'href="data:image/png;base64,{data}"/>'
        f'<text x="{x0 + CELL_W / 2}" y="{y0 + THUMB + 20}" font-family="DejaVu Sans" font-size="10" '
        f'text-anchor="middle" fill="#ffffff">{label}</text>'
        f'<text x="{x0 + CELL_W / 2}" y="{y0 + THUMB + 32}" font-family="DejaVu Sans" font-size="9" '
        f'text-anchor="middle" fill="#9aa6c8">{w} x {h}</text>'
    )


def sheet(entries, path_svg, path_png, rsvg):
    rows = (len(entries) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_W, rows * CELL_H
    checker = (
        '<pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<rect width="16" height="16" fill="#3a3f55"/><rect width="8" height="8" fill="#4a5068"/>'
        '<rect x="8" y="8" width="8" height="8" fill="#4a5068"/></pattern>'
    )
    body = "".join(cell(i, rel, full) for i, (rel, full) in enumerate(entries))
    with open(path_svg, "w", encoding="utf-8") as f:
        f.write(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            f'<defs>{checker}</defs><rect width="{width}" height="{height}" fill="#1b1e2c"/>{body}</svg>'
        )
    subprocess.run([rsvg, "-o", path_png, path_svg], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tree", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    entries = pictures(args.tree)
    sheet(entries, os.path.join(args.out, "contact_sheet.svg"), os.path.join(args.out, "contact_sheet.png"), args.rsvg)
    for page, start in enumerate(range(0, len(entries), PER_PAGE), 1):
        stem = os.path.join(args.out, f"page_{page:02d}")
        sheet(entries[start : start + PER_PAGE], stem + ".svg", stem + ".png", args.rsvg)
    print(f"{len(entries)} pictures on {args.out}/contact_sheet.png")


if __name__ == "__main__":
    main()
