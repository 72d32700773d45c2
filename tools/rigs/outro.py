"""The pieces of the ending: the hive's bump, the screen fade that hides the swap to the
outro (and calls the game back while the screen is covered and after), the fruit
button's exit, the closing text's entrance, and the outro bear, which can open its mouth."""
from rigs.bear import bear_animations, bear_bones, bear_shapes, sit_keys
from rigs.common import DETAIL_LINE, anim, bone, ellipse, merge, part, raw


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def track(prop, *pairs, path=None):
    t = {"property": prop, "keys": keys(*pairs)}
    if path:
        t = dict({"path": path}, **t)
    return t


def call(t, method):
    return {"time": t, "method": method}


def one_shot(parameter, still, play):
    """Two states: `still` while the float `parameter` is 0, `play` once it is 1."""
    return {"states": [{"name": "Still", "clip": still}, {"name": "Play", "clip": play}],
            "defaultState": "Still",
            "transitions": [{"from": "Still", "to": "Play",
                             "conditions": [{"parameter": parameter, "mode": "greater", "value": 0.5}]}]}


def speed_param():
    return [{"name": "speed", "kind": "float", "default": 0}]


def hive():
    clips = [{"name": "hang", "length": 0, "tracks": [track("rotation.z", (0, 0), path="Body")]},
             {"name": "bump", "length": 0.6, "tracks": [
                 track("rotation.z", (0, 0), (0.1, 14), (0.25, -11), (0.4, 6), (0.6, 0), path="Body")]}]
    return {"format": 1, "parameters": [{"name": "bump", "kind": "trigger"}], "clips": clips,
            "states": [{"name": "Hang", "clip": "hang"}, {"name": "Bump", "clip": "bump"}],
            "defaultState": "Hang",
            "transitions": [{"from": "any", "to": "Bump", "conditions": [{"parameter": "bump", "mode": "trigger"}]},
                            {"from": "Bump", "to": "Hang", "exitTime": 1}]}


# The fade covers the screen in 1 s, holds while the view changes, and clears in 1.5 s.
COVERED, CLEAR = 1.2, 2.7


def fade():
    clips = [{"name": "clear", "length": 0, "tracks": [track("UIImage.color.a", (0, 0))]},
             {"name": "fade", "length": CLEAR, "tracks": [
                 track("UIImage.color.a", (0, 0), (1.0, 1), (COVERED, 1), (CLEAR, 0))],
              "events": [call(1.05, "SwapCameras"), call(CLEAR, "ExecuteOutro")]}]
    return dict({"format": 1, "parameters": speed_param(), "clips": clips}, **one_shot("speed", "clear", "fade"))


def fruit_button_out():
    clips = [{"name": "shown", "length": 0, "tracks": [track("scale.x", (0, 1)), track("scale.y", (0, 1))]},
             {"name": "leave", "length": 0.4, "tracks": [track("scale.x", (0, 1), (0.1, 1.15), (0.4, 0)),
                                                         track("scale.y", (0, 1), (0.1, 1.15), (0.4, 0))]}]
    return dict({"format": 1, "parameters": speed_param(), "clips": clips}, **one_shot("speed", "shown", "leave"))


# The text stays this long once shown; then the story hands back to the main menu, since
# with the menu paw gone a finger has no other way out of the ending.
TEXT_STAYS = 6.0


def closing_text():
    clips = [{"name": "hidden", "length": 0, "tracks": [track("UIText.color.a", (0, 0))]},
             {"name": "show", "length": 2.0, "tracks": [track("UIText.color.a", (0, 0), (2.0, 1)),
                                                        track("scale.x", (0, 0.8), (2.0, 1)),
                                                        track("scale.y", (0, 0.8), (2.0, 1))]},
             {"name": "stay", "length": TEXT_STAYS, "tracks": [track("UIText.color.a", (0, 1))],
              "events": [dict(call(TEXT_STAYS, "GoToScene"), string="MainMenu")]}]
    states = one_shot("speed", "hidden", "show")
    states["states"].append({"name": "Stay", "clip": "stay"})
    states["transitions"].append({"from": "Play", "to": "Stay", "exitTime": 1})
    return dict({"format": 1, "parameters": speed_param(), "clips": clips}, **states)


MOUTH = [0.45, 0.12, 0.1, 1]


def outro_bear():
    """The story bear with a mouth: shut (flat) until its "blocked" opens it wide."""
    bones = bear_bones() + [bone("mouth", "head", 0.3, -0.2)]
    shapes = bear_shapes() + [part(ellipse("mouth", [0, 0], [0.09, 0.07], MOUTH, 6), line=DETAIL_LINE)]
    a = {name: bear_animations()[name] for name in ("walk", "sit", "idle_sit")}
    for name in a:
        a[name]["bones"].update(merge(raw("mouth", "scale", (0, 1, 0))))
    a["blocked"] = anim(merge(sit_keys(0), raw("head", "rotate", (0, -24), (0.4, -10), (1.5, -10)),
                              raw("mouth", "scale", (0, 1, 0), (0.4, 1.2, 1.3), (1.5, 1.2, 1.3))))
    return {"format": 1, "bones": bones, "shapes": shapes, "animations": a}


OUTPUTS = [("content/animators/Hive.json", hive),
           ("content/animators/OutroFade.json", fade),
           ("content/animators/FruitButtonOut.json", fruit_button_out),
           ("content/animators/ClosingText.json", closing_text),
           ("content/rigs/OutroBear.json", outro_bear)]
