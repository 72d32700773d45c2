#!/usr/bin/env python3
"""Finishes the game's page folder for installing and for playing offline: the manifest,
the icons (PNG at the sizes phones ask for, rendered from the SVG with rsvg-convert) and
the service worker, whose version is a digest of every file it caches, so that each new
build replaces the cached one. Usage: tools/web_offline.py WEB_DIR SITE_DIR
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

PAGE_FILES = ["index.html", "fruitbear.js", "fruitbear.wasm", "fruitbear.data"]
ICON_SIZES = [192, 512]


def main(web, site):
    icons = os.path.join(site, "icons")
    os.makedirs(icons, exist_ok=True)
    svg = os.path.join(web, "icons", "fruitbear.svg")
    shutil.copyfile(svg, os.path.join(icons, "fruitbear.svg"))
    for size in ICON_SIZES:
        out = os.path.join(icons, f"fruitbear-{size}.png")
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg, "-o", out], check=True)
    shutil.copyfile(os.path.join(web, "manifest.webmanifest"), os.path.join(site, "manifest.webmanifest"))
    files = PAGE_FILES + ["manifest.webmanifest", "icons/fruitbear.svg"] + [f"icons/fruitbear-{s}.png" for s in ICON_SIZES]
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
