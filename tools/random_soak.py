#!/usr/bin/env python3
"""Plays seeded random input scripts (tools/random_input.py) headless, each flow with each
seed, and fails on a crash, a sanitizer report, an exit code other than 0, or a run whose
frames took over five times as long as the median run of its flow (a hang, or a slowdown
that grows with play).

Usage: random_soak.py --exe build-asan/fruitbear [--flows logo,Escena1,Minijuego]
                      [--seeds 1,2,3] [--seconds 180] [--jobs 2] [--work DIR]

A failing run keeps its script, trace and output in the work folder; the summary names
the command that replays it.
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import random_input  # noqa: E402

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
SLOWDOWN_LIMIT = 5.0


class Run:
    def __init__(self, flow, seed, seconds, work):
        self.flow, self.seed = flow, seed
        self.stem = os.path.join(work, "%s-%d" % (flow, seed))
        self.script = self.stem + ".input"
        with open(self.script, "w") as f:
            f.write(random_input.script(flow, seconds, seed))
        self.problems = []
        self.frames = 0
        self.game_seconds = 0.0
        self.wall = 0.0

    def command(self, exe):
        with open(self.script) as f:
            args = shlex.split(f.readline().split("args:", 1)[1])
        return [exe, "--headless", "--input", self.script, "--trace", self.stem + ".trace",
                "--prefs", self.stem + ".prefs"] + args

    def play(self, exe, timeout):
        shutil.rmtree(self.stem + ".prefs", ignore_errors=True)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        start = time.monotonic()
        try:
            done = subprocess.run(self.command(exe), env=env, capture_output=True, text=True,
                                  errors="replace", timeout=timeout)
            output, code = done.stdout + done.stderr, done.returncode
        except subprocess.TimeoutExpired as e:
            output, code = str(e.stderr or ""), None
            self.problems.append("no end after %d s" % timeout)
        self.wall = time.monotonic() - start
        with open(self.stem + ".log", "w") as f:
            f.write(output)
        if code not in (0, None):
            self.problems.append("exit code %d" % code)
        for mark in SANITIZER_MARKS:
            if mark in output:
                self.problems.append("sanitizer: " + mark)
        self.read_trace_end()
        return self

    def read_trace_end(self):
        try:
            with open(self.stem + ".trace", "rb") as f:
                f.seek(max(0, os.path.getsize(f.name) - 4096))
                last = json.loads(f.read().decode(errors="replace").strip().splitlines()[-1])
            self.frames, self.game_seconds = last["f"] + 1, last["t"]
        except (OSError, ValueError, IndexError, KeyError):
            self.problems.append("no readable trace")

    def per_frame(self):
        return self.wall / max(1, self.frames)

    def tidy(self):
        for ext in (".input", ".trace", ".log"):
            if os.path.exists(self.stem + ext):
                os.remove(self.stem + ext)
        shutil.rmtree(self.stem + ".prefs", ignore_errors=True)


def flag_slow_runs(runs):
    by_flow = {}
    for r in runs:
        by_flow.setdefault(r.flow, []).append(r)
    for flow_runs in by_flow.values():
        median = statistics.median(r.per_frame() for r in flow_runs)
        for r in flow_runs:
            if r.per_frame() > SLOWDOWN_LIMIT * median:
                r.problems.append("frames %.1fx slower than the median of its flow" %
                                  (r.per_frame() / median))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--exe", required=True)
    p.add_argument("--flows", default="logo,Escena1,Minijuego")
    p.add_argument("--seeds", default="1,2,3")
    p.add_argument("--seconds", type=float, default=180)
    p.add_argument("--jobs", type=int, default=2)
    p.add_argument("--timeout", type=int, default=900, help="wall seconds per run")
    p.add_argument("--work", default=None)
    a = p.parse_args()
    work = a.work or tempfile.mkdtemp(prefix="fruitbear-soak-")
    os.makedirs(work, exist_ok=True)
    runs = [Run(flow, int(seed), a.seconds, work)
            for flow in a.flows.split(",") for seed in a.seeds.split(",")]
    start = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        list(pool.map(lambda r: r.play(a.exe, a.timeout), runs))
    flag_slow_runs(runs)
    failed = [r for r in runs if r.problems]
    for r in runs:
        print("%-10s seed %-4d %7.1f game s  %6.1f wall s  %s" %
              (r.flow, r.seed, r.game_seconds, r.wall, "; ".join(r.problems) or "ok"))
    hours = sum(r.game_seconds for r in runs) / 3600
    print("random soak: %d runs, %.2f game hours in %.0f s, %d failed" %
          (len(runs), hours, time.monotonic() - start, len(failed)))
    for r in failed:
        print("\n== %s seed %d: %s\nreplay: %s\n%s" %
              (r.flow, r.seed, "; ".join(r.problems), shlex.join(r.command(a.exe)),
               open(r.stem + ".log").read()[-3000:]))
    for r in runs:
        if not r.problems:
            r.tidy()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
