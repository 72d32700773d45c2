#!/usr/bin/env python3
"""Writes the game's placeholder sound clips to content/sounds/ (16-bit mono, 44100 Hz).

Every clip is synthesised from a fixed seed, so running the script again gives the same
bytes. Usage: tools/gen_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100


def envelope(n, attack, release):
    """Linear attack and release ramps (in samples) around a flat middle."""
    out = []
    for i in range(n):
        a = min(1.0, i / attack) if attack else 1.0
        r = min(1.0, (n - 1 - i) / release) if release else 1.0
        out.append(min(a, r))
    return out


def tone(freq, seconds, amp=0.5, attack=0.005, release=0.05, bend=0.0, shape="sine"):
    """A note, optionally sliding by `bend` octaves over its length."""
    n = int(seconds * RATE)
    env = envelope(n, int(attack * RATE), int(release * RATE))
    out, phase = [], 0.0
    for i in range(n):
        f = freq * 2 ** (bend * i / n)
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase)
        if shape == "square":
            s = 1.0 if s >= 0 else -1.0
        elif shape == "saw":
            s = (phase / math.pi) % 2 - 1
        out.append(amp * env[i] * s)
    return out


def noise(rng, seconds, amp=0.5, smooth=0.0, attack=0.002, release=0.05, decay=0.0):
    """Filtered noise; `smooth` from 0 (white) to nearly 1 (dull); `decay` per second."""
    n = int(seconds * RATE)
    env = envelope(n, int(attack * RATE), int(release * RATE))
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(amp * env[i] * last * math.exp(-decay * i / RATE))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tremolo(samples, rate, depth):
    return [s * (1 - depth + depth * math.sin(2 * math.pi * rate * i / RATE)) for i, s in enumerate(samples)]


def melody(notes, beat, amp=0.3, shape="sine"):
    """`notes` are (semitones above A3 or None for a rest, beats)."""
    out = []
    for step, beats in notes:
        length = beat * beats
        if step is None:
            out.extend(silence(length))
        else:
            f = 220.0 * 2 ** (step / 12)
            out.extend(mix(tone(f, length, amp, release=0.04, shape=shape),
                           tone(f * 2, length, amp * 0.2, release=0.04)))
    return out


def footstep(rng, pitch):
    return mix(noise(rng, 0.09, 0.6, smooth=0.9, decay=40), tone(pitch, 0.09, 0.3, bend=-1))


def cry(rng, base, seconds, wobble):
    del rng
    n = int(seconds * RATE)
    env = envelope(n, int(0.02 * RATE), int(0.1 * RATE))
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = base * (1 + 0.3 * math.sin(math.pi * i / n)) * (1 + 0.05 * math.sin(2 * math.pi * wobble * t))
        phase += 2 * math.pi * f / RATE
        out.append(0.4 * env[i] * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    return out


def clips():
    """Name -> function of a seeded generator giving the samples."""
    C = [0, 4, 7, 12, 7, 4]
    return {
        "footstep": lambda r: footstep(r, 110),
        "footstep2": lambda r: footstep(r, 140),
        "strong_footstep": lambda r: mix(noise(r, 0.2, 0.8, smooth=0.95, decay=15), tone(60, 0.2, 0.6, bend=-1)),
        "cry": lambda r: cry(r, 500, 0.5, 6),
        "cry_a_lot": lambda r: seq(cry(r, 520, 0.35, 8), cry(r, 560, 0.35, 8), cry(r, 600, 0.5, 8)),
        "cry_wtf1": lambda r: cry(r, 700, 0.3, 12),
        "cry_wtf2": lambda r: seq(cry(r, 650, 0.2, 14), cry(r, 820, 0.25, 14)),
        "random_cry": lambda r: cry(r, 450 + r.uniform(0, 150), 0.4, 5),
        "fall": lambda r: mix(tone(600, 0.5, 0.4, bend=-2), noise(r, 0.5, 0.15, smooth=0.8)),
        "slide": lambda r: noise(r, 0.45, 0.4, smooth=0.5, attack=0.05, release=0.15),
        "leaf": lambda r: noise(r, 0.25, 0.35, smooth=0.2, attack=0.03, release=0.1),
        "tree_shake": lambda r: tremolo(noise(r, 0.6, 0.5, smooth=0.4, release=0.2), 14, 0.6),
        "bush": lambda r: tremolo(noise(r, 0.35, 0.45, smooth=0.3, release=0.1), 22, 0.5),
        "hiss": lambda r: noise(r, 1.0, 0.3, smooth=0.0, attack=0.0, release=0.0),
        "snake_strike": lambda r: mix(noise(r, 0.2, 0.5, smooth=0.1, decay=12), tone(300, 0.15, 0.3, bend=1)),
        "spider": lambda r: seq(*[tone(1800 + 200 * i, 0.03, 0.25, release=0.01) + silence(0.03) for i in range(5)]),
        "rock": lambda r: mix(noise(r, 0.3, 0.7, smooth=0.97, decay=10), tone(80, 0.3, 0.4, bend=-0.5)),
        "trap_snap": lambda r: mix(noise(r, 0.08, 0.9, smooth=0.0, decay=60), tone(900, 0.08, 0.3, bend=-1)),
        "cage": lambda r: mix(tone(320, 0.5, 0.3, shape="square", release=0.3), tone(487, 0.5, 0.2, release=0.3),
                              noise(r, 0.1, 0.4, decay=30)),
        "bees": lambda r: tremolo(mix(tone(220, 1.0, 0.2, shape="saw", attack=0, release=0),
                                      tone(233, 1.0, 0.15, shape="saw", attack=0, release=0)), 5, 0.3),
        "porcupine": lambda r: seq(noise(r, 0.1, 0.5, smooth=0.6, decay=20), tone(400, 0.2, 0.3, bend=0.5)),
        "hunter_laugh": lambda r: seq(*[tone(180 - 10 * i, 0.12, 0.4, shape="saw", release=0.04) + silence(0.05)
                                        for i in range(5)]),
        "hunter_scream": lambda r: mix(tone(400, 0.8, 0.35, shape="saw", bend=0.7, release=0.2), noise(r, 0.8, 0.1)),
        "splash": lambda r: noise(r, 0.4, 0.6, smooth=0.3, decay=8),
        "catch_good": lambda r: seq(tone(660, 0.08, 0.4), tone(880, 0.12, 0.4)),
        "catch_bad": lambda r: seq(tone(200, 0.12, 0.4, shape="square"), tone(150, 0.2, 0.4, shape="square")),
        "lose_life": lambda r: seq(tone(440, 0.15, 0.4), tone(330, 0.15, 0.4), tone(220, 0.3, 0.4)),
        "button": lambda r: tone(1000, 0.05, 0.4, release=0.02),
        "paw": lambda r: mix(noise(r, 0.3, 0.3, smooth=0.9, attack=0.05, release=0.1), tone(150, 0.3, 0.3, bend=-0.5)),
        "birds": lambda r: seq(*[tone(2000 + r.uniform(0, 1500), 0.06, 0.2, bend=r.uniform(-0.5, 0.5), release=0.02)
                                 + silence(r.uniform(0.05, 0.2)) for _ in range(6)])[: RATE],
        "menu_song": lambda r: melody([(C[i % 6] + (5 if i // 12 % 2 else 0), 1) for i in range(32)], 0.25),
        "outro_music": lambda r: melody([(C[(i * 5) % 6] + 2 * (i // 8), 1 if i % 4 else 2) for i in range(26)],
                                        0.25, shape="square", amp=0.15),
        "eat": lambda r: seq(*[noise(r, 0.06, 0.5, smooth=0.6, decay=30) + silence(0.05) for _ in range(3)]),
        "chirp": lambda r: tone(2500, 0.12, 0.3, bend=0.8, release=0.03),
    }


def write(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    return 44 + len(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    os.makedirs(out, exist_ok=True)
    total = 0
    for name, make in clips().items():
        total += write(os.path.join(out, name + ".wav"), make(random.Random("fruitbear:" + name)))
    print(f"{len(clips())} clips, {total / 1e6:.2f} MB in {out}")


if __name__ == "__main__":
    main()
