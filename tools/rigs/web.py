"""A small spider's web: spokes and two rings, swaying; "hit" shakes it."""

from rigs.common import anim, bone, ellipse, merge, part, raw, shake, stick

SILK = [0.93, 0.93, 0.96, 0.8]
CLEAR = [1, 1, 1, 0]

def web():
    bones = [bone("root", None, 0, 0), bone("hub", "root", 0, 0)]
    shapes = []
    for i in range(8):
        name = "spoke%d" % i
        bones.append(bone(name, "hub", 0, 0, i * 45 + 22.5, 0.6))
        shapes.append(stick(name, 0.6, 0.018, SILK, 1))
    for r in (0.22, 0.42):
        shapes.append(part(ellipse("hub", [0, 0], [r, r], CLEAR, 0), None, 0.016, SILK))
    return {"format": 1, "bones": bones, "shapes": shapes, "animations": {
        "idle": anim(merge(raw("hub", "rotate", (0, 0), (1.0, 3), (2.0, 0)),
                           raw("hub", "scale", (0, 1, 1), (1.0, 1.02, 0.98), (2.0, 1, 1)))),
        "hit": anim(merge(shake("hub", 0.12, 4, 12),
                          raw("hub", "scale", (0, 1, 1), (0.1, 1.15, 0.85), (0.3, 0.95, 1.05), (0.48, 1, 1)))),
    }}

OUTPUTS = [("content/rigs/Web.json", web)]
