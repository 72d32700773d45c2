"""A hidden lizard's eyes in the shadows: they close and open once on "blink"."""


def track(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in pairs]}


def lizard_eyes():
    blink = [track(eye, "scale.y", (0, 1), (0.08, 0.1), (0.16, 1), (0.3, 1), (0.38, 0.1), (0.46, 1))
             for eye in ("Eye1", "Eye2")]
    return {"format": 1, "parameters": [{"name": "blink", "kind": "trigger"}],
            "clips": [{"name": "open", "length": 0, "tracks": [track("Eye1", "scale.y", (0, 1)),
                                                               track("Eye2", "scale.y", (0, 1))]},
                      {"name": "blink", "length": 0.46, "tracks": blink}],
            "states": [{"name": "Open", "clip": "open"}, {"name": "Blink", "clip": "blink"}],
            "defaultState": "Open",
            "transitions": [{"from": "Open", "to": "Blink",
                             "conditions": [{"parameter": "blink", "mode": "trigger"}]},
                            {"from": "Blink", "to": "Open", "exitTime": 1}]}


OUTPUTS = [("content/animators/LizardEyes.json", lizard_eyes)]
