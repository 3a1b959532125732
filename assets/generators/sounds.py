"""Sound effects and music, synthesised here and encoded to Ogg Vorbis with sox.

Effects are short and end in silence. Each music track is a whole number of bars; every
note that rings past the end is folded back onto the start, so the loop point is
continuous and the track loops without a click. Melodies are built phrase by phrase
(statement, answer, contrast, return) from each track's chord progression, with a fixed
seed, so a rebuild makes the same files.
"""

import array
import functools
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from art import parse_out  # noqa: E402

RATE = 44100
TAU = 2 * math.pi


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


class Buffer:
    """A mono float mix; `wrap` folds what runs past the end back to the start (music loops)."""

    def __init__(self, seconds, wrap=False):
        self.n = int(round(seconds * RATE))
        self.data = array.array("f", bytes(4 * self.n))
        self.wrap = wrap

    def add(self, start, samples):
        i0 = int(round(start * RATE))
        data, n = self.data, self.n
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n:
                if not self.wrap:
                    break
                i %= n
            data[i] += v

    def normalised(self, peak):
        top = max(max(self.data), -min(self.data)) or 1.0
        gain = peak / top
        return [v * gain for v in self.data]


def envelope(n, attack, release, decay=None):
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        level = min(1.0, i / a)
        if decay:
            level *= math.exp(-i / (decay * RATE))
        if i > n - r:
            level *= (n - i) / r
        out.append(level)
    return tuple(out)


def additive(frequency_at, partials, env, gain):
    """Sums sine partials of a frequency that may change from sample to sample."""
    phases = [0.0] * len(partials)
    out = []
    for i, level in enumerate(env):
        f = frequency_at(i)
        v = 0.0
        for j, (mult, amp) in enumerate(partials):
            phases[j] += TAU * f * mult / RATE
            v += amp * math.sin(phases[j])
        out.append(v * level * gain)
    return tuple(out)


@functools.lru_cache(maxsize=None)
def tone(freq, seconds, partials, attack=0.005, release=0.05, decay=None, vibrato=0.0, gain=1.0):
    env = envelope(int(seconds * RATE), attack, release, decay)
    return additive(lambda i: freq * (1 + vibrato * math.sin(TAU * 5.5 * i / RATE)), partials, env, gain)


@functools.lru_cache(maxsize=None)
def sweep(f0, f1, seconds, partials=((1, 1.0),), attack=0.003, release=0.03, gain=1.0, curve=1.0):
    n = int(seconds * RATE)
    return additive(lambda i: f0 * (f1 / f0) ** ((i / n) ** curve), partials, envelope(n, attack, release), gain)


@functools.lru_cache(maxsize=None)
def noise(seconds, decay, gain=1.0, seed=1, smooth=0.0):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        raw = rng.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * raw
        onset = min(1.0, i / (0.002 * RATE))
        out.append(last * onset * math.exp(-i / (decay * RATE)) * gain)
    return tuple(out)


# Instruments of the music, each a function (midi, seconds) -> samples.
MARIMBA = lambda m, s: tone(hz(m), min(s, 0.9) + 0.3, ((1, 1.0), (4, 0.18), (10, 0.04)), decay=0.28, release=0.08)
BELL = lambda m, s: tone(hz(m), 1.6, ((1, 1.0), (2.76, 0.25), (5.4, 0.08)), decay=0.5, release=0.3)
PLUCK = lambda m, s: tone(hz(m), min(s, 0.5) + 0.1, ((1, 1.0), (2, 0.35), (3, 0.12)), decay=0.12, release=0.04)
CLARINET = lambda m, s: tone(hz(m), s * 0.95, ((1, 1.0), (3, 0.35), (5, 0.15), (7, 0.06)), attack=0.03, release=0.08, vibrato=0.004)
LEAD = lambda m, s: tone(hz(m), s * 0.8, ((1, 1.0), (3, 0.3), (5, 0.16), (7, 0.08)), attack=0.004, release=0.03)
BASS = lambda m, s: tone(hz(m), s * 0.9, ((1, 1.0), (2, 0.3)), attack=0.005, release=0.05, decay=0.6)
PAD = lambda m, s: tone(hz(m), s + 0.25, ((1, 1.0), (2, 0.2), (1.004, 0.6)), attack=0.35, release=0.45)


def kick():
    return sweep(140, 45, 0.22, gain=1.0, curve=0.4)


def snare():
    return [a + b for a, b in zip(noise(0.16, 0.05, 0.7, seed=3), tone(190, 0.16, ((1, 0.5),), decay=0.05))]


def hat(seed):
    return noise(0.05, 0.012, 0.35, seed=seed)


SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10]}

RHYTHMS = [
    [1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2], [2, 1, 1],
    [0.5, 0.5, 0.5, 0.5, 1, 1], [1, 1, 2], [3, 1],
]


def scale_notes(root, mode):
    steps = SCALES[mode]
    return [root + 12 * o + s for o in range(-2, 4) for s in steps]


def nearest(notes, target):
    return min(notes, key=lambda n: abs(n - target))


