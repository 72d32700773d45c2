"""The dead tree past the leaf pit: it stands still (held at time scale 0) until the
spider scene sets it going, then "fall" topples it towards lower x across the pit."""
from rigs.common import anim, bone, ellipse, merge, part, raw, shadow, stick

BARK = [0.48, 0.31, 0.17, 1]
BARK_SHADE = [0.36, 0.22, 0.12, 1]
LEAVES = [0.3, 0.62, 0.25, 1]
LEAVES_SHADE = [0.2, 0.47, 0.18, 1]
LENGTH = 4.8


def trunk():
    bones = [bone("root", None, 0, 0), bone("shadow", None, 0, 0),
             bone("trunk", "root", 0, 0, 90, LENGTH),
             bone("branch1", "trunk", 2.9, 0, -40, 0.9), bone("branch2", "trunk", 3.7, 0, -70, 0.8),
             bone("crown", "trunk", LENGTH - 0.2, 0)]
    shapes = [shadow("shadow", 1.4),
              part({"bone": "trunk", "type": "rounded-rect", "center": [LENGTH / 2, 0],
                    "size": [LENGTH, 0.62], "radius": 0.2, "color": BARK, "order": 1}, BARK_SHADE),
              part(stick("branch1", 0.9, 0.2, BARK, 0), BARK_SHADE),
              part(stick("branch2", 0.8, 0.18, BARK, 0), BARK_SHADE),
              part(ellipse("branch1", [0.9, 0], [0.32, 0.26], LEAVES, 2), LEAVES_SHADE),
              part(ellipse("crown", [0, 0], [0.55, 0.45], LEAVES, 2), LEAVES_SHADE)]
    # Slow at first, then down with a bounce, landing about a second in with its crash.
    fall = merge(raw("trunk", "rotate", (0, 0), (0.4, 6), (0.8, 55), (1.0, 90), (1.12, 82), (1.25, 90),
                     (1.6, 90)),
                 raw("shadow", "scale", (0, 1, 1), (1.0, 3.4, 1), (1.6, 3.4, 1)),
                 raw("shadow", "translate", (0, 0, 0), (1.0, -LENGTH / 2, 0), (1.6, -LENGTH / 2, 0)))
    return {"format": 1, "bones": bones, "shapes": shapes, "animations": {"fall": anim(fall)}}


OUTPUTS = [("content/rigs/Trunk.json", trunk)]
