"""The designed effects, one recipe each: layers of noise, clicks and tones shaped by
envelopes and filters, and small voices made by formant synthesis. Each recipe takes a
seeded random generator and returns samples at dsp.RATE; the level is set later, when
every clip is brought to the common loudness.
"""
import math

import numpy as np

from dsp import (RATE, band, concat, curve, env, fade, formant_voice, grains, noise, phase,
                 place, samples, shaped_noise, silence, svf, times)


def thump(n, f_start, f_end, decay):
    """A soft body hit: a sine that drops in pitch as it dies away."""
    f = curve([(0, f_start), (decay * 3, f_end), (n / RATE, f_end)], n)
    return np.sin(phase(f)) * env(n, 0.002, decay)


def grass_step(rng, weight, bright):
    """One paw on grass: a muffled thump under a short crunch of blades."""
    n = samples(0.2 + 0.1 * weight)
    body = thump(n, 95 - 25 * weight, 55 - 15 * weight, 0.03 + 0.03 * weight)
    crunch = grains(rng, n, 900, 0.004, bright, 0.35, decay=0.0012)
    crunch = svf(crunch, bright * 1.4, 0.8, "low") * env(n, 0.004, 0.035 + 0.02 * weight)
    swish = svf(noise(rng, n), curve([(0, bright), (0.1, bright * 0.5), (1, bright * 0.5)], n), 0.9, "band")
    swish *= env(n, 0.01, 0.04)
    return fade(body * (0.7 + 0.5 * weight) + crunch * 0.6 + swish * 0.35)


def footstep(rng):
    return grass_step(rng, 0.0, 2000 + rng.uniform(-150, 150))


def footstep2(rng):
    return grass_step(rng, 0.1, 1750 + rng.uniform(-150, 150))


def strong_footstep(rng):
    x = grass_step(rng, 1.0, 1500)
    rumble = svf(noise(rng, len(x)), 180, 0.7, "low") * env(len(x), 0.005, 0.08)
    return fade(x + rumble * 0.8)


def cub(f0_points, vowel_points, seconds, vibrato=(6.0, 0.025), breath=0.12, seed_rng=None,
        attack=0.03, release=0.08, scale=1.25):
    """The bear cub's voice: a pitched, vowel-shaped cry with vibrato and a breathy edge."""
    n = samples(seconds)
    t = times(n)
    rate, depth = vibrato
    f0 = curve(f0_points, n) * (1 + depth * np.sin(2 * math.pi * rate * t))
    voiced = formant_voice(f0, vowel_points, n, scale=scale)
    air = svf(svf(noise(seed_rng, n), 2800, 1.2, "band"), 5000, 0.7, "low") * breath
    level = np.minimum(np.clip(t / attack, 0, 1), np.clip((seconds - t) / release, 0, 1))
    return voiced * level + air * level


def syllables(parts):
    return concat(*[concat(p, silence(gap)) for p, gap in parts])


def cry(rng):
    """A short wail: "waah", rising then falling."""
    return fade(cub([(0, 430), (0.12, 560), (0.45, 520), (0.75, 380)],
                    [(0, "u"), (0.1, "a"), (0.6, "a"), (0.75, "o")], 0.75, seed_rng=rng))


def cry_a_lot(rng):
    """Sobbing: three catches of breath, then a long wobbling wail."""
    sob = lambda f: cub([(0, f), (0.14, f * 0.92)], [(0, "u"), (0.07, "a"), (0.14, "o")], 0.14,
                        vibrato=(0, 0), seed_rng=rng, attack=0.015, release=0.05)
    wail = cub([(0, 520), (0.2, 640), (0.8, 560), (1.1, 400)], [(0, "u"), (0.12, "a"), (0.9, "a"), (1.1, "o")],
               1.1, vibrato=(7.5, 0.05), breath=0.18, seed_rng=rng)
    return fade(syllables([(sob(500), 0.08), (sob(530), 0.08), (sob(560), 0.12), (wail, 0)]))


