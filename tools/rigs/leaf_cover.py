"""The two leaf covers over the spider wood's pit: "LeafCover" throws its leaves up and
away, "SpiderCover" (round it) lifts and shrinks the whole cover; both on the float
"trap" becoming 1. The spider scene's cover also holds the trunk that has fallen across
the pit: once the cover is gone the trunk is drawn over the open pit, as a bridge."""

LEAVES = [(-0.9, 0.04, 10), (-0.45, 0.08, -15), (0, 0.05, 5), (0.45, 0.08, 20), (0.9, 0.04, -10)]


def track(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in pairs]}


def on_trap(clips):
    return {"format": 1, "parameters": [{"name": "trap", "kind": "float"}], "clips": clips,
            "states": [{"name": "Covered", "clip": "covered"},
                       {"name": "Burst", "clip": "burst", "loop": False}],
            "defaultState": "Covered",
            "transitions": [{"from": "Covered", "to": "Burst",
                             "conditions": [{"parameter": "trap", "mode": "greater", "value": 0.5}]}]}


def leaf_cover():
    covered, burst = [], []
    for i, (x, y, r) in enumerate(LEAVES):
        leaf = "Leaf%d" % (i + 1)
        covered += [track(leaf, "position.y", (0, y))]
        burst += [track(leaf, "position.x", (0, x), (0.8, x * 2.2)),
                  track(leaf, "position.y", (0, y), (0.3, y + 1.4 - abs(x) * 0.4), (0.8, y + 0.6)),
                  track(leaf, "rotation.z", (0, r), (0.8, r + (200 if x >= 0 else -200))),
                  track(leaf, "scale.x", (0, 1), (0.6, 1), (0.8, 0.001)),
                  track(leaf, "scale.y", (0, 1), (0.6, 1), (0.8, 0.001))]
    return on_trap([{"name": "covered", "length": 0, "tracks": covered},
                    {"name": "burst", "length": 0.8, "tracks": burst}])


def spider_cover():
    return on_trap([{"name": "covered", "length": 0, "tracks": [
                        track("CoverHole", "scale.x", (0, 1)), track("Trunk", "RigAnimation.sortingOrder", (0, 3))]},
                    {"name": "burst", "length": 0.6, "tracks": [
                        track("Trunk", "RigAnimation.sortingOrder", (0, 3), (0.1, 15)),
                        track("CoverHole", "position.y", (0, 0), (0.25, 0.6), (0.6, 0.9)),
                        track("CoverHole", "scale.x", (0, 1), (0.25, 1.2), (0.6, 0.001)),
                        track("CoverHole", "scale.y", (0, 1), (0.25, 1.2), (0.6, 0.001))]}])


OUTPUTS = [("content/animators/LeafCover.json", leaf_cover),
           ("content/animators/SpiderCover.json", spider_cover)]
