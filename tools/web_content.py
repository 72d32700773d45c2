#!/usr/bin/env python3
"""Stages the content folder for the web page: a copy of SRC in DST where 16-bit WAV clips
above 22050 Hz are decimated to 22050 Hz (half the download, the same length and pitch),
plus the font and its licence when SRC has none. Usage: tools/web_content.py SRC DST FONT
"""
import array
import os
import shutil
import sys
import wave

WEB_RATE = 22050
FONT_NAME = os.path.join("fonts", "Quicksand-Bold.ttf")
# The font's licence asks that it travel with every copy.
FONT_LICENCE = "/usr/share/doc/fonts-quicksand/copyright"


def decimate(samples, channels, factor):
    """Averages each run of `factor` frames: a box low-pass, enough for short clips."""
    out = array.array("h")
    frames = len(samples) // channels
    for f in range(0, frames - frames % factor, factor):
        for c in range(channels):
            total = sum(samples[(f + k) * channels + c] for k in range(factor))
            out.append(int(round(total / factor)))
    return out


def copy_wav(src, dst):
    with wave.open(src, "rb") as r:
        rate, width, channels = r.getframerate(), r.getsampwidth(), r.getnchannels()
        factor = rate // WEB_RATE
        if width != 2 or rate % WEB_RATE or factor < 2:
            shutil.copyfile(src, dst)
            return
        samples = array.array("h", r.readframes(r.getnframes()))
    if sys.byteorder != "little":
        samples.byteswap()
    out = decimate(samples, channels, factor)
    if sys.byteorder != "little":
        out.byteswap()
    with wave.open(dst, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(WEB_RATE)
        w.writeframes(out.tobytes())


def main(src, dst, font):
    if os.path.isdir(dst):
        shutil.rmtree(dst)
    for folder, _, files in os.walk(src):
        target = os.path.join(dst, os.path.relpath(folder, src))
        os.makedirs(target, exist_ok=True)
        for name in files:
            copy = copy_wav if name.lower().endswith(".wav") else shutil.copyfile
            copy(os.path.join(folder, name), os.path.join(target, name))
    if not os.path.exists(os.path.join(src, FONT_NAME)):
        os.makedirs(os.path.join(dst, "fonts"), exist_ok=True)
        shutil.copyfile(font, os.path.join(dst, FONT_NAME))
        shutil.copyfile(FONT_LICENCE, os.path.join(dst, "fonts", "Quicksand-LICENSE.txt"))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
