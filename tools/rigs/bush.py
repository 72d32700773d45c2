"""The skeletal bush that blocks the way on the first screen: five leaf clusters over
bare twigs; each hit knocks clusters off, and the third leaves nothing."""
from rigs.common import anim, bone, ellipse, merge, part, raw, shadow, shake

TWIG = [0.48, 0.31, 0.17, 1]
TWIG_SHADE = [0.36, 0.22, 0.12, 1]
LEAVES = [0.3, 0.62, 0.25, 1]
SHADE = [0.2, 0.47, 0.18, 1]
LIGHT = [0.42, 0.72, 0.34, 1]
BERRY = [0.7, 0.16, 0.36, 1]

# Cluster bone, position, radii; lost two by two, then the rest.
CLUSTERS = [("c1", -0.8, 0.5, 0.52, 0.42), ("c2", 0.8, 0.55, 0.52, 0.42),
            ("c3", -0.4, 1.05, 0.52, 0.42), ("c4", 0.42, 1.1, 0.5, 0.42),
            ("c5", 0, 1.5, 0.46, 0.36), ("c6", 0, 0.7, 0.64, 0.5)]
LOST_BY_HIT = [["c1", "c2"], ["c3", "c4"], ["c5", "c6"]]
GONE = 0.001


def bones():
    out = [bone("root", None, 0, 0), bone("sway", "root", 0, 0), bone("shake", "sway", 0, 0)]
    out += [bone("twig%d" % i, "shake", 0, 0, a, 1.1) for i, a in enumerate((60, 90, 120))]
    out += [bone(name, "shake", x, y) for name, x, y, _, _ in CLUSTERS]
    return out


def shapes():
    out = [shadow("root", 2.4)]
    out += [part({"bone": "twig%d" % i, "type": "rounded-rect", "center": [0.55, 0], "size": [1.1, 0.12],
                  "radius": 0.05, "color": TWIG, "order": 0}, TWIG_SHADE, 0.03) for i in range(3)]
    for i, (name, _, _, rx, ry) in enumerate(CLUSTERS):
        out.append(part(ellipse(name, [0, 0], [rx, ry], LEAVES, 1 + i % 3), SHADE))
        out.append(ellipse(name, [-rx * 0.3, ry * 0.25], [rx * 0.45, ry * 0.4], LIGHT, 4))
        if i in (1, 4):
            out.append(part(ellipse(name, [rx * 0.35, -ry * 0.2], [0.07, 0.07], BERRY, 5), line=0.03))
    return out


def lose(name, length):
    """The cluster bulges, then drops and shrinks away."""
    return {name: {"scale": [(0, 1, 1), (0.12, 1.15, 1.15), (length, GONE, GONE)],
                   "translate": [(0, 0, 0), (0.12, 0, 0.05), (length, 0, -0.6)]}}


def gone(name, length):
    return raw(name, "scale", (0, GONE, GONE), (length, GONE, GONE))


def idle(lost, direction):
    parts = [raw("sway", "rotate", (0, 0), (1.0, 2.5 * direction), (2.0, 0))]
    parts += [gone(name, 2.0) for name in lost]
    return anim(merge(*parts))


def hit(number):
    length = 1.0 if number == 3 else 0.6
    lost_before = [name for group in LOST_BY_HIT[:number - 1] for name in group]
    parts = [shake("shake", 0.15, 4, 7)]
    parts += [gone(name, length) for name in lost_before]
    parts += [lose(name, length) for name in LOST_BY_HIT[number - 1]]
    if number == 3:
        parts.append(raw("root", "scale", (0, 1, 1), (0.4, 1, 1), (length, 0.9, GONE)))
    return anim(merge(*parts))


def animations():
    a = {"idle 1": idle([], 1), "idle 2": idle(LOST_BY_HIT[0], -1),
         "idle 3": idle(LOST_BY_HIT[0] + LOST_BY_HIT[1], 1)}
    for n in (1, 2, 3):
        a["hit %d" % n] = hit(n)
    return a


def bush():
    return {"format": 1, "bones": bones(), "shapes": shapes(), "animations": animations()}


OUTPUTS = [("content/rigs/Bush.json", bush)]