def cry_wtf1(rng):
    """Surprise: a quick "eh?" sliding up."""
    return fade(cub([(0, 420), (0.3, 720)], [(0, "e"), (0.3, "i")], 0.32, vibrato=(0, 0), seed_rng=rng,
                    attack=0.01, release=0.05))


def cry_wtf2(rng):
    """Alarm: "uh-oh", two notes falling."""
    uh = cub([(0, 560), (0.16, 540)], [(0, "a"), (0.16, "u")], 0.17, vibrato=(0, 0), seed_rng=rng, attack=0.01)
    oh = cub([(0, 470), (0.35, 360)], [(0, "o"), (0.35, "u")], 0.36, vibrato=(5, 0.02), seed_rng=rng)
    return fade(syllables([(uh, 0.07), (oh, 0)]))


def random_cry(rng):
    """A small whimper: a hum opening into a thin "ee"."""
    return fade(cub([(0, 480), (0.2, 600), (0.45, 540)], [(0, "m"), (0.18, "m"), (0.3, "i"), (0.45, "e")],
                    0.48, vibrato=(9, 0.03), breath=0.2, seed_rng=rng))


def fall(rng):
    """A cartoon drop: a whistle sliding down, then a soft landing in leaves."""
    whistle_len = samples(0.55)
    f = curve([(0, 1500), (0.55, 380)], whistle_len) * (1 + 0.02 * np.sin(2 * math.pi * 7 * times(whistle_len)))
    whistle = np.sin(phase(f)) * curve([(0, 0), (0.05, 0.6), (0.45, 0.5), (0.55, 0)], whistle_len)
    n = samples(1.0)
    out = np.zeros(n)
    place(out, whistle, 0)
    land = thump(samples(0.4), 90, 45, 0.06) * 1.2
    place(out, land, 0.55)
    leaves = svf(grains(rng, samples(0.4), 1500, 0.003, 3000, 0.4), 5000, 0.7, "low")
    place(out, leaves * env(samples(0.4), 0.005, 0.08) * 0.5, 0.55)
    return fade(out)


def slide(rng):
    """Sliding down earth: scraping noise whose colour follows the speed."""
    n = samples(0.7)
    speed = curve([(0, 0), (0.1, 1), (0.5, 0.8), (0.7, 0)], n)
    scrape = svf(noise(rng, n), 600 + 1600 * speed, 1.2, "band")
    rough = 1 + 0.5 * svf(noise(rng, n), 30, 0.7, "low") * 8
    pebbles = grains(rng, n, 120, 0.004, 1800, 0.5) * speed
    return fade(scrape * speed * rough + pebbles * 0.3, 0.01, 0.03)


def hiss(rng):
    """The snake's hiss: bright breathy noise with a slow swell; it repeats without a seam
    (the noise is built periodic and the swell has whole cycles)."""
    n = samples(2.0)
    shape = lambda f: (band(f, 5500, 3500) + 0.4 * band(f, 3000, 1200)) / (1 + (f / 8000) ** 4)
    x = shaped_noise(np.random.default_rng(rng.integers(1 << 32)), n, shape)
    t = times(n)
    swell = 0.8 + 0.2 * np.sin(2 * math.pi * t / 2.0) + 0.06 * np.sin(2 * math.pi * 3 * t / 2.0)
    return x * swell


def splash(rng):
    """A ripe fruit bursting on the ground: a wet slap and a few drops."""
    n = samples(0.55)
    slap = svf(noise(rng, n), curve([(0, 3500), (0.08, 900), (0.55, 500)], n), 1.5, "band") * env(n, 0.002, 0.05)
    body = thump(n, 160, 70, 0.035) * 0.8
    out = slap * 1.4 + body
    for i in range(4):
        m = samples(0.06)
        f = rng.uniform(900, 1700) * curve([(0, 1), (0.06, 1.8)], m)
        drop = np.sin(phase(f)) * env(m, 0.001, 0.012)
        place(out, drop * rng.uniform(0.25, 0.45), 0.06 + i * rng.uniform(0.05, 0.09))
    return fade(out)


def metal(n, base, ratios, decays, gains):
    """Struck metal: inharmonic partials, each dying at its own rate."""
    t = times(n)
    out = np.zeros(n)
    for r, d, g in zip(ratios, decays, gains):
        out += g * np.sin(2 * math.pi * base * r * t) * np.exp(-t / d)
    return out


