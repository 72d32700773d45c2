"""The secret lizards and the minigame's strolling lizards: the rig and its animator."""
from rigs.common import bone, ellipse, rot, stick

BLACK = [0.08, 0.07, 0.09, 1]
GREEN = [0.35, 0.9, 0.2, 1]
DARK_GREEN = [0.2, 0.62, 0.12, 1]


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


OUTPUTS = [("content/rigs/Lizard.json", lizard), ("content/animators/Lizard.json", lizard_animator)]
