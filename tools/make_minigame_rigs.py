#!/usr/bin/env python3
"""Writes the minigame's placeholder rigs (content/rigs/Spider.json, Lizard.json) and the
lizards' animator (content/animators/Lizard.json). Deterministic; run from the repo root."""
from content_lib import bone, ellipse, move, rot, write

BLACK = [0.08, 0.07, 0.09, 1]
LEG = [0.16, 0.14, 0.18, 1]
EYE = [0.95, 0.2, 0.15, 1]
GREEN = [0.35, 0.9, 0.2, 1]
DARK_GREEN = [0.2, 0.62, 0.12, 1]


def stick(bone_name, length, width, color, order):
    return {"bone": bone_name, "type": "rectangle", "center": [length / 2, 0], "size": [length, width],
            "color": color, "order": order}


# The spider: a round black body over eight thin legs, four a side, that wiggle.
SPIDER_LEGS = [(-1, a) for a in (150, 170, 190, 210)] + [(1, a) for a in (30, 10, -10, -30)]


def spider():
    bones = [bone("root", None, 0, 0), bone("body", "root", 0, 0)]
    shapes, wiggle = [], {}
    for i, (side, angle) in enumerate(SPIDER_LEGS):
        upper, lower = "leg%d" % i, "leg%d_tip" % i
        bones.append(bone(upper, "body", 0.12 * side, 0, angle, 0.32))
        bones.append(bone(lower, upper, 0.32, 0, -35 * side, 0.3))
        shapes += [stick(upper, 0.34, 0.045, LEG, 0), stick(lower, 0.32, 0.035, LEG, 0)]
        amp = 9 if i % 2 else -9
        wiggle[upper] = {"rotate": rot((0, 0), (0.2, amp), (0.4, 0), (0.6, -amp), (0.8, 0))}
    shapes += [ellipse("body", [0, -0.05], [0.28, 0.24], BLACK, 1),
               ellipse("body", [0, 0.2], [0.16, 0.13], BLACK, 2),
               ellipse("body", [-0.06, 0.23], [0.035, 0.035], EYE, 3),
               ellipse("body", [0.06, 0.23], [0.035, 0.035], EYE, 3)]
    wiggle["body"] = {"translate": move((0, 0, 0), (0.4, 0, 0.04), (0.8, 0, 0))}
    return {"format": 1, "bones": bones, "shapes": shapes,
            "animations": {"idle": {"bones": wiggle, "duration": 0.8}}}


# The lizard, seen from above with its head along +y: body, head, tail, four legs.
def lizard():
    bones = [bone("root", None, 0, 0), bone("body", "root", 0, 0, 90, 0.3),
             bone("head", "body", 0.32, 0), bone("tail", "body", -0.28, 0, 180, 0.35)]
    legs = [("leg_fl", 0.18, 1), ("leg_fr", 0.18, -1), ("leg_bl", -0.16, 1), ("leg_br", -0.16, -1)]
    shapes = [stick("tail", 0.45, 0.07, DARK_GREEN, 0)]
    walk = {}
    for name, x, side in legs:
        bones.append(bone(name, "body", x, 0.08 * side, 70 * side, 0.14))
        shapes.append(stick(name, 0.16, 0.05, DARK_GREEN, 0))
        amp = 25 if (x > 0) == (side > 0) else -25
        walk[name] = {"rotate": rot((0, amp), (0.2, -amp), (0.4, amp))}
    shapes += [ellipse("body", [0, 0], [0.22, 0.1], GREEN, 1),
               ellipse("head", [0.06, 0], [0.1, 0.08], GREEN, 2),
               ellipse("head", [0.08, 0.05], [0.02, 0.02], BLACK, 3),
               ellipse("head", [0.08, -0.05], [0.02, 0.02], BLACK, 3)]
    walk["tail"] = {"rotate": rot((0, 12), (0.2, -12), (0.4, 12))}
    walk["body"] = {"rotate": rot((0, 4), (0.2, -4), (0.4, 4))}
    return {"format": 1, "bones": bones, "shapes": shapes,
            "animations": {"walk": {"bones": walk, "duration": 0.4}}}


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


def main():
    write("content/rigs/Spider.json", spider())
    write("content/rigs/Lizard.json", lizard())
    write("content/animators/Lizard.json", lizard_animator())


if __name__ == "__main__":
    main()