def trap_snap(rng):
    """Steel jaws closing: a hard click, a clank and a short ring."""
    n = samples(0.45)
    click = svf(noise(rng, n), 4000, 0.7, "high") * env(n, 0.0005, 0.004)
    ring = metal(n, 1250, (1, 1.47, 2.09, 2.83), (0.09, 0.06, 0.04, 0.03), (0.5, 0.4, 0.3, 0.2))
    knock = thump(n, 240, 120, 0.02)
    return fade(click * 1.2 + ring * 0.5 + knock * 0.7)


def cage(rng):
    """The cage falling shut: a big clang on iron bars, then the bars rattling."""
    n = samples(1.5)
    ratios = (1, 2.76, 5.40, 8.93)
    out = metal(n, 260, ratios, (0.6, 0.35, 0.2, 0.12), (0.6, 0.5, 0.35, 0.2))
    out += metal(n, 283, ratios, (0.5, 0.3, 0.15, 0.1), (0.4, 0.35, 0.2, 0.1))
    out += svf(noise(rng, n), 2500, 0.7, "band") * env(n, 0.0005, 0.01) * 1.5
    for i, at in enumerate((0.18, 0.31, 0.41, 0.48)):
        m = samples(0.3)
        hit = metal(m, 260 * rng.uniform(0.97, 1.03), ratios, (0.12, 0.08, 0.05, 0.04), (0.5, 0.4, 0.3, 0.2))
        place(out, fade(hit, 0, 0.05) * (0.45 - 0.08 * i), at)
    return fade(out)


def rock(rng):
    """A rock knocking on rocks: a low knock and a spill of gravel."""
    n = samples(0.5)
    knock = thump(n, 130, 60, 0.03) + svf(noise(rng, n), 900, 1.0, "band") * env(n, 0.001, 0.015)
    gravel = svf(grains(rng, n, 250, 0.006, 1400, 0.5, decay=0.002), 4000, 0.7, "low")
    gravel *= curve([(0, 0), (0.03, 1), (0.5, 0)], n)
    return fade(knock + gravel * 0.5)


def bees(rng):
    """The swarm: five bees whose wings buzz around 220 Hz, each wandering in pitch and
    loudness; every wander completes whole cycles in the 2 s, so the clip loops cleanly."""
    length = 2.0
    n = samples(length)
    t = times(n)
    out = np.zeros(n)
    for b in range(5):
        base = round(rng.uniform(190, 260) * length) / length  # whole cycles per loop
        wander = rng.integers(1, 4)
        f0 = base * (1 + 0.04 * np.sin(2 * math.pi * wander * t / length + rng.random() * 6.3))
        buzz = np.zeros(n)
        ph = phase(f0) + rng.random() * 2 * math.pi  # bees in step would tick once a loop
        for h in range(1, 40):
            if base * h > 9000:
                break
            buzz += np.sin(h * ph) / h * (1 + 0.6 * math.exp(-((base * h - 1200) / 600) ** 2))
        near = 0.6 + 0.4 * np.sin(2 * math.pi * rng.integers(1, 3) * t / length + rng.random() * 6.3)
        out += buzz * near
    return out


def porcupine(rng):
    """The porcupine: a sniff, then its quills rattling."""
    n = samples(0.7)
    out = np.zeros(n)
    sniff = svf(noise(rng, samples(0.12)), 2500, 1.5, "band") * env(samples(0.12), 0.03, 0.03)
    place(out, sniff, 0)
    place(out, sniff * 0.8, 0.14)
    m = samples(0.4)
    quills = svf(grains(rng, m, 1800, 0.003, 4500, 0.3, decay=0.0008), 2500, 0.7, "high")
    quills *= curve([(0, 0), (0.04, 1), (0.25, 0.7), (0.4, 0)], m) * (1 + 0.5 * np.sin(2 * math.pi * 18 * times(m)))
    place(out, quills, 0.28)
    return fade(out)


