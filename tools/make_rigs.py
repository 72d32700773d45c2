#!/usr/bin/env python3
"""Writes every rig in content/rigs/ (and the animators that go with them) from the rig
modules in tools/rigs/, one module per actor. Deterministic; run from anywhere.

  tools/make_rigs.py           write them all
  tools/make_rigs.py --check   exit 1 naming each file that differs from its module's output

A new actor is a new module in tools/rigs/ with an OUTPUTS list (see tools/rigs/common.py)."""
import importlib
import os
import pkgutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rigs  # noqa: E402
from rigs.common import ROOT, text, write  # noqa: E402


def outputs():
    for info in sorted(pkgutil.iter_modules(rigs.__path__), key=lambda m: m.name):
        module = importlib.import_module("rigs." + info.name)
        for path, build in getattr(module, "OUTPUTS", []):
            yield info.name, path, build


def main(argv):
    stale = []
    for module_name, path, build in outputs():
        data = build()
        # The file says where to change it; a rig or controller edited by hand would be
        # overwritten.
        data = dict({"generator": "tools/rigs/%s.py" % module_name}, **data)
        if "--check" not in argv:
            write(path, data)
            continue
        try:
            with open(os.path.join(ROOT, path)) as f:
                if f.read() == text(data):
                    continue
        except FileNotFoundError:
            pass
        stale.append(path)
    for path in stale:
        print(path + ": differs from what tools/make_rigs.py writes", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
