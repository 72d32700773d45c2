#!/usr/bin/env python3
"""Prints a seeded random input script: taps, held presses that move about, drags from the
fruit button and key presses, spread over SECONDS of game time. The same arguments give
the same script.

Usage: random_input.py FLOW SECONDS SEED > run.input
FLOW is "logo" (the game from its first scene: logo, menus and wherever the taps lead),
or a scene to start in ("Escena1", "Minijuego", ...).

Targets are pixels of the canvas's 1280x720 reference resolution, so that no line can
name an object that is not there when its time comes; the fruit button and the
minigame's restart button are aimed at by where they stand.
"""
import random
import sys

WIDTH, HEIGHT = 1280, 720
FRUIT_BUTTON = (93, 93)
MINIGAME_RESTART = (640, 430)
RESTART_EVERY = 20.0  # seconds between taps on the minigame's restart button
KEYS = ["space", "left", "right", "up", "down", "escape", "1", "2", "3", "4", "5"]
HELD_KEYS = ["left", "right", "space"]


def point(rng):
    return rng.randrange(WIDTH), rng.randrange(HEIGHT)


def near(rng, xy, spread):
    x = min(WIDTH - 1, max(0, xy[0] + rng.randint(-spread, spread)))
    y = min(HEIGHT - 1, max(0, xy[1] + rng.randint(-spread, spread)))
    return x, y


def tap(rng, t):
    return ["%.2f tap px %d %d" % ((t,) + point(rng))], 0.05


def held_press(rng, t, start=None):
    """Down somewhere, a few moves and glides while held, then up."""
    lines = ["%.2f down px %d %d" % ((t,) + (start or point(rng)))]
    for _ in range(rng.randrange(1, 4)):
        t += rng.uniform(0.05, 0.6)
        if rng.random() < 0.5:
            lines.append("%.2f move px %d %d" % ((t,) + point(rng)))
        else:
            seconds = rng.uniform(0.1, 1.5)
            lines.append("%.2f glide px %d %d %.2f" % ((t,) + point(rng) + (seconds,)))
            t += seconds
    t += rng.uniform(0.05, 2.0)
    lines.append("%.2f up" % t)
    return lines, t - float(lines[0].split()[0])


def fruit_drag(rng, t):
    return held_press(rng, t, near(rng, FRUIT_BUTTON, 20))


def key(rng, t):
    if rng.random() < 0.6:
        return ["%.2f key %s" % (t, rng.choice(KEYS))], 0.05
    name, hold = rng.choice(HELD_KEYS), rng.uniform(0.1, 2.5)
    return ["%.2f keydown %s" % (t, name), "%.2f keyup %s" % (t + hold, name)], hold


# Weights of each kind of event by flow: the story level is played mostly with the fruit,
# the minigame with holds and the arrow keys, the menus with taps.
KINDS = {
    "logo": [(tap, 6), (held_press, 2), (fruit_drag, 2), (key, 1)],
    "Escena1": [(tap, 3), (held_press, 2), (fruit_drag, 5), (key, 2)],
    "Minijuego": [(tap, 2), (held_press, 5), (fruit_drag, 1), (key, 4)],
}


def script(flow, seconds, seed):
    rng = random.Random("%s/%d" % (flow, seed))
    kinds = KINDS.get(flow, KINDS["Escena1"])
    makers = [k for k, _ in kinds]
    weights = [w for _, w in kinds]
    scene = "" if flow == "logo" else " --scene %s" % flow
    out = ["# args:%s --seconds %g --seed %d" % (scene, seconds, seed),
           "# random input: %s, seed %d" % (flow, seed)]
    t, next_restart = 0.5, RESTART_EVERY
    while t < seconds:
        if flow == "Minijuego" and t >= next_restart:
            out.append("%.2f tap px %d %d" % ((t,) + MINIGAME_RESTART))
            next_restart += RESTART_EVERY
            t += 0.1
            continue
        lines, length = rng.choices(makers, weights)[0](rng, t)
        out.extend(lines)
        t += length + rng.uniform(0.05, 1.5)
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.stdout.write(script(sys.argv[1], float(sys.argv[2]), int(sys.argv[3])))


if __name__ == "__main__":
    main()