def rustle(rng, seconds, centre, density, shake=0.0):
    """Leaves moving: crackle of many small leaves over a breath of noise; `shake` (Hz)
    adds the pulse of a branch being shaken."""
    n = samples(seconds)
    t = times(n)
    crackle = svf(grains(rng, n, density, 0.003, centre, 0.4, decay=0.001), centre * 1.6, 0.7, "low")
    air = svf(noise(rng, n), centre, 0.8, "band") * 0.5
    level = curve([(0, 0), (0.04, 1), (seconds * 0.6, 0.7), (seconds, 0)], n)
    if shake:
        level = level * (0.55 + 0.45 * np.sin(2 * math.pi * shake * t) ** 2)
    return fade((crackle + air) * level)


def leaf(rng):
    return rustle(rng, 0.45, 3200, 700)


def bush(rng):
    return rustle(rng, 0.6, 2200, 1100, shake=6)


def tree_shake(rng):
    return rustle(rng, 1.1, 2600, 1400, shake=4.5)


def paw(rng):
    """The paw that wipes the screen: a soft whoosh that lands with a pad's thump."""
    n = samples(0.7)
    whoosh = svf(noise(rng, n), curve([(0, 300), (0.3, 2200), (0.7, 400)], n), 1.0, "band")
    whoosh *= curve([(0, 0), (0.3, 1), (0.7, 0)], n)
    out = whoosh
    place(out, thump(samples(0.35), 110, 55, 0.05) * 1.3, 0.3)
    return fade(out)


def eat(rng):
    """Munching: three crunchy bites."""
    out = np.zeros(samples(0.75))
    for i in range(3):
        m = samples(0.14)
        bite = svf(grains(rng, m, 2500, 0.003, 2200, 0.4, decay=0.001), 3000, 0.7, "low")
        bite = bite * env(m, 0.005, 0.04) + thump(m, 150, 90, 0.02) * 0.5
        place(out, bite, 0.05 + 0.23 * i + rng.uniform(-0.02, 0.02))
    return fade(out)


def chirp(rng):
    """The lizard's chirp: two quick rising squeaks."""
    out = np.zeros(samples(0.25))
    for i in range(2):
        m = samples(0.06)
        f = curve([(0, 2600), (0.06, 3600)], m) * (1 + 0.05 * np.sin(2 * math.pi * 60 * times(m)))
        place(out, np.sin(phase(f)) * env(m, 0.004, 0.02), 0.02 + 0.1 * i)
    return fade(out)


def spider(rng):
    """Little legs scurrying: soft dry ticks in a hurried rhythm."""
    out = np.zeros(samples(0.45))
    at = 0.01
    while at < 0.4:
        m = samples(0.015)
        tick = svf(noise(rng, m), 5000, 2.0, "band") * env(m, 0.0005, 0.003)
        place(out, tick * rng.uniform(0.5, 1.0), at)
        at += rng.uniform(0.025, 0.045)
    return fade(out)


def snake_strike(rng):
    """The snake lunging: a short sharp hiss with a whoosh of air."""
    n = samples(0.35)
    hiss_burst = svf(noise(rng, n), 6000, 1.0, "band") * env(n, 0.005, 0.08)
    whoosh = svf(noise(rng, n), curve([(0, 800), (0.15, 2500), (0.35, 600)], n), 1.2, "band")
    whoosh *= curve([(0, 0), (0.12, 1), (0.35, 0)], n)
    return fade(hiss_burst + whoosh * 0.8)


def birds(rng):
    """Birds far off in the trees: scattered two- and three-note calls, quiet at both
    ends so that the 8 s loop has no seam."""
    out = np.zeros(samples(8.0))
    at = 0.25
    while at < 7.4:
        base = rng.uniform(2500, 4200)
        for k in range(rng.integers(2, 4)):
            m = samples(rng.uniform(0.05, 0.09))
            f = base * curve([(0, 1), (m / RATE, rng.uniform(0.75, 1.3))], m)
            f *= 1 + 0.04 * np.sin(2 * math.pi * 40 * times(m))
            place(out, np.sin(phase(f)) * env(m, 0.008, 0.03) * rng.uniform(0.3, 0.8), at)
            at += m / RATE + rng.uniform(0.02, 0.06)
        at += rng.uniform(0.25, 0.6)
    return out


