"""The leafy bush beside the snake: three clumps over its twigs, one knocked off at each
hit, shaking the rest."""


def track(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in pairs]}


def hit_clip(n):
    clump = "Leaves/Clump%d" % n
    return {"name": "hit%d" % n, "length": 0.7, "tracks": [
        track("Leaves", "rotation.z", (0, 0), (0.1, 8), (0.25, -8), (0.4, 5), (0.55, 0)),
        track(clump, "scale.x", (0, 1), (0.1, 1.15), (0.7, 0.001)),
        track(clump, "scale.y", (0, 1), (0.1, 1.15), (0.7, 0.001)),
        track(clump, "position.y", (0, 0.55 if n == 3 else 0.35), (0.7, -0.5))]}


def leafy_bush():
    clips = [{"name": "full", "length": 0, "tracks": [track("Leaves", "rotation.z", (0, 0))]}]
    clips += [hit_clip(n) for n in (1, 2, 3)]
    states = [{"name": "Full", "clip": "full"}] + [{"name": "Hit%d" % n, "clip": "hit%d" % n}
                                                   for n in (1, 2, 3)]
    chain = ["Full", "Hit1", "Hit2", "Hit3"]
    transitions = [{"from": a, "to": b, "conditions": [{"parameter": "Hit", "mode": "trigger"}]}
                   for a, b in zip(chain, chain[1:])]
    return {"format": 1, "parameters": [{"name": "Hit", "kind": "trigger"}], "clips": clips,
            "states": states, "defaultState": "Full", "transitions": transitions}


OUTPUTS = [("content/animators/LeafyBush.json", leafy_bush)]
