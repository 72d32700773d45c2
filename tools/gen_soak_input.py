#!/usr/bin/env python3
"""Prints a long minigame input script of random holds (arrow keys, screen halves), with
a tap every 20 s where the final screen's restart button sits, so that finished games
start again. Usage: gen_soak_input.py SECONDS [SEED] > soak.input"""
import random
import sys


def main():
    seconds = float(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    print("# args: --scene Minijuego --seconds %g --seed 1" % seconds)
    t, next_tap = 0.5, 20.0
    while t < seconds:
        if t >= next_tap:
            print("%.2f tap px 640 430" % t)
            next_tap += 20
            t += 0.1
        hold = rng.uniform(0.2, 2.0)
        kind = rng.randrange(4)
        if kind == 0 or kind == 1:
            key = "left" if kind == 0 else "right"
            print("%.2f keydown %s" % (t, key))
            print("%.2f keyup %s" % (t + hold, key))
        elif kind == 2:
            x = rng.randrange(40, 600) if rng.random() < 0.5 else rng.randrange(680, 1240)
            print("%.2f down px %d %d" % (t, x, rng.randrange(200, 600)))
            print("%.2f up" % (t + hold))
        t += hold + rng.uniform(0.05, 0.8)


if __name__ == "__main__":
    main()
