"""The secret lizards and the minigame's strolling lizards: the rig and its animator."""
import math

from rigs.common import bone, ellipse, part, rot, stick

BLACK = [0.10, 0.07, 0.05, 1]
GLINT = [1, 1, 1, 1]
GREEN = [0.38, 0.8, 0.24, 1]
GREEN_SHADE = [0.2, 0.55, 0.14, 1]
BELLY = [0.74, 0.92, 0.45, 1]
LINE = 0.025  # the lizard is small: a thinner line keeps its shape readable

STEP = 0.4    # one stride of the legs
STRIDES = 6   # the walk loops over six strides, with a blink in the third and the sixth
BLINKS = (1.0, 2.2)


def taper(length, base, tip):
    """A segment that narrows from `base` to `tip` wide along its bone."""
    return [[0, -base / 2], [length, -tip / 2], [length + tip / 2, 0], [length, tip / 2], [0, base / 2]]


def head_outline():
    """A blunt snout in front, the head widest behind the eyes."""
    points = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        c, s = math.cos(a), math.sin(a)
        x = (0.14 if c > 0 else 0.07) * c
        y = 0.075 * s * (1 - 0.35 * max(c, 0))
        points.append([round(x + 0.06, 4), round(y, 4)])
    return points


def poly(bone_name, points, color, order, shade=None, line=LINE):
    return part({"bone": bone_name, "type": "polygon", "points": points, "color": color, "order": order},
                shade, line)


def strides(amp, lag=0.0):
    """The legs' swing (or any part's sway) over the whole loop, stride by stride."""
    keys = []
    for i in range(2 * STRIDES + 1):
        t = STEP / 2 * i
        keys.append((round(t, 4), amp if i % 2 == 0 else -amp))
    if lag:
        keys = [(t, round(amp * math.cos(math.pi * (t - lag) / (STEP / 2)), 3)) for t, _ in keys]
    return rot(*keys)


def blink():
    keys = [(0, 1, 1)]
    for t in BLINKS:
        keys += [(t, 1, 1), (round(t + 0.06, 4), 1, 0.15), (round(t + 0.14, 4), 1, 1)]
    keys.append((STEP * STRIDES, 1, 1))
    return [{"time": t, "x": x, "y": y} for t, x, y in keys]


# The lizard, seen from above with its head along +y: a head with a snout and two eyes
# that blink, a body with a pale belly line, four bent legs with round toes, a long tail
# in two pieces that sways in an S.
def lizard():
    bones = [bone("root", None, 0, 0), bone("body", "root", 0, 0, 90, 0.3),
             bone("head", "body", 0.2, 0), bone("eye_left", "head", 0.09, 0.055),
             bone("eye_right", "head", 0.09, -0.055),
             bone("tail", "body", -0.18, 0, 180, 0.22), bone("tail_tip", "tail", 0.22, 0, 0, 0.2)]
    shapes = [poly("tail", taper(0.24, 0.1, 0.055), GREEN, 0, GREEN_SHADE),
              poly("tail_tip", taper(0.22, 0.055, 0.012), GREEN, 0, GREEN_SHADE)]
    walk = {}
    legs = [("leg_fl", 0.11, 1), ("leg_fr", 0.11, -1), ("leg_bl", -0.12, 1), ("leg_br", -0.12, -1)]
    for name, x, side in legs:
        foot = name + "_foot"
        bones.append(bone(name, "body", x, 0.06 * side, 75 * side, 0.1))
        bones.append(bone(foot, name, 0.1, 0, -55 * side * (1 if x > 0 else -1), 0.08))
        shapes += [part(stick(name, 0.11, 0.04, GREEN_SHADE, 1), None, LINE),
                   part(stick(foot, 0.08, 0.032, GREEN_SHADE, 1), None, LINE),
                   part(ellipse(foot, [0.085, 0], [0.028, 0.028], GREEN_SHADE, 1), None, LINE)]
        amp = 25 if (x > 0) == (side > 0) else -25
        walk[name] = {"rotate": strides(amp)}
    shapes += [part(ellipse("body", [0, 0], [0.22, 0.085], GREEN, 2), GREEN_SHADE),
               ellipse("body", [0.02, 0], [0.15, 0.025], BELLY, 3),
               poly("head", head_outline(), GREEN, 4, GREEN_SHADE)]
    for eye in ("eye_left", "eye_right"):
        shapes += [ellipse(eye, [0, 0], [0.026, 0.026], BLACK, 5),
                   ellipse(eye, [0.008, 0.008], [0.009, 0.009], GLINT, 6)]
        walk[eye] = {"scale": blink()}
    walk["tail"] = {"rotate": strides(14)}
    walk["tail_tip"] = {"rotate": strides(20, STEP / 4)}
    walk["body"] = {"rotate": strides(5)}
    walk["head"] = {"rotate": strides(-6)}
    return {"format": 1, "bones": bones, "shapes": shapes,
            "animations": {"walk": {"bones": walk, "duration": STEP * STRIDES}}}


def track(path, prop, *keys):
    return {"path": path, "property": prop, "keys": rot(*keys)}


