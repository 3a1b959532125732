"""Runs one asset generator and brings its output into the run-time tree.

The generator writes into a fresh staging folder. Every .svg there becomes a .png at
the same relative path in the tree, every other file is copied. A manifest of source
hashes keeps the step incremental: a picture is rendered again only when its SVG text
changed, and a file the generator no longer makes is removed from the tree.

Pictures in another language stand under <code>/ (en/) at the path of the Japanese
picture they replace. Such a copy must have a Japanese original of the same size and no
Japanese letters; a copy drawn the same as its original has no words and is dropped.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

LANGUAGE_DIRS = ("en",)
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
SIZE = re.compile(r'<svg[^>]*?\swidth="([^"]+)"[^>]*?\sheight="([^"]+)"')


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def staged_files(staging):
    for root, _, files in os.walk(staging):
        for name in files:
            full = os.path.join(root, name)
            yield os.path.relpath(full, staging).replace(os.sep, "/")


def target_of(rel):
    return rel[:-4] + ".png" if rel.endswith(".svg") else rel


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def translations(staging, rels):
    """Checks each language's copies against their originals; returns the copies to drop."""
    errors, dropped = [], set()
    for rel in rels:
        lang, _, original = rel.partition("/")
        if lang not in LANGUAGE_DIRS or not original:
            continue
        source = os.path.join(staging, original)
        if not os.path.exists(source):
            errors.append(f"{rel}: no Japanese {original} to stand in for")
            continue
        if not rel.endswith(".svg"):
            continue
        copy, japanese = read_text(os.path.join(staging, rel)), read_text(source)
        if copy == japanese:
            dropped.add(rel)
            continue
        if SIZE.search(copy) is None or SIZE.search(copy).groups() != SIZE.search(japanese).groups():
            errors.append(f"{rel}: not the size of {original}")
        letters = JAPANESE.findall(copy)
        if letters:
            errors.append(f"{rel}: Japanese letters left in it: {''.join(letters)[:20]}")
    return errors, dropped


def render(rsvg, src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    result = subprocess.run([rsvg, "-o", dst, src], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed on {src}: {result.stderr.strip()}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--generator", required=True)
    parser.add_argument("--staging", required=True)
    parser.add_argument("--tree", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--rsvg", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()

    shutil.rmtree(args.staging, ignore_errors=True)
    os.makedirs(args.staging)
    if subprocess.run([sys.executable, args.generator, "--out", args.staging]).returncode != 0:
        sys.exit(f"asset generator {args.generator} failed")

    try:
        with open(args.manifest, encoding="utf-8") as f:
            previous = json.load(f)
    except (OSError, ValueError):
        previous = {}

    staged = sorted(staged_files(args.staging))
    errors, dropped = translations(args.staging, staged)
    if errors:
        sys.exit(f"asset generator {args.generator}:\n" + "\n".join(errors))

    current = {}
    renders = []
    for rel in staged:
        if rel in dropped:
            continue
        src = os.path.join(args.staging, rel)
        target = target_of(rel)
        dst = os.path.join(args.tree, target)
        current[target] = digest(src)
        if previous.get(target) == current[target] and os.path.exists(dst):
            continue
        if rel.endswith(".svg"):
            renders.append((src, dst))
        else:
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = [pool.submit(render, args.rsvg, src, dst) for src, dst in renders]
        errors = [str(job.exception()) for job in jobs if job.exception()]
    if errors:
        sys.exit("\n".join(errors))

    for gone in set(previous) - set(current):
        path = os.path.join(args.tree, gone)
        if os.path.exists(path):
            os.remove(path)

    os.makedirs(os.path.dirname(args.manifest), exist_ok=True)
    with open(args.manifest, "w", encoding="utf-8") as f:
        json.dump(current, f, indent=0, sort_keys=True)
    name = os.path.basename(args.generator)
    print(f"{name}: {len(current)} files, {len(renders)} rendered")


if __name__ == "__main__":
    main()