def man(f0_points, vowel_points, seconds, rng, attack=0.02, release=0.06, breath=0.1, vibrato=(5, 0.015)):
    return cub(f0_points, vowel_points, seconds, vibrato=vibrato, breath=breath, seed_rng=rng,
               attack=attack, release=release, scale=0.8)


def hunter_laugh(rng):
    """The hunter's mocking "ha ha ha ha", stepping down."""
    parts = []
    for i in range(5):
        f = 190 - 12 * i
        h = svf(noise(rng, samples(0.05)), 1500, 0.7, "band") * env(samples(0.05), 0.01, 0.02) * 0.4
        ha = man([(0, f * 1.05), (0.13, f)], [(0, "a"), (0.13, "o")], 0.13, rng, attack=0.01, release=0.04)
        parts.append((concat(h, ha), 0.05))
    return fade(syllables(parts))


def hunter_scream(rng):
    """The hunter's scream: a rough "aaah!" rising in panic."""
    out = man([(0, 300), (0.3, 480), (0.8, 430), (0.9, 350)], [(0, "a"), (0.8, "a"), (0.9, "o")], 0.9, rng,
              breath=0.3, vibrato=(11, 0.04))
    rough = 1 + 0.3 * np.sin(2 * math.pi * 37 * times(len(out)))
    return fade(out * rough)


# Name -> (recipe, kind, where it plays). The kind picks the target loudness and whether
# the clip is a loop.
EFFECTS = {
    "footstep": (footstep, "effect", "the bear's steps on grass (story and minigame), at 0.03-0.2"),
    "footstep2": (footstep2, "effect", "the other foot, at 0.03-0.2"),
    "strong_footstep": (strong_footstep, "effect", "a heavy step or landing, at 0.3"),
    "cry": (cry, "effect", "the bear's \"cry\" event; one of the random cries"),
    "cry_a_lot": (cry_a_lot, "effect", "the bear's \"cry a lot\" event; one of the random cries"),
    "cry_wtf1": (cry_wtf1, "effect", "the bear's \"cry wtf1\" event (surprise)"),
    "cry_wtf2": (cry_wtf2, "effect", "the bear's \"cry wtf2\" event (alarm)"),
    "random_cry": (random_cry, "effect", "one of the bear's \"random cry\" picks"),
    "fall": (fall, "effect", "the bear's \"fall\" event; the leaf pit bursting"),
    "slide": (slide, "effect", "the bear's \"slide\" event"),
    "hiss": (hiss, "bed", "the snake's hiss (loops from the level's start at 0.3; its \"hiss\" event at 1)"),
    "snake_strike": (snake_strike, "effect", "the snake's attack"),
    "splash": (splash, "effect", "the snake's \"splash\"; a fruit lost on the minigame's floor"),
    "trap_snap": (trap_snap, "effect", "a trap's \"close\"; the spike trap"),
    "cage": (cage, "effect", "the cage closing"),
    "rock": (rock, "effect", "the rocks' nudge and bump (the bump at the event's volume)"),
    "bees": (bees, "loop", "the bees' buzz (calm at 0.8, angry looping)"),
    "porcupine": (porcupine, "effect", "the porcupine"),
    "leaf": (leaf, "effect", "the leaf trap, a falling leaf"),
    "bush": (bush, "effect", "a bush rustling, at 0.3 per tap, 1 per hit"),
    "tree_shake": (tree_shake, "effect", "the fruit tree shaken"),
    "paw": (paw, "effect", "the paw transition between screens"),
    "eat": (eat, "effect", "the bear eating"),
    "chirp": (chirp, "effect", "a lizard's chirp"),
    "spider": (spider, "effect", "the spiders scurrying"),
    "birds": (birds, "ambience", "the birds' ambience (loops, kept across loads)"),
    "hunter_laugh": (hunter_laugh, "effect", "the hunter's laugh"),
    "hunter_scream": (hunter_scream, "effect", "the hunter's scream at the jump scare"),
}