# The lizard's animator: "speed" runs or stills the walk cycle of its rig (child "Body"),
# "fall" flips it over and shrinks it, "force visibility on" shows it.
def lizard_animator():
    still = track("Body", "RigAnimation.timeScale", (0, 0))
    return {
        "format": 1,
        "parameters": [{"name": "speed", "kind": "float"},
                       {"name": "force visibility on", "kind": "trigger"},
                       {"name": "fall", "kind": "trigger"}],
        "clips": [
            {"name": "idle", "length": 0, "tracks": [still, track("Body", "RigAnimation.visible", (0, 1))]},
            {"name": "walk", "length": 0, "tracks": [track("Body", "RigAnimation.timeScale", (0, 1))]},
            {"name": "fall", "length": 1.5, "tracks": [
                still,
                track("Body", "rotation.z", (0, 0), (0.5, 200), (1.5, 540)),
                track("Body", "scale.x", (0, 1), (0.5, 1.4), (1.5, 0.6)),
                track("Body", "scale.y", (0, 1), (0.5, 1.4), (1.5, 0.6))]},
        ],
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
                   {"name": "Fall", "clip": "fall"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "any", "to": "Fall", "conditions": [{"parameter": "fall", "mode": "trigger"}]},
            {"from": "Idle", "to": "Idle",
             "conditions": [{"parameter": "force visibility on", "mode": "trigger"}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.5}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "less", "value": 0.5}]},
        ],
    }


# A secret lizard's animator: it waits hidden (or shown, with "force visibility on"),
# "fade in" grows it out of its hiding place, "speed" runs its walk cycle, and "fade out"
# shrinks it away as it leaves at the end of its path.
def secret_lizard_animator():
    still = track("Body", "RigAnimation.timeScale", (0, 0))
    shown = track("Body", "RigAnimation.visible", (0, 1))

    def size(*keys):
        return [track("Body", "scale.x", *keys), track("Body", "scale.y", *keys)]

    return {
        "format": 1,
        "parameters": [{"name": "speed", "kind": "float"},
                       {"name": "force visibility on", "kind": "trigger"},
                       {"name": "fade in", "kind": "trigger"},
                       {"name": "fade out", "kind": "trigger"}],
        "clips": [
            {"name": "hidden", "length": 0, "tracks": [still, track("Body", "RigAnimation.visible", (0, 0))]},
            {"name": "idle", "length": 0, "tracks": [still, shown] + size((0, 1))},
            {"name": "walk", "length": 0, "tracks": [track("Body", "RigAnimation.timeScale", (0, 1)), shown]},
            {"name": "fade in", "length": 0.5, "tracks": [still, shown] + size((0, 0.1), (0.5, 1))},
            {"name": "fade out", "length": 1, "tracks": [
                track("Body", "RigAnimation.timeScale", (0, 1)),
                track("Body", "RigAnimation.visible", (0, 1), (0.95, 1), (1, 0))] + size((0, 1), (1, 0.05))},
        ],
        "states": [{"name": "Hidden", "clip": "hidden"}, {"name": "Idle", "clip": "idle"},
                   {"name": "FadeIn", "clip": "fade in"}, {"name": "Walk", "clip": "walk"},
                   {"name": "FadeOut", "clip": "fade out"}],
        "defaultState": "Hidden",
        "transitions": [
            {"from": "any", "to": "FadeOut", "conditions": [{"parameter": "fade out", "mode": "trigger"}]},
            {"from": "Hidden", "to": "Idle",
             "conditions": [{"parameter": "force visibility on", "mode": "trigger"}]},
            {"from": "Hidden", "to": "FadeIn", "conditions": [{"parameter": "fade in", "mode": "trigger"}]},
            {"from": "FadeIn", "to": "Idle", "exitTime": 1},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.5}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "less", "value": 0.5}]},
        ],
    }


# The lizard under the boulder: its head peeks out on the boulder's right until "Run", when
# it scurries off to the right and shrinks away.
def boulder_lizard_animator():
    def body(prop, *keys):
        return track("Body", prop, *keys)

    return {
        "format": 1,
        "parameters": [{"name": "Run", "kind": "trigger"}],
        "clips": [
            {"name": "peek", "length": 0, "tracks": [body("RigAnimation.timeScale", (0, 0))]},
            {"name": "run", "length": 1.6, "tracks": [
                body("RigAnimation.timeScale", (0, 1.5)),
                body("position.x", (0, 0), (1.2, 2.4)),
                body("position.y", (0, 0), (0.6, 0.25), (1.2, 0)),
                body("scale.x", (0, 1.3), (1.2, 1.3), (1.6, 0.05)),
                body("scale.y", (0, 1.3), (1.2, 1.3), (1.6, 0.05)),
                body("RigAnimation.visible", (0, 1), (1.55, 1), (1.6, 0))]},
        ],
        "states": [{"name": "Peek", "clip": "peek"}, {"name": "Run", "clip": "run"}],
        "defaultState": "Peek",
        "transitions": [{"from": "Peek", "to": "Run", "conditions": [{"parameter": "Run", "mode": "trigger"}]}],
    }


OUTPUTS = [("content/rigs/Lizard.json", lizard), ("content/animators/Lizard.json", lizard_animator),
           ("content/animators/SecretLizard.json", secret_lizard_animator),
           ("content/animators/BoulderLizard.json", boulder_lizard_animator)]
