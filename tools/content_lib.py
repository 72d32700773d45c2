"""What the content generators in tools/ share: a scene builder, the scene saver's text
layout, and the usual scene components.

Scenes come out as the engine's scene saver writes them (two-space indentation, one value
a line, number lists on one line, floats as their shortest single-precision text), so a
generated scene that holds only non-default fields loads and saves to the same bytes.
The component helpers write only the fields that differ from the engine's defaults."""
import json
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WHITE = [1, 1, 1]


# --- the saver's text ------------------------------------------------------------------------
def single(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def number(v):
    """A float as the saver writes it: whole ones as integers, others with the fewest
    digits that read back as the same single-precision value."""
    f = single(v)
    if f.is_integer() and abs(f) < 1e15:
        return str(int(f))
    for digits in range(1, 10):
        text = "%.*g" % (digits, f)
        if single(float(text)) == f:
            break
    return repr(float(text))


def scalar(v):
    if isinstance(v, float):
        return number(v)
    return json.dumps(v, ensure_ascii=False)


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def dump(v, indent=0):
    """Laid out as the saver prints: tuples count as lists."""
    if not isinstance(v, (dict, list, tuple)):
        return scalar(v)
    is_dict = isinstance(v, dict)
    if not v:
        return "{}" if is_dict else "[]"
    if not is_dict and all(is_number(e) for e in v):
        return "[" + ", ".join(scalar(e) for e in v) + "]"
    pad = " " * (indent + 2)
    items = v.items() if is_dict else ((None, e) for e in v)
    lines = [pad + ("" if key is None else scalar(key) + ": ") + dump(value, indent + 2)
             for key, value in items]
    opening, closing = ("{", "}") if is_dict else ("[", "]")
    return opening + "\n" + ",\n".join(lines) + "\n" + " " * indent + closing


# --- scenes -----------------------------------------------------------------------------------
class Scene:
    """Objects in file order, each with its fields in the saver's key order; parents come
    before their children."""

    def __init__(self, name):
        self.name = name
        self.objects = []
        self.ids = set()

    def add(self, oid, name=None, parent=None, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1),
            tag="Untagged", active=True, layer=0, components=()):
        assert oid not in self.ids, oid
        assert parent is None or parent in self.ids, (oid, parent)
        self.ids.add(oid)
        o = {"id": oid, "name": name or oid}
        if parent:
            o["parent"] = parent
        o.update({"tag": tag, "active": active, "layer": layer, "position": list(pos),
                  "rotation": list(rot), "scale": list(scale), "components": list(components)})
        self.objects.append(o)
        return oid

    def text(self):
        return dump({"format": 1, "name": self.name, "objects": self.objects}) + "\n"

    def path(self):
        return os.path.join(ROOT, "content", "scenes", self.name + ".json")

    def write(self):
        with open(self.path(), "w", encoding="utf-8") as f:
            f.write(self.text())

    def matches_file(self):
        with open(self.path(), encoding="utf-8") as f:
            return f.read() == self.text()


# --- components -------------------------------------------------------------------------------
def vec(values):
    return list(values)


def effects_player(s, oid, name):
    """The effects player: the one kept across loads serves every scene after it, so each
    scene's copy carries every clip."""
    return s.add(oid, name, components=[
        comp("Speaker"),
        comp("EventDrivenAudio", speaker=oid, footstep="footstep", footstep2="footstep2",
             strongFootstep="strong_footstep", cry="cry", cryALot="cry_a_lot", cryWtf="cry_wtf1",
             cryWtf2="cry_wtf2", randomCry=["random_cry", "cry", "cry_a_lot"], fall="fall",
             slide="slide", hiss="hiss", fruit="splash", close="trap_snap"),
    ])


def is_white(color):
    return list(color) in (WHITE, WHITE + [1])


def comp(ctype, enabled=True, **fields):
    return dict({"type": ctype, "enabled": enabled}, **fields)


def shape(kind, size, color, order=0, **extra):
    fields = {}
    if order:
        fields["sortingOrder"] = order
    if kind != "rect":
        fields["shape"] = kind
    if tuple(size) != (1, 1):
        fields["size"] = list(size)
    fields.update(extra)
    if not is_white(color):
        fields["color"] = list(color)
    return comp("ShapeRenderer", **fields)


def polygon(points, color, order=0):
    return shape("polygon", (1, 1), color, order, points=[list(p) for p in points])


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    """An AnchoredRect; the maximum anchor defaults to the minimum one."""
    values = [("anchorMin", anchor_min, (0.5, 0.5)),
              ("anchorMax", anchor_max or anchor_min, (0.5, 0.5)),
              ("pivot", pivot, (0.5, 0.5)), ("anchoredPosition", pos, (0, 0)),
              ("sizeDelta", size, (100, 100))]
    return comp("AnchoredRect", **{k: list(v) for k, v, default in values if tuple(v) != default})


# Stretched over the whole parent: rect(**FULL).
FULL = dict(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0))


def image(color, kind="rect", target=True, ctype="UIImage", **extra):
    fields = {} if is_white(color) else {"color": list(color)}
    if not target:
        fields["raycastTarget"] = False
    if kind != "rect":
        fields["shape"] = kind
    fields.update(extra)
    return comp(ctype, **fields)


def text(value, size=32, color=WHITE, target=False, **extra):
    fields = {} if is_white(color) else {"color": list(color)}
    if not target:
        fields["raycastTarget"] = False
    if value:
        fields["text"] = value
    if size != 32:
        fields["fontSize"] = size
    fields.update(extra)
    return comp("UIText", **fields)


def localized(spanish, english):
    """The two versions of a text; the text control on the same object shows one."""
    return comp("TolvikLocalization", spanish=spanish, english=english)


def binding(target, component, method):
    """A button's call of a method without an argument."""
    return {"target": target, "component": component, "method": method, "argKind": "none",
            "floatArg": 0, "intArg": 0, "stringArg": "", "boolArg": False}


def click(target, component, method):
    return comp("UIButton", onClick=[binding(target, component, method)])
