"""The spiked trap on the path of screen 5, and the pile of rocks above it whose third
nudge lets the top rock fall into the trap."""
from rigs.common import DETAIL_LINE, anim, bone, ellipse, ev, merge, part, raw, shadow

IRON = [0.42, 0.42, 0.46, 1]
IRON_SHADE = [0.28, 0.28, 0.32, 1]
SPIKE = [0.78, 0.78, 0.8, 1]

TEETH = 5


def jaw(name, side):
    shapes = [part({"bone": name, "type": "rectangle", "center": [0.45, 0], "size": [0.9, 0.08],
                    "color": IRON, "order": 1}, IRON_SHADE)]
    for i in range(TEETH):
        x = 0.1 + i * 0.18
        shapes.append(part({"bone": name, "type": "polygon",
                            "points": [[x - 0.06, 0], [x, 0.26 * side], [x + 0.06, 0]],
                            "color": SPIKE, "order": 2}, line=DETAIL_LINE))
    return shapes


def trap():
    # The two jaws lie open on the ground, hinged at the middle; "on" swings them up shut.
    bones = [bone("root", None, 0, 0), bone("jaw_left", "root", 0, 0.05, 180, 0.9),
             bone("jaw_right", "root", 0, 0.05, 0, 0.9)]
    shapes = [shadow("root", 1.9),
              part(ellipse("root", [0, 0.06], [0.16, 0.08], IRON, 3), IRON_SHADE)]
    shapes += jaw("jaw_left", -1) + jaw("jaw_right", 1)
    animations = {
        # Keys turn the jaws from where they rest, open on the ground, up to meet.
        "off": anim(merge(raw("jaw_left", "rotate", (0, 0)), raw("jaw_right", "rotate", (0, 0))), duration=1.0),
        "on": anim(merge(raw("jaw_left", "rotate", (0, 0), (0.12, -85), (0.2, -80), (0.3, -83)),
                         raw("jaw_right", "rotate", (0, 0), (0.12, 85), (0.2, 80), (0.3, 83))),
                   [ev(0.1, "close")]),
    }
    return {"format": 1, "bones": bones, "shapes": shapes, "animations": animations}


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def track(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": keys(*pairs)}


def call(t, method, volume=None):
    e = {"time": t, "method": method}
    if volume is not None:
        e["float"] = volume
    return e


NUDGES = 3
# From where the top rock sits on the pile down into the open trap below.
FALL_X, FALL_Y = -1.2, -2.95


def rocks():
    def nudge(n):
        amp = 3 + 2 * n
        return {"name": "nudge%d" % n, "length": 0.5, "tracks": [
            track("Pile", "rotation.z", (0, 0), (0.1, amp), (0.25, -amp * 0.7), (0.4, amp * 0.3), (0.5, 0)),
            track("Top rock", "rotation.z", (0, 0), (0.12, -amp * 1.5), (0.3, amp), (0.5, 0))]}

    rest = {"name": "rest", "length": 0, "tracks": [track("Top rock", "position.x", (0, 0)),
                                                     track("Top rock", "position.y", (0, 0))]}
    fall = {"name": "fall", "length": 1.2, "tracks": [
        track("Pile", "rotation.z", (0, 0), (0.1, 10), (0.3, -6), (0.5, 0)),
        track("Top rock", "position.x", (0, 0), (0.3, FALL_X * 0.4), (0.7, FALL_X), (1.2, FALL_X)),
        track("Top rock", "position.y", (0, 0), (0.3, 0.15), (0.7, FALL_Y), (0.85, FALL_Y + 0.2),
              (1.0, FALL_Y), (1.2, FALL_Y)),
        track("Top rock", "rotation.z", (0, 0), (0.7, -160), (1.0, -180), (1.2, -180))],
        "events": [call(0.1, "FallParticles"), call(0.7, "BigBump", 1), call(0.72, "CloseTrap"),
                   call(1.0, "BigBump", 0.4), call(1.2, "StopParticles")]}
    down = {"name": "down", "length": 0, "tracks": [track("Top rock", "position.x", (0, FALL_X)),
                                                     track("Top rock", "position.y", (0, FALL_Y)),
                                                     track("Top rock", "rotation.z", (0, -180))]}
    clips = [rest] + [nudge(n) for n in range(1, NUDGES)] + [fall, down]
    states, transitions = [], []
    bump = [{"parameter": "bump", "mode": "trigger"}]
    for n in range(NUDGES - 1):
        states.append({"name": "Rest%d" % n, "clip": "rest"})
        states.append({"name": "Nudge%d" % (n + 1), "clip": "nudge%d" % (n + 1)})
        transitions.append({"from": "Rest%d" % n, "to": "Nudge%d" % (n + 1), "conditions": bump})
        transitions.append({"from": "Nudge%d" % (n + 1), "to": "Rest%d" % (n + 1), "exitTime": 1})
    last = "Rest%d" % (NUDGES - 1)
    states += [{"name": last, "clip": "rest"}, {"name": "Fall", "clip": "fall"}, {"name": "Down", "clip": "down"}]
    transitions += [{"from": last, "to": "Fall", "conditions": bump},
                    {"from": "Fall", "to": "Down", "exitTime": 1}]
    return {"format": 1, "parameters": [{"name": "bump", "kind": "trigger"}], "clips": clips,
            "states": states, "defaultState": "Rest0", "transitions": transitions}


OUTPUTS = [("content/rigs/SpikyTrap.json", trap), ("content/animators/Rocks.json", rocks)]