def phrase(rng, chords, root, mode, low, high, start_pitch, cadence=None):
    """One bar per chord: a rhythm and a contour that leans on chord tones."""
    notes = [n for n in scale_notes(root, mode) if low <= n <= high]
    bars, pitch = [], start_pitch
    for b, chord in enumerate(chords):
        rhythm = rng.choice(RHYTHMS)
        tones = [n for n in notes if (n - chord[0]) % 12 in ((c - chord[0]) % 12 for c in chord)]
        bar = []
        for i, length in enumerate(rhythm):
            strong = i == 0 or length >= 2
            if strong:
                pitch = nearest(tones, pitch + rng.choice((-3, -1, 0, 2, 4)))
            else:
                idx = notes.index(nearest(notes, pitch)) + rng.choice((-1, 1, 1, 2, -2))
                pitch = notes[max(0, min(len(notes) - 1, idx))]
            bar.append((pitch, length))
        bars.append(bar)
    if cadence is not None:
        bars[-1] = [(p, l) for p, l in bars[-1][:-1]] + [(nearest(notes, cadence), bars[-1][-1][1])]
    return bars, pitch


def refit(bars, chords):
    """The same rhythm and contour over other chords: each bar's first note moves to a chord tone."""
    out = []
    for bar, chord in zip(bars, chords):
        first, length = bar[0]
        tones = [first + d for d in range(-6, 7) if (first + d) % 12 in {c % 12 for c in chord}]
        out.append([(nearest(tones, first), length)] + bar[1:])
    return out


def song(rng, progression, root, mode, low, high):
    """Sixteen bars: A, A' (new ending), B, A'' (ending home on the tonic)."""
    a, p = phrase(rng, progression[0:4], root, mode, low, high, root + 12)
    a2 = refit(a[:3], progression[4:7]) + phrase(rng, progression[7:8], root, mode, low, high, p)[0]
    b, p = phrase(rng, progression[8:12], root, mode, low, high, root + 16)
    a3 = refit(a[:3], progression[12:15]) + phrase(rng, progression[15:16], root, mode, low, high, p, cadence=root + 12)[0]
    return a + a2 + b + a3


def render_track(track):
    beat = 60.0 / track["bpm"]
    bar = beat * track["beats"]
    progression = track["progression"]
    bars = len(progression)
    buf = Buffer(bars * bar, wrap=True)
    rng = random.Random(track["seed"])
    melody = song(rng, progression, track["root"], track["mode"], track["low"], track["high"])
    for b in range(bars):
        t0 = b * bar
        chord = progression[b]
        if track.get("pad"):
            for n in chord:
                buf.add(t0, [v * track["pad"] for v in PAD(n, bar)])
        for step, offset in enumerate(track["bass_pattern"]):
            note = chord[0] - 12 + (7 if step % 4 == 2 and track.get("bass_fifth") else 0)
            buf.add(t0 + offset * beat, [v * track["bass"] for v in BASS(note, beat * track["bass_len"])])
        for offset, part in track.get("arp", []):
            note = chord[part % len(chord)] + 12
            buf.add(t0 + offset * beat, [v * track["arp_gain"] for v in track["arp_voice"](note, beat / 2)])
        t = t0
        for pitch, length in melody[b % len(melody)]:
            buf.add(t, [v * track["lead"] for v in track["voice"](pitch, length * beat)])
            t += length * beat
        for offset, kind in track.get("drums", []):
            samples = {"k": kick, "s": snare}.get(kind, lambda: hat(b * 7 + int(offset * 4)))()
            buf.add(t0 + offset * beat, [v * track["drum_gain"] for v in samples])
    return buf.normalised(0.7)


def chords(names, root):
    degrees = {"I": (0, 4, 7), "ii": (2, 5, 9), "iii": (4, 7, 11), "IV": (5, 9, 12), "V": (7, 11, 14), "vi": (9, 12, 16),
               "i": (0, 3, 7), "iv": (5, 8, 12), "v": (7, 10, 14), "VI": (8, 12, 15), "VII": (10, 14, 17), "III": (3, 7, 10),
               "IVd": (5, 9, 12), "v7": (7, 10, 14)}
    return [tuple(root + d for d in degrees[n]) for n in names.split()]


