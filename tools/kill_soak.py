#!/usr/bin/env python3
"""Kill soak: plays milfos on one save and kills it with SIGKILL at random
moments, over and over, checking the save after every kill.

Each cycle runs the demo scene in real time (SDL's dummy video driver), with
a script that taps its sweet every 50 ms, so the store key demo.taps counts
the play. While it runs, this process samples the save through a reader of
its own every few milliseconds; in some cycles a second reader also holds long
read transactions. Then SIGKILL, at a random moment, and:
  - the file must pass PRAGMA integrity_check;
  - demo.taps must be at least the last value any reader saw committed (a
    regression is a commit lost);
  - the play lost is the taps made by the moment of the kill that the save
    does not hold, in milliseconds of play (at 50 ms a tap).

--double-launch N starts two copies on the same save at once, N times, and
counts how many played and how many stepped aside, with the taps checked.

  tools/kill_soak.py [--cycles N] [--double-launch N] [--milfos PATH] [--seed S]
"""

import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

TAP_EVERY = 0.05
FIRST_TAP = 0.2
KEY = "demo.taps"


def read_taps(path):
    """demo.taps as committed, or None when there is no save yet."""
    if not os.path.exists(path):
        return None
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=2)
        try:
            row = db.execute("SELECT value FROM store WHERE key = ?", (KEY,)).fetchone()
            return int(row[0]) if row else 0
        finally:
            db.close()
    except sqlite3.Error:
        return None


def integrity(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
    try:
        return db.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        db.close()


def write_script(directory, seconds):
    """A script that taps until it quits at seconds; its path and its taps."""
    path = os.path.join(directory, f"taps-{seconds}.txt")
    taps = 0
    with open(path, "w") as out:
        while FIRST_TAP + taps * TAP_EVERY < seconds - 1e-9:
            out.write(f"at {FIRST_TAP + taps * TAP_EVERY:.3f} tap 360 700\n")
            taps += 1
        out.write(f"at {seconds:.3f} quit\n")
    return path, taps


def launch(milfos, save_dir, script):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return subprocess.Popen(
        [milfos, "--demo", "--scale", "0.25", "--seed", "7", "--save-dir", save_dir,
         "--script", script],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class LongReader(threading.Thread):
    """A second reader that keeps read transactions open for a while."""

    def __init__(self, path, rng):
        super().__init__(daemon=True)
        self.path, self.rng, self.stop = path, rng, threading.Event()

    def run(self):
        while not self.stop.is_set():
            try:
                db = sqlite3.connect(f"file:{self.path}?mode=ro", uri=True, timeout=1,
                                     isolation_level=None)
                db.execute("BEGIN")
                db.execute("SELECT count(*) FROM store").fetchone()
                time.sleep(self.rng.uniform(0.05, 0.4))
                db.execute("COMMIT")
                db.close()
            except sqlite3.Error:
                time.sleep(0.01)


def soak(milfos, cycles, rng, work):
    save_dir = os.path.join(work, "save")
    save = os.path.join(save_dir, "save.db")
    script, _ = write_script(work, 60)
    damaged = regressions = 0
    lost_ms = []
    for cycle in range(1, cycles + 1):
        before = read_taps(save) or 0
        seen = before
        first_change = None
        reader = LongReader(save, rng) if cycle % 3 == 0 else None
        started = time.monotonic()
        game = launch(milfos, save_dir, script)
        if reader:
            reader.start()
        kill_at = started + rng.uniform(0.3, 1.6)
        while time.monotonic() < kill_at:
            value = read_taps(save)
            if value is not None and value > seen:
                seen = value
                if first_change is None:
                    first_change = time.monotonic()
            time.sleep(0.004)
        killed_at = time.monotonic()
        game.send_signal(signal.SIGKILL)
        game.wait()
        if reader:
            reader.stop.set()
            reader.join()
        verdict = integrity(save) if os.path.exists(save) else "ok"
        after = read_taps(save) or 0
        if verdict != "ok":
            damaged += 1
            print(f"cycle {cycle}: DAMAGED: {verdict}", file=sys.stderr)
        if after < seen:
            regressions += 1
            print(f"cycle {cycle}: REGRESSION: {after} after {seen} was seen committed",
                  file=sys.stderr)
        if first_change is not None:
            made = before + 1 + int((killed_at - first_change) / TAP_EVERY)
            lost_ms.append(max(0, made - after) * TAP_EVERY * 1000)
        if cycle % 100 == 0:
            print(f"{cycle} cycles: {damaged} damaged, {regressions} regressions, "
                  f"demo.taps {after}", flush=True)
    lost_ms.sort()
    report = f"kill soak: {cycles} cycles, {damaged} damaged files, {regressions} regressions"
    if lost_ms:
        median = lost_ms[len(lost_ms) // 2]
        p99 = lost_ms[min(len(lost_ms) - 1, int(len(lost_ms) * 0.99))]
        report += (f"; play lost at a kill (estimated, {len(lost_ms)} cycles that had tapped): "
                   f"median {median:.0f} ms, 99th percentile {p99:.0f} ms, most {lost_ms[-1]:.0f} ms")
    print(report)
    return damaged == 0 and regressions == 0


def double_launch(milfos, rounds, work):
    save_dir = os.path.join(work, "double")
    save = os.path.join(save_dir, "save.db")
    script, taps_per_run = write_script(work, 0.3)
    played = refused = other = lost = 0
    for _ in range(rounds):
        before = read_taps(save) or 0
        games = [launch(milfos, save_dir, script) for _ in range(2)]
        ran = 0
        for game in games:
            _, err = game.communicate()
            if game.returncode == 0:
                ran += 1
            elif game.returncode == 2 and b"already running" in err:
                refused += 1
            else:
                other += 1
                print(f"double launch: status {game.returncode}: {err.decode()[-300:]}",
                      file=sys.stderr)
        played += ran
        after = read_taps(save) or 0
        if after != before + ran * taps_per_run:
            lost += 1
            print(f"double launch: demo.taps {after}, expected {before + ran * taps_per_run}",
                  file=sys.stderr)
    print(f"double launch: {rounds} rounds, {played} runs played, {refused} stepped aside "
          f"(status 2), {other} other outcomes, {lost} rounds with taps lost")
    return other == 0 and lost == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cycles", type=int, default=1000)
    parser.add_argument("--double-launch", type=int, default=0)
    parser.add_argument("--milfos", default=os.path.join("build", "app", "milfos"))
    parser.add_argument("--seed", type=int, default=20)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="milfos-soak-") as work:
        ok = True
        if args.double_launch:
            ok = double_launch(args.milfos, args.double_launch, work) and ok
        if args.cycles:
            ok = soak(args.milfos, args.cycles, rng, work) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
