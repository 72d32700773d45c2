#!/usr/bin/env python3
"""Stages the content folder for the web page: a copy of SRC in DST where the WAV clips
become Ogg Vorbis (the download is mostly sound; the page's mixer decodes Vorbis), plus the
font and its licence when SRC has none. The render manifest stays behind: the game never
reads it. Usage: tools/web_content.py SRC DST FONT

Needs oggenc (Debian's vorbis-tools; scripts/web/build-deps.sh installs it).
"""
import json
import os
import shutil
import subprocess
import sys

FONT_NAME = os.path.join("fonts", "Quicksand-Bold.ttf")
# The font's licence asks that it travel with every copy.
FONT_LICENCE = "/usr/share/doc/fonts-quicksand/copyright"
MANIFEST = os.path.join("sounds", "manifest.json")
# Vorbis quality by the clip's kind in the manifest: music and ambience are long and
# sit under the effects; short effects keep more detail.
QUALITY = {"music": "-1", "ambience": "-1"}


def encode(src, dst, rel, kind):
    """WAV to Ogg Vorbis; the fixed serial number keeps two builds byte-identical."""
    done = subprocess.run(["oggenc", "--quiet", "--quality", QUALITY.get(kind, "0"), "--serial", "1",
                           "--comment", f"SOURCE=content/{rel} (encoded by tools/web_content.py)",
                           "--output", os.path.splitext(dst)[0] + ".ogg", src], capture_output=True, text=True)
    if done.returncode:
        sys.exit(f"oggenc failed on content/{rel}:\n{done.stderr}")


def kinds(src):
    with open(os.path.join(src, MANIFEST)) as f:
        return {name + ".wav": clip["kind"] for name, clip in json.load(f)["clips"].items()}


def main(src, dst, font):
    if os.path.isdir(dst):
        shutil.rmtree(dst)
    kind = kinds(src)
    for folder, _, files in os.walk(src):
        target = os.path.join(dst, os.path.relpath(folder, src))
        os.makedirs(target, exist_ok=True)
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), src)
            if rel == MANIFEST:
                continue
            if name.lower().endswith(".wav"):
                encode(os.path.join(folder, name), os.path.join(target, name), rel, kind.get(name))
            else:
                shutil.copyfile(os.path.join(folder, name), os.path.join(target, name))
    if not os.path.exists(os.path.join(src, FONT_NAME)):
        os.makedirs(os.path.join(dst, "fonts"), exist_ok=True)
        shutil.copyfile(font, os.path.join(dst, FONT_NAME))
        shutil.copyfile(FONT_LICENCE, os.path.join(dst, "fonts", "Quicksand-LICENSE.txt"))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
