"""The animators of the fruit trees and their leaves. A tree's hanging fruit wobbles at
each hit and falls at the third (to the ground under the eating tree, onto the snake's
head under the snake's tree); each leaf wiggles in one of three ways and falls in one of
two, to lie on the grass."""

HITS = 3  # leaves per tree: the last hit drops the fruit
LEAF_DROP = 3.3  # from where the leaves hang in both crowns down to the grass


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def track(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": keys(*pairs)}


def trigger(name):
    return {"name": name, "kind": "trigger"}


def on(name):
    return [{"parameter": name, "mode": "trigger"}]


def on_either(src, dst, names):
    """One transition per trigger: a tree hears "hit" or "hit*", by whether it feeds a bear."""
    return [{"from": src, "to": dst, "conditions": on(n)} for n in names]


def tree(fall):
    """`fall`: the hanging fruit's (time, x, y) keys from its branch to where it rests."""
    names = ["hit", "hit*"]
    wobble = track("Hanging fruit", "rotation.z", (0, 0), (0.1, 16), (0.2, -14), (0.3, 8), (0.45, 0))
    clips = [{"name": "hang", "length": 0, "tracks": [track("Hanging fruit", "rotation.z", (0, 0))]},
             {"name": "shake", "length": 0.45, "tracks": [wobble]},
             {"name": "drop", "length": fall[-1][0], "tracks": [
                 track("Hanging fruit", "position.x", *[(t, x) for t, x, _ in fall]),
                 track("Hanging fruit", "position.y", *[(t, y) for t, _, y in fall]),
                 track("Hanging fruit", "rotation.z", (0, 0), (fall[-1][0], -200))]}]
    states, transitions = [], []
    for i in range(HITS - 1):
        states += [{"name": "Hang%d" % i, "clip": "hang"}, {"name": "Shake%d" % i, "clip": "shake"}]
        transitions += on_either("Hang%d" % i, "Shake%d" % i, names)
        transitions.append({"from": "Shake%d" % i, "to": "Hang%d" % (i + 1), "exitTime": 1})
    last = "Hang%d" % (HITS - 1)
    states += [{"name": last, "clip": "hang"}, {"name": "Drop", "clip": "drop"}]
    transitions += on_either(last, "Drop", names)
    return {"format": 1, "parameters": [trigger(n) for n in names], "clips": clips,
            "states": states, "defaultState": "Hang0", "transitions": transitions}


def eating_tree():
    # Straight down, a small bounce on the grass beside the eating spot.
    return tree([(0, 0, 0), (0.45, 0.1, -3.35), (0.6, 0.25, -3.0), (0.75, 0.35, -3.35)])


def snake_tree():
    # Onto the snake's raised head, then off it and down to the grass in front of it.
    return tree([(0, 0, 0), (0.35, 0, -1.7), (0.5, -0.35, -1.3), (0.9, -0.9, -3.1), (1.0, -1.0, -3.1)])


def leaf():
    wiggles = [(1, 14, 0.12), (2, -10, 0.09), (3, 22, 0.16)]
    clips = [{"name": "hang", "length": 0, "tracks": [track("Shape", "rotation.z", (0, 0))]}]
    for n, amp, step in wiggles:
        clips.append({"name": "wiggle%d" % n, "length": round(step * 4, 3), "tracks": [
            track("Shape", "rotation.z", (0, 0), (step, amp), (step * 2, -amp), (step * 3, amp / 2),
                  (round(step * 4, 3), 0))]})
    for n, sway in ((1, 0.45), (2, -0.5)):
        clips.append({"name": "fall%d" % n, "length": 1.6, "tracks": [
            track("Shape", "position.y", (0, 0), (0.4, -0.6), (0.8, -1.5), (1.2, -2.5), (1.6, -LEAF_DROP)),
            track("Shape", "position.x", (0, 0), (0.4, sway), (0.8, -sway * 0.4), (1.2, sway * 0.8),
                  (1.6, sway * 0.5)),
            track("Shape", "rotation.z", (0, 0), (0.4, 40), (0.8, -30), (1.2, 50), (1.6, 175))]})
    states = [{"name": "Hang", "clip": "hang"}]
    states += [{"name": "Wiggle%d" % n, "clip": "wiggle%d" % n} for n, _, _ in wiggles]
    states += [{"name": "Fall%d" % n, "clip": "fall%d" % n} for n in (1, 2)]
    transitions = []
    for n, _, _ in wiggles:
        transitions.append({"from": "Hang", "to": "Wiggle%d" % n, "conditions": on("wiggle%d" % n)})
        transitions.append({"from": "Wiggle%d" % n, "to": "Hang", "exitTime": 1})
    for n in (1, 2):
        for src in ["Hang"] + ["Wiggle%d" % w for w, _, _ in wiggles]:
            transitions.append({"from": src, "to": "Fall%d" % n, "conditions": on("fall%d" % n)})
    params = [trigger("wiggle%d" % n) for n, _, _ in wiggles] + [trigger("fall1"), trigger("fall2")]
    return {"format": 1, "parameters": params, "clips": clips, "states": states,
            "defaultState": "Hang", "transitions": transitions}


OUTPUTS = [("content/animators/FruitTree.json", eating_tree),
           ("content/animators/SnakeTree.json", snake_tree),
           ("content/animators/Leaf.json", leaf)]
