"""The snake of the snake screen: yellow-green, coiled at the foot of its tree, facing
right in the rig (the scene flips it to face the bear)."""
from rigs.common import anim, bone, ellipse, ev, merge, move, raw

SCALE = [0.62, 0.78, 0.18, 1]
SHADE = [0.45, 0.6, 0.12, 1]
BELLY = [0.86, 0.9, 0.5, 1]
BLACK = [0.08, 0.07, 0.05, 1]
WHITE = [1, 1, 1, 1]
TONGUE = [0.85, 0.15, 0.2, 1]


def bones():
    return [
        bone("root", None, 0, 0),
        bone("coil", "root", 0, 0),
        bone("neck", "coil", 0.2, 0.8, 70, 0.7),
        bone("head", "neck", 0.7, 0, -70, 0.4),
        bone("tongue", "head", 0.44, -0.04),
    ]


def shapes():
    neck = {"bone": "neck", "type": "rounded-rect", "center": [0.35, 0], "size": [0.85, 0.26],
            "radius": 0.12, "color": SCALE, "order": 4}
    tongue = {"bone": "tongue", "type": "rectangle", "center": [0.12, 0], "size": [0.24, 0.04],
              "color": TONGUE, "order": 5}
    return [
        ellipse("coil", [-0.82, 0.1], [0.26, 0.08], SHADE, 0),
        ellipse("coil", [0, 0.2], [0.8, 0.22], SHADE, 1),
        ellipse("coil", [0.05, 0.48], [0.64, 0.2], SCALE, 2),
        ellipse("coil", [0.1, 0.44], [0.4, 0.07], BELLY, 3),
        ellipse("coil", [0, 0.72], [0.46, 0.17], SCALE, 3),
        ellipse("coil", [0.05, 0.69], [0.28, 0.06], BELLY, 3),
        tongue,
        neck,
        ellipse("head", [0.16, 0], [0.32, 0.19], SCALE, 6),
        ellipse("head", [0.2, -0.09], [0.2, 0.06], BELLY, 7),
        ellipse("head", [0.22, 0.07], [0.055, 0.055], BLACK, 8),
        ellipse("head", [0.235, 0.085], [0.018, 0.018], WHITE, 9),
    ]


def tongue_flick(t):
    """The tongue darts out and back in from time t."""
    return raw("tongue", "scale", (0, 0, 1), (t, 0, 1), (t + 0.08, 1, 1), (t + 0.16, 0.2, 1),
               (t + 0.24, 1, 1), (t + 0.32, 0, 1))


def animations():
    a = {}
    a["idle"] = anim(merge(
        raw("neck", "rotate", (0, 0), (0.8, 6), (1.6, 0)),
        raw("head", "rotate", (0, 0), (0.8, -6), (1.6, 0)),
        raw("coil", "scale", (0, 1, 1), (0.8, 1.02, 0.97), (1.6, 1, 1)),
        tongue_flick(0.9)))
    a["idle lookup"] = anim(merge(
        raw("neck", "rotate", (0, 0), (0.3, 18), (0.7, 18), (0.9, 0)),
        raw("head", "rotate", (0, 0), (0.3, 50), (0.7, 50), (0.9, 0)),
        tongue_flick(0.35)))
    # The strike: a coil back, a lunge well past the coil, and back to rest.
    a["attack"] = anim(merge(
        raw("neck", "rotate", (0, 0), (0.15, 20), (0.3, -48), (0.45, -48), (0.7, 0)),
        raw("neck", "translate", (0, 0, 0), (0.15, -0.1, 0), (0.3, 0.55, -0.15), (0.45, 0.55, -0.15),
            (0.7, 0, 0)),
        raw("head", "rotate", (0, 0), (0.15, -10), (0.3, 30), (0.45, 30), (0.7, 0)),
        tongue_flick(0.25)),
        [ev(0.05, "hiss")])
    # The fruit lands on the head: the neck folds and the head sinks, dizzy, to the ground.
    a["fail"] = anim(merge(
        raw("neck", "rotate", (0, 0), (0.3, -55), (1.0, -70), (1.4, -74), (1.8, -76)),
        raw("head", "rotate", (0, 0), (0.3, 30), (1.0, 50), (1.4, 62), (1.8, 58)),
        raw("coil", "scale", (0, 1, 1), (0.3, 1.1, 0.8), (1.0, 1.05, 0.9), (1.8, 1.05, 0.9))),
        [ev(0.2, "splash")])
    a["idle fail"] = anim(merge(
        raw("neck", "rotate", (0, -76), (0.6, -72), (1.2, -76)),
        raw("head", "rotate", (0, 58), (0.6, 52), (1.2, 58)),
        raw("coil", "scale", (0, 1.05, 0.9), (1.2, 1.05, 0.9))))
    return a


def snake():
    return {"format": 1, "bones": bones(), "shapes": shapes(), "animations": animations()}


OUTPUTS = [("content/rigs/Snake.json", snake)]
