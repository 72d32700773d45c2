"""What the rig modules share: bones, shapes, key lists and the file writer.

A rig module in this folder writes one rig (and, where an actor needs one, its animator).
It defines OUTPUTS, a list of (path from the repo root, function returning the document),
and make_rigs.py runs every module it finds here."""
import json
import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def rot(*keys):
    """(time, value) keys: a rotation track, or any single animated value."""
    return [{"time": t, "value": v} for t, v in keys]


def move(*keys):
    return [{"time": t, "x": x, "y": y} for t, x, y in keys]


def bone(name, parent, x, y, rotation=0, length=0, scale=None):
    b = {"name": name, "x": x, "y": y}
    if scale:
        b["scale"] = scale
    if parent:
        b["parent"] = parent
    if rotation:
        b["rotation"] = rotation
    if length:
        b["length"] = length
    return b


def ellipse(bone_name, center, radii, color, order):
    return {"bone": bone_name, "type": "ellipse", "center": center, "radii": radii,
            "color": color, "order": order}


# The ink outline every actor's parts get (docs/ART.md), in rig units.
INK = [0.17, 0.11, 0.08, 1]
LINE = 0.05
DETAIL_LINE = 0.03


def part(shape, shade=None, line=LINE, ink=INK):
    """The shape with the style's outline and, given a shade, its darker underside."""
    if shade:
        shape["shade"] = shade
    if line:
        shape["outline"] = {"width": line, "color": ink}
    return shape


def shadow(bone_name, width, order=-10):
    """The soft ground shadow under an actor's feet, drawn first, without a line."""
    return ellipse(bone_name, [0, 0.02], [width / 2, width / 14], [0, 0, 0, 0.18], order)


def stick(bone_name, length, width, color, order):
    """A plain rectangle along the bone, from its joint."""
    return {"bone": bone_name, "type": "rectangle", "center": [length / 2, 0], "size": [length, width],
            "color": color, "order": order}


def ev(t, name):
    return {"time": t, "name": name}


def raw(bone_name, channel, *keys):
    """One bone's keys on one channel, to be joined with merge()."""
    return {bone_name: {channel: list(keys)}}


def merge(*parts):
    """Joins per-bone key lists, sorted by time."""
    bones = {}
    for part in parts:
        for bone_name, channels in part.items():
            for ch, keys in channels.items():
                bones.setdefault(bone_name, {}).setdefault(ch, []).extend(keys)
    out = {}
    for bone_name, channels in bones.items():
        out[bone_name] = {}
        for ch, keys in channels.items():
            keys = sorted({k[0]: k for k in keys}.values(), key=lambda k: k[0])  # later keys win
            out[bone_name][ch] = rot(*keys) if ch == "rotate" else move(*keys)
    return out


def shake(bone_name, period, count, amp, start=0.0):
    keys = [(start, 0)]
    for i in range(count):
        t = start + period * i
        keys += [(round(t + period / 4, 4), amp), (round(t + 3 * period / 4, 4), -amp)]
    keys.append((round(start + period * count, 4), 0))
    return raw(bone_name, "rotate", *keys)


def anim(bones, events=(), duration=None):
    a = {"bones": bones}
    if events:
        a["events"] = list(events)
    if duration is not None:
        a["duration"] = duration
    return a


def _float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def number(value):
    """A number as the engine's content layout writes it: floats as the fewest significant
    digits that read back as the same single-precision value, whole ones as integers."""
    if isinstance(value, int):
        return value
    f = _float32(value)
    if f == math.floor(f) and abs(f) < 1e15:
        return int(f)
    for digits in range(1, 10):
        shortest = "%.*g" % (digits, f)
        if _float32(float(shortest)) == f:
            break
    return float(shortest)


def _scalar(value):
    if isinstance(value, float):
        value = number(value)
    return json.dumps(value, ensure_ascii=False)


def _is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _print(value, indent, out):
    if not isinstance(value, (dict, list)):
        out.append(_scalar(value))
        return
    if not value:
        out.append("{}" if isinstance(value, dict) else "[]")
        return
    if isinstance(value, list) and all(_is_number(v) for v in value):
        out.append("[" + ", ".join(_scalar(v) for v in value) + "]")
        return
    pad = " " * (indent + 2)
    items = list(value.items()) if isinstance(value, dict) else [(None, v) for v in value]
    out.append("{\n" if isinstance(value, dict) else "[\n")
    for i, (key, v) in enumerate(items):
        out.append(pad)
        if key is not None:
            out.append(json.dumps(key, ensure_ascii=False) + ": ")
        _print(v, indent + 2, out)
        out.append(",\n" if i + 1 < len(items) else "\n")
    out.append(" " * indent + ("}" if isinstance(value, dict) else "]"))


def text(data):
    """The document in the layout of every content file (engine/content/ContentLayout.cpp),
    so that fruitbear --normalize leaves a generated file as it is."""
    out = []
    _print(data, 0, out)
    return "".join(out) + "\n"


def write(relative_path, data):
    """Writes a rig or animator file, given from the repo root."""
    path = os.path.join(ROOT, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text(data))
