"""The pieces of a rig file that the rig generators in tools/ share (bones, keys, shapes)."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# --- rigs -------------------------------------------------------------------------------------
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


def write(relative_path, data):
    """Writes a rig or animator file, given from the repo root."""
    path = os.path.join(ROOT, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
