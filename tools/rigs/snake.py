"""The snake of the snake screen: yellow-green, coiled at the foot of its tree, facing
right in the rig (the scene flips it to face the bear)."""
from rigs.common import DETAIL_LINE, anim, bone, ellipse, ev, merge, part, raw, shadow

SCALE = [0.66, 0.78, 0.23, 1]
SHADE = [0.43, 0.56, 0.12, 1]
BELLY = [0.9, 0.9, 0.55, 1]
EYE = [0.95, 0.8, 0.1, 1]
PUPIL = [0.10, 0.07, 0.05, 1]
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
        shadow("root", 1.9),
        part(ellipse("coil", [-0.82, 0.1], [0.26, 0.08], SCALE, 0), SHADE),
        part(ellipse("coil", [0, 0.2], [0.8, 0.22], SCALE, 1), SHADE),
        part(ellipse("coil", [0.05, 0.48], [0.64, 0.2], SCALE, 2), SHADE),
        ellipse("coil", [0.1, 0.42], [0.4, 0.06], BELLY, 3),
        part(ellipse("coil", [0, 0.72], [0.46, 0.17], SCALE, 3), SHADE),
        ellipse("coil", [0.05, 0.67], [0.28, 0.05], BELLY, 3),
        part(tongue, line=DETAIL_LINE),
        part(neck, SHADE),
        part(ellipse("head", [0.16, 0], [0.32, 0.19], SCALE, 6), SHADE),
        ellipse("head", [0.2, -0.09], [0.2, 0.06], BELLY, 7),
        part(ellipse("head", [0.22, 0.07], [0.06, 0.06], EYE, 8), line=DETAIL_LINE),
        ellipse("head", [0.235, 0.07], [0.022, 0.04], PUPIL, 9),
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
