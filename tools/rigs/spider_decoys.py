"""Animators of the spiders that stand in for others: the spider that flees the
scratching bear ("flee") and the one that falls when a thread breaks ("break"). Each
shows its child "Spider" (a Spider rig) only while it plays."""


def track(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in pairs]}


def decoy(trigger, clip, length, moves):
    tracks = [track("Spider", "active", (0, 1), (length - 0.05, 1), (length, 0 if trigger == "flee" else 1))]
    tracks += [track("Spider", prop, *keys) for prop, keys in moves]
    hidden = [track("Spider", "active", (0, 0))]
    return {"format": 1, "parameters": [{"name": trigger, "kind": "trigger"}],
            "clips": [{"name": "hidden", "length": 0, "tracks": hidden},
                      {"name": clip, "length": length, "tracks": tracks}],
            "states": [{"name": "Hidden", "clip": "hidden"}, {"name": clip.capitalize(), "clip": clip, "loop": False}],
            "defaultState": "Hidden",
            "transitions": [{"from": "Hidden", "to": clip.capitalize(),
                             "conditions": [{"parameter": trigger, "mode": "trigger"}]}]}


def spider_flee():
    # From the bear's back down its side to the ground and away towards higher x.
    return decoy("flee", "flee", 1.8, [("position.x", [(0, 0), (0.4, 0.5), (1.8, 7)]),
                                       ("position.y", [(0, 0), (0.4, -1.5), (1.8, -1.5)])])


def spider_drop():
    return decoy("break", "drop", 0.5, [("position.y", [(0, 0), (0.45, -3.7), (0.5, -3.6)])])


OUTPUTS = [("content/animators/SpiderFlee.json", spider_flee),
           ("content/animators/SpiderDrop.json", spider_drop)]
