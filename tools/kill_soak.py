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

--new-round N plays the game itself N times from a save past the first
round's ending: past the title's splash it asks for the second round and
says Yes twice, and is killed at a random moment within 100 ms of the wipe
(seen in its host log; --new-round-window sets another span). The save must then hold the second round with the
settings kept, or the first round whole; never a fresh first round.

  tools/kill_soak.py [--cycles N] [--double-launch N] [--new-round N [--new-round-window MS]]
                     [--milfos PATH] [--seed S]
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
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


ROUND_ONE = {"_ending": ("bool", True), "openningDoneFlg": ("int", 1),
             "tutorialConditions": ("int", 6), "_chinsuko": ("double", 5e12),
             "_bgmOn": ("bool", False), "_seOn": ("bool", False),
             "localNotificationFlg": ("bool", False)}
# Past the splash (3 s): the second round's button, then Yes and Yes again.
NEW_ROUND_SCRIPT = ("at 3.3 tap 360 290\nat 3.6 tap 215 500\nat 3.9 tap 215 500\n"
                    "at 8 quit\n")


def rows(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=5)
    try:
        return {key: (kind, value)
                for key, kind, value in db.execute("SELECT key, type, value FROM store")}
    finally:
        db.close()


def round_verdict(save):
    """'round 2', 'round 1' or what is wrong with the save."""
    if not os.path.exists(save):
        return "no save"
    verdict = integrity(save)
    if verdict != "ok":
        return "damaged: " + verdict
    held = rows(save)
    value = lambda key: held.get(key, (None, None))[1]
    if value("_gameRound") == 2:
        kept = all(value(k) == 0 for k in ("_bgmOn", "_seOn", "localNotificationFlg"))
        fresh = value("_timeSpeed") == 10 and (value("_chinsuko") or 0) < 5e12
        return "round 2" if kept and fresh else f"round 2 without its keys: {held}"
    whole = all(value(k) == v for k, (_, v) in ROUND_ONE.items())
    return "round 1" if whole else f"round 1 not whole: {held}"


def new_round_cycle(milfos, template, work, rng, window):
    save_dir = os.path.join(work, "save")
    shutil.rmtree(save_dir, ignore_errors=True)
    shutil.copytree(template, save_dir)
    log = os.path.join(work, "calls.jsonl")
    if os.path.exists(log):
        os.remove(log)
    script = os.path.join(work, "round.txt")
    with open(script, "w") as out:
        out.write(NEW_ROUND_SCRIPT)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen(
        [milfos, "--scale", "0.25", "--seed", "7", "--save-dir", save_dir, "--script", script,
         "--host-log", log], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    delay = rng.uniform(0, window)
    deadline = time.monotonic() + 30
    wiped = False
    while time.monotonic() < deadline and game.poll() is None:
        try:
            with open(log, "rb") as calls:
                wiped = b'"resetsavedata"' in calls.read()
        except OSError:
            pass
        if wiped:
            break
        time.sleep(0.001)
    if wiped:
        time.sleep(delay)
    game.send_signal(signal.SIGKILL)
    game.wait()
    if not wiped:
        return "the wipe was never seen"
    return round_verdict(os.path.join(save_dir, "save.db"))


def new_round(milfos, cycles, rng, work, window, workers=4):
    template = os.path.join(work, "round-one")
    os.makedirs(template)
    export = os.path.join(work, "round-one.json")
    with open(export, "w") as out:
        json.dump({"format": "milfos-save", "entries": [
            {"key": k, "type": t, "value": v} for k, (t, v) in ROUND_ONE.items()]}, out)
    subprocess.run([milfos, "--save-dir", template, "--import-save", export], check=True,
                   stdout=subprocess.DEVNULL)
    shutil.rmtree(os.path.join(template, "backups"), ignore_errors=True)
    seeds = [rng.random() for _ in range(cycles)]

    def one(index):
        place = os.path.join(work, f"worker-{index % workers}")
        os.makedirs(place, exist_ok=True)
        return new_round_cycle(milfos, template, place, random.Random(seeds[index]), window)

    outcomes = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        # One worker directory runs one cycle at a time.
        for start in range(0, cycles, workers):
            for verdict in pool.map(one, range(start, min(cycles, start + workers))):
                outcomes[verdict] = outcomes.get(verdict, 0) + 1
                if verdict not in ("round 1", "round 2"):
                    print(f"new round: {verdict}", file=sys.stderr)
    print(f"new round: {cycles} kills within {window * 1000:.0f} ms of the wipe: "
          f"{outcomes.get('round 2', 0)} came back to round 2 with the settings kept, "
          f"{outcomes.get('round 1', 0)} to round 1 whole, "
          f"{cycles - outcomes.get('round 1', 0) - outcomes.get('round 2', 0)} otherwise")
    return outcomes.get("round 1", 0) + outcomes.get("round 2", 0) == cycles


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cycles", type=int, default=1000)
    parser.add_argument("--double-launch", type=int, default=0)
    parser.add_argument("--new-round", type=int, default=0)
    parser.add_argument("--new-round-window", type=float, default=100,
                        help="milliseconds after the wipe within which the kill comes")
    parser.add_argument("--milfos", default=os.path.join("build", "app", "milfos"))
    parser.add_argument("--seed", type=int, default=20)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="milfos-soak-") as work:
        ok = True
        if args.double_launch:
            ok = double_launch(args.milfos, args.double_launch, work) and ok
        if args.new_round:
            ok = new_round(args.milfos, args.new_round, rng, work,
                           args.new_round_window / 1000) and ok
        if args.cycles:
            ok = soak(args.milfos, args.cycles, rng, work) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