TRACKS = {
    "nomalBGM": dict(
        bpm=96, beats=4, root=60, mode="major", low=64, high=84, seed=11, voice=MARIMBA, lead=0.55,
        progression=chords("I vi IV V I vi ii V IV V iii vi IV ii V I", 48),
        bass_pattern=[0, 2], bass_len=1.8, bass=0.5, pad=0.10,
        arp=[(o, i) for i, o in enumerate((0.5, 1.5, 2.5, 3.5))], arp_voice=PLUCK, arp_gain=0.16,
        drums=[(x, "h") for x in (1, 3)], drum_gain=0.35,
    ),
    "battleBGM": dict(
        bpm=150, beats=4, root=57, mode="minor", low=64, high=81, seed=23, voice=LEAD, lead=0.42,
        progression=chords("i i VI VII i i iv v VI VII i III iv iv v v", 45),
        bass_pattern=[0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5], bass_len=0.45, bass=0.55, bass_fifth=True,
        drums=[(0, "k"), (1, "s"), (2, "k"), (2.5, "k"), (3, "s")] + [(x / 2, "h") for x in range(8)], drum_gain=0.6,
    ),
    "noteBGM": dict(
        bpm=72, beats=4, root=65, mode="major", low=69, high=89, seed=37, voice=BELL, lead=0.45,
        progression=chords("I iii IV I vi IV ii V I iii IV iv vi ii V I", 53),
        bass_pattern=[0], bass_len=3.6, bass=0.3, pad=0.16,
    ),
    "talkBGM": dict(
        bpm=112, beats=4, root=67, mode="major", low=67, high=86, seed=41, voice=PLUCK, lead=0.6,
        progression=chords("I IV V I vi IV V V I IV iii vi ii V I I", 55),
        bass_pattern=[0, 1, 2, 3], bass_len=0.6, bass=0.5, bass_fifth=True, pad=0.05,
        drums=[(x + 0.5, "h") for x in range(4)], drum_gain=0.3,
    ),
    "talkBGM2": dict(
        bpm=100, beats=4, root=62, mode="dorian", low=62, high=81, seed=53, voice=CLARINET, lead=0.5,
        progression=chords("i IVd i IVd III VII IVd v7 i IVd III VII i IVd v7 i", 50),
        bass_pattern=[0, 1.5, 2, 3.5], bass_len=0.5, bass=0.45, pad=0.06,
        arp=[(o, i) for i, o in enumerate((1, 3))], arp_voice=PLUCK, arp_gain=0.14,
        drums=[(1, "h"), (3, "h")], drum_gain=0.3,
    ),
}


def effect(parts, seconds):
    buf = Buffer(seconds)
    for start, samples in parts:
        buf.add(start, samples)
    return buf.normalised(0.89)


def effects():
    chime = ((1, 1.0), (2, 0.3), (3, 0.1))
    square = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))
    blip = ((1, 1.0), (2, 0.2))
    return {
        "buy": effect([(0, tone(hz(83), 0.12, chime, decay=0.08)), (0.08, tone(hz(88), 0.35, chime, decay=0.12)),
                       (0.08, noise(0.2, 0.04, 0.12, seed=5))], 0.45),
        "ng": effect([(0, tone(hz(52), 0.14, square, release=0.02)), (0.16, tone(hz(48), 0.2, square, release=0.05))], 0.4),
        "popup": effect([(0, sweep(420, 1250, 0.16, blip))], 0.2),
        "popup2": effect([(0, tone(hz(79), 0.14, chime, decay=0.1)), (0.1, tone(hz(84), 0.25, chime, decay=0.12))], 0.38),
        "popout": effect([(0, sweep(1100, 320, 0.16, blip))], 0.2),
        "menubtn": effect([(0, tone(1600, 0.05, ((1, 1.0), (2.3, 0.4)), attack=0.001, release=0.01, decay=0.012)),
                           (0, noise(0.02, 0.004, 0.3, seed=9))], 0.08),
        "chinsukou": effect([(0, sweep(900, 500, 0.07, ((1, 1.0), (1.5, 0.3)))),
                             (0.01, noise(0.09, 0.02, 0.5, seed=13, smooth=0.3))], 0.12),
        "beam": effect([(0, sweep(200, 1800, 1.2, ((1, 1.0), (2, 0.4), (3, 0.2)), attack=0.05, release=0.1, curve=1.5)),
                        (0, noise(1.3, 0.8, 0.25, seed=17, smooth=0.6)),
                        (1.2, sweep(2400, 120, 0.45, ((1, 1.0), (3, 0.3)))), (1.2, noise(0.7, 0.12, 0.6, seed=19))], 1.9),
        "title03": effect(
            [(0.18 * i, tone(hz(n), 1.4 - 0.18 * i, ((1, 1.0), (2, 0.25), (4, 0.06)), decay=0.45, release=0.2))
             for i, n in enumerate((72, 76, 79, 84))]
            + [(0.8, tone(hz(n), 1.6, ((1, 0.6), (2, 0.15)), attack=0.02, decay=0.7, release=0.4)) for n in (60, 64, 67, 72)],
            2.5,
        ),
    }


def write_ogg(sox, samples, path, quality):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(array.array("h", (int(max(-1.0, min(1.0, v)) * 32767) for v in samples)).tobytes())
        subprocess.run([sox, "-D", wav, "-C", str(quality), path], check=True)


def main():
    out = parse_out()
    sox = shutil.which("sox")
    if not sox:
        sys.exit("sox is needed to encode the sounds (package sox)")
    for name, samples in effects().items():
        write_ogg(sox, samples, os.path.join(out, "SE", f"{name}.ogg"), 5)
    for name, track in TRACKS.items():
        write_ogg(sox, render_track(track), os.path.join(out, "BGM", f"{name}.ogg"), 4)


if __name__ == "__main__":
    main()
