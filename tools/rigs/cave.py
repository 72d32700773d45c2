"""The cave's stone, which fades away on "Fade" as the bear jumps in, and the cave's dark
overlay, which fades out on "Fade" and back in on "unfade"."""


def track(path, prop, *pairs):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in pairs]}


def alpha(path, *pairs):
    return [track(path, "ShapeRenderer.color.a", *pairs), track(path, "ShapeRenderer.outlineColor.a", *pairs)]


def cave_stone():
    return {"format": 1, "parameters": [{"name": "Fade", "kind": "trigger"}],
            "clips": [{"name": "solid", "length": 0, "tracks": alpha("Stone", (0, 1))},
                      {"name": "fade", "length": 1.0,
                       "tracks": alpha("Stone", (0, 1), (1.0, 0)) + [track("Stone", "active", (0, 1), (1.0, 0))]}],
            "states": [{"name": "Solid", "clip": "solid"}, {"name": "Faded", "clip": "fade", "loop": False}],
            "defaultState": "Solid",
            "transitions": [{"from": "Solid", "to": "Faded",
                             "conditions": [{"parameter": "Fade", "mode": "trigger"}]}]}


DARK = 0.9


def cave_overlay():
    dark = [track("Dark", "ShapeRenderer.color.a", (0, DARK))]
    fade = [track("Dark", "ShapeRenderer.color.a", (0, DARK), (1.2, 0))]
    unfade = [track("Dark", "ShapeRenderer.color.a", (0, 0), (1.2, DARK))]

    def on(trigger, a, b):
        return {"from": a, "to": b, "conditions": [{"parameter": trigger, "mode": "trigger"}]}
    return {"format": 1, "parameters": [{"name": "Fade", "kind": "trigger"}, {"name": "unfade", "kind": "trigger"}],
            "clips": [{"name": "dark", "length": 0, "tracks": dark}, {"name": "fade", "length": 1.2, "tracks": fade},
                      {"name": "unfade", "length": 1.2, "tracks": unfade}],
            "states": [{"name": "Dark", "clip": "dark"}, {"name": "Fading", "clip": "fade", "loop": False},
                       {"name": "Unfading", "clip": "unfade", "loop": False}],
            "defaultState": "Dark",
            "transitions": [on("Fade", "Dark", "Fading"), on("Fade", "Unfading", "Fading"),
                            on("unfade", "Fading", "Unfading")]}


OUTPUTS = [("content/animators/CaveStone.json", cave_stone), ("content/animators/CaveOverlay.json", cave_overlay)]
