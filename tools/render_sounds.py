#!/usr/bin/python3
"""Renders the game's sound clips into content/sounds/: the music from the MIDI scores in
music/ through FluidSynth and the General MIDI soundfont, the designed effects from
tools/sound/effects.py, a few effects from the soundfont's own instruments. Every clip is
brought to its kind's loudness with its peak under -1 dBFS, written as 16-bit mono WAV at
22050 Hz (an INFO chunk names this script and the clip's source), and listed in
content/sounds/manifest.json with its figures and the hash of the inputs.

  tools/render_sounds.py            render everything (needs fluidsynth, fluid-soundfont-gm,
                                    python3-numpy) and update the table in docs/SOUND.md
  tools/render_sounds.py --check    cheap: are the committed clips what the inputs render?
                                    (compares hashes only; needs nothing but python3)
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "content", "sounds")
MANIFEST = os.path.join(OUT, "manifest.json")
DOC = os.path.join(ROOT, "docs", "SOUND.md")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SCRIPT = "tools/render_sounds.py"

# Integrated loudness per kind (LUFS); music and ambience sit under the effects. A bed is
# a loop that sounds under a whole screen from the level's start (the snake's hiss): with
# no distance in the mix it must stay under the bear's steps.
TARGETS = {"effect": -20.0, "loop": -22.0, "bed": -26.0, "jingle": -20.0, "music": -26.0, "ambience": -30.0}
PEAK_LIMIT = 10 ** (-1.5 / 20)  # a half dB of room under the -1 dBFS ceiling

SCORES = {
    "menu_song": ("music", True, "the menu theme, looping through the menu screens and the comic"),
    "outro_music": ("music", False, "the ending, fading in over 3 s under the screen fade"),
    "bonus_unlock": ("jingle", False, "the last secret lizard found: the bonus screen unlocked"),
}

# Effects from the soundfont's instruments: (program or None for percussion, notes as
# (MIDI note, start beat, beats, velocity)) at 120 beats a minute.
SOUNDFONT_EFFECTS = {
    "button": (None, [(76, 0, 0.25, 90)], "a menu or pause button pressed"),
    "catch_good": (9, [(84, 0, 0.25, 100), (91, 0.2, 0.5, 110)], "the minigame bear catching a fruit"),
    "catch_bad": (58, [(43, 0, 0.4, 100), (38, 0.45, 0.6, 105)], "the minigame bear catching a spider: a life lost"),
    "lose_life": (45, [(76, 0, 0.3, 100), (72, 0.3, 0.3, 100), (69, 0.6, 0.8, 100)], "a life lost (falling notes)"),
    "secret_found": (9, [(81, 0, 0.25, 95), (88, 0.15, 0.6, 100)], "a secret lizard found (not the last)"),
}


def inputs():
    """The files whose bytes decide the clips, relative to the repository."""
    files = [SCRIPT] + sorted("tools/sound/" + f for f in os.listdir(os.path.join(ROOT, "tools", "sound"))
                              if f.endswith(".py"))
    files += sorted("music/" + f for f in os.listdir(os.path.join(ROOT, "music")) if f.endswith(".mid"))
    return files


def inputs_hash():
    h = hashlib.sha256()
    for rel in inputs():
        with open(os.path.join(ROOT, rel), "rb") as f:
            h.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    return h.hexdigest()


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def check():
    """Exit status 1, with what to do, when the clips are stale or edited by hand."""
    with open(MANIFEST) as f:
        manifest = json.load(f)
    problems = []
    if manifest["inputs"] != inputs_hash():
        problems.append("the scores or the render scripts changed since the clips were rendered")
    for name, clip in manifest["clips"].items():
        path = os.path.join(OUT, name + ".wav")
        if not os.path.exists(path):
            problems.append(f"content/sounds/{name}.wav is missing")
        elif file_hash(path) != clip["sha256"]:
            problems.append(f"content/sounds/{name}.wav is not the rendered clip")
    for f in os.listdir(OUT):
        if f.endswith(".wav") and f[:-4] not in manifest["clips"]:
            problems.append(f"content/sounds/{f} is not rendered by {SCRIPT}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"run {SCRIPT} (see docs/SOUND.md) and commit the clips", file=sys.stderr)
    return 1 if problems else 0


def fluidsynth(midi_path, wav_path):
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", wav_path, "-r", "44100", "-O", "float", "-T", "wav",
                    "-g", "0.6", SOUNDFONT, midi_path], check=True, stdout=subprocess.DEVNULL)


def render_midi(song, loop, tmp):
    """Renders a score; a loop gets the notes still ringing at its end folded back onto its
    start, which is where they sound when the clip repeats."""
    import dsp
    import midi
    end = song.end_tick()
    length = dsp.samples(song.seconds_at(end))
    path = os.path.join(tmp, "score.mid")
    midi.write(song.extended(song.division * 16), path)
    fluidsynth(path, os.path.join(tmp, "score.wav"))
    x, rate = dsp.read_float_wav(os.path.join(tmp, "score.wav"))
    assert rate == dsp.RATE
    if not loop:
        return x
    body, tail = x[:length].copy(), x[length:]
    if len(body) < length:
        body = dsp.np.pad(body, (0, length - len(body)))
    body[:len(tail)] += tail[:length]
    return body


def soundfont_effect(program, notes, tmp):
    import midi
    song = midi.Song(480)
    channel = 9 if program is None else 0
    track = [(0, (0xFF, midi.TEMPO, (500000).to_bytes(3, "big")))]
    if program is not None:
        track.append((0, bytes([0xC0, program])))
    track.append((0, bytes([0xB0 | channel, 91, 10])))  # a little room; the clip stays short
    for note, start, beats, velocity in notes:
        track.append((int(start * 480), bytes([0x90 | channel, note, velocity])))
        track.append((int((start + beats) * 480), bytes([0x80 | channel, note, 0])))
    song.tracks.append(track)
    return render_midi(song, False, tmp)


def trim(x, floor_db=-60.0):
    """Drops the tail once it stays below `floor_db` under the peak."""
    import dsp
    threshold = dsp.np.max(dsp.np.abs(x)) * 10 ** (floor_db / 20)
    loud = dsp.np.nonzero(dsp.np.abs(x) > threshold)[0]
    end = min(len(x), loud[-1] + dsp.samples(0.02)) if len(loud) else len(x)
    return dsp.fade(x[:end], 0, 0.02)


def level(x, kind, loop):
    """Scales to the kind's loudness unless the peak would pass the limit; returns the
    16-bit clip and its figures."""
    import dsp
    np = dsp.np
    if not loop:  # no offset or rumble under the audible range (a loop is kept circular)
        x = dsp.svf(x, 20, 0.707, "high")
    x = dsp.decimate(x, loop)
    up = np.repeat(x, 2)  # loudness is measured at the working rate
    gain = 10 ** ((TARGETS[kind] - dsp.loudness(up)) / 20)
    gain = min(gain, PEAK_LIMIT / np.max(np.abs(x)))
    pcm = dsp.to_pcm16(x * gain)
    y = pcm.astype(float) / 32768
    peak = float(np.max(np.abs(y)))
    return pcm, {
        "kind": kind,
        "loop": loop,
        "seconds": round(len(pcm) / dsp.CLIP_RATE, 3),
        "peak_dbfs": round(20 * np.log10(peak), 2),
        "lufs": round(dsp.loudness(np.repeat(y, 2)), 1),
    }


def render():
    sys.path.insert(0, os.path.join(ROOT, "tools", "sound"))
    import dsp
    import effects
    import midi
    np = dsp.np
    clips = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name, (kind, loop, where) in SCORES.items():
            source = f"music/{name}.mid"
            x = render_midi(midi.read(os.path.join(ROOT, source)), loop, tmp)
            clips[name] = (x if loop else trim(x, -70), kind, loop, where, source)
        for name, (program, notes, where) in SOUNDFONT_EFFECTS.items():
            x = trim(soundfont_effect(program, notes, tmp), -40)
            clips[name] = (x, "effect", False, where, "the soundfont, notes in " + SCRIPT)
        for name, (recipe, kind, where) in effects.EFFECTS.items():
            rng = np.random.default_rng(int.from_bytes(hashlib.sha256(name.encode()).digest()[:8], "little"))
            loop = kind in ("loop", "bed", "ambience")
            x = recipe(rng)
            clips[name] = (x if loop else trim(x), kind, loop, where, f"tools/sound/effects.py: {recipe.__name__}")
    for f in os.listdir(OUT):
        if f.endswith(".wav"):
            os.remove(os.path.join(OUT, f))
    manifest = {"written_by": SCRIPT, "inputs": inputs_hash(), "rate": dsp.CLIP_RATE, "clips": {}}
    for name in sorted(clips):
        x, kind, loop, where, source = clips[name]
        pcm, figures = level(x, kind, loop)
        path = os.path.join(OUT, name + ".wav")
        dsp.write_wav(path, pcm, {"ISFT": SCRIPT, "ICMT": "source: " + source})
        figures.update(where=where, source=source, sha256=file_hash(path))
        manifest["clips"][name] = figures
        print(f"{name:16} {figures['seconds']:6.2f} s  peak {figures['peak_dbfs']:6.2f} dBFS  "
              f"{figures['lufs']:6.1f} LUFS  {kind}")
    with open(MANIFEST, "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
        f.write("\n")
    write_table(manifest)


def write_table(manifest):
    """Replaces the table between the markers in docs/SOUND.md."""
    rows = ["| Clip | Length | Peak | Loudness | Kind | Where it plays |", "|---|---|---|---|---|---|"]
    for name, c in manifest["clips"].items():
        kind = c["kind"] + (", loop" if c["loop"] and c["kind"] != "loop" else "")
        rows.append(f"| `{name}` | {c['seconds']:.2f} s | {c['peak_dbfs']:.1f} dBFS | {c['lufs']:.1f} LUFS "
                    f"| {kind} | {c['where']} |")
    with open(DOC) as f:
        text = f.read()
    start, end = "<!-- clips: written by tools/render_sounds.py -->", "<!-- end of clips -->"
    before, rest = text.split(start)
    _, after = rest.split(end)
    with open(DOC, "w") as f:
        f.write(before + start + "\n" + "\n".join(rows) + "\n" + end + after)


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    if sys.argv[1:]:
        sys.exit(__doc__)
    render()
