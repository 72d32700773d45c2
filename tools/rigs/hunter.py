"""The hunter of the last screen, in a green coat and hat, one and a half times the bear's
height; his movement animator, which walks him about the camp on the story's triggers
and calls back into the game at three points; and the door of his cage."""
from rigs.common import DETAIL_LINE, anim, bone, ellipse, ev, merge, part, raw, shadow, shake

COAT = [0.3, 0.46, 0.22, 1]
COAT_SHADE = [0.2, 0.32, 0.15, 1]
HAT = [0.25, 0.36, 0.17, 1]
SKIN = [0.91, 0.72, 0.55, 1]
SKIN_SHADE = [0.78, 0.58, 0.42, 1]
BOOTS = [0.3, 0.2, 0.12, 1]
BLACK = [0.10, 0.07, 0.05, 1]
MOUTH = [0.55, 0.15, 0.12, 1]


def rounded(bone_name, center, size, color, order, shade=None, line=None):
    shape = {"bone": bone_name, "type": "rounded-rect", "center": center, "size": size,
             "radius": min(size) * 0.45, "color": color, "order": order}
    return part(shape, shade) if line is None else part(shape, shade, line)


def bones():
    return [
        bone("root", None, 0, 0),
        bone("hips", "root", 0, 1.3),
        bone("leg_far", "hips", -0.12, 0, -90, 1.2),
        bone("leg_near", "hips", 0.12, 0, -90, 1.2),
        bone("torso", "hips", 0, 0, 90, 1.1),
        bone("arm_far", "torso", 1.0, -0.12, 180, 0.9),
        bone("arm_near", "torso", 1.0, 0.12, 180, 0.9),
        bone("head", "torso", 1.15, 0, -90, 0.5),
        bone("hat", "head", 0.08, 0.42),
        bone("mouth", "head", 0.26, -0.16),
    ]


def shapes():
    return [
        shadow("root", 1.3),
        rounded("leg_far", [0.55, 0], [1.2, 0.3], COAT_SHADE, 0),
        rounded("leg_far", [1.2, 0.1], [0.22, 0.42], BOOTS, 0),
        rounded("arm_far", [0.45, 0], [0.9, 0.24], COAT_SHADE, 1),
        ellipse("arm_far", [0.95, 0], [0.12, 0.12], SKIN_SHADE, 1),
        rounded("torso", [0.5, 0], [1.25, 0.8], COAT, 2, COAT_SHADE),
        rounded("leg_near", [0.55, 0], [1.2, 0.32], COAT, 3, COAT_SHADE),
        rounded("leg_near", [1.2, 0.1], [0.22, 0.44], BOOTS, 3),
        part(ellipse("torso", [0.62, 0.02], [0.04, 0.04], BOOTS, 4), line=DETAIL_LINE),
        part(ellipse("torso", [0.35, 0.02], [0.04, 0.04], BOOTS, 4), line=DETAIL_LINE),
        part(ellipse("head", [0, 0], [0.3, 0.33], SKIN, 5), SKIN_SHADE),
        part(ellipse("head", [0.3, -0.02], [0.08, 0.07], SKIN, 6), SKIN_SHADE, DETAIL_LINE),
        ellipse("head", [0.14, 0.08], [0.045, 0.05], BLACK, 7),
        ellipse("head", [0.15, 0.1], [0.014, 0.014], [1, 1, 1, 1], 8),
        part(ellipse("mouth", [0, 0], [0.08, 0.05], MOUTH, 7), line=DETAIL_LINE),
        rounded("hat", [0, -0.08], [0.95, 0.12], HAT, 8, line=0.04),
        rounded("hat", [-0.02, 0.14], [0.55, 0.4], HAT, 8, COAT_SHADE),
        {"bone": "hat", "type": "rectangle", "center": [-0.02, 0.02], "size": [0.56, 0.07],
         "color": BOOTS, "order": 9},
        rounded("arm_near", [0.45, 0], [0.9, 0.26], COAT, 9, COAT_SHADE),
        part(ellipse("arm_near", [0.95, 0], [0.13, 0.13], SKIN, 10), SKIN_SHADE, DETAIL_LINE),
    ]


# The rest angles of the turning bones: keys turn a bone from its rest, and are written
# here as the angle it ends at, which reads more easily against the pose.
REST = {"leg_far": -90, "leg_near": -90, "torso": 90, "arm_far": 180, "arm_near": 180, "head": -90}


def turn(bone_name, *keys):
    return raw(bone_name, "rotate", *[(t, v - REST.get(bone_name, 0)) for t, v in keys])


def mouth(*keys):
    """The mouth's opening: 0 shut, 1 wide."""
    return raw("mouth", "scale", *[(t, 0.6 + 0.6 * v, 0.2 + 1.6 * v) for t, v in keys])


def stride(period, swing, arm, bob, events=()):
    """A walk or run cycle: the legs and arms swing in opposition, the hips bob twice."""
    h = period / 2
    return anim(merge(
        turn("leg_near", (0, -90 + swing), (h, -90 - swing), (period, -90 + swing)),
        turn("leg_far", (0, -90 - swing), (h, -90 + swing), (period, -90 - swing)),
        turn("arm_near", (0, 180 - arm), (h, 180 + arm), (period, 180 - arm)),
        turn("arm_far", (0, 180 + arm), (h, 180 - arm), (period, 180 + arm)),
        raw("hips", "translate", (0, 0, 0), (period / 4, 0, bob), (h, 0, 0), (3 * period / 4, 0, bob),
            (period, 0, 0))), events)


def animations():
    a = {}
    a["idle"] = anim(merge(
        turn("torso", (0, 90), (1.0, 92), (2.0, 90)),
        turn("head", (0, -90), (1.0, -94), (2.0, -90)),
        mouth((0, 0), (2.0, 0))))
    # Arms thrown up with a roar, the body leaning at the bear.
    a["scare_bear"] = anim(merge(
        turn("torso", (0, 90), (0.25, 75), (0.8, 75), (1.0, 82)),
        turn("arm_near", (0, 180), (0.25, 40), (0.8, 30), (1.0, 60)),
        turn("arm_far", (0, 180), (0.25, 60), (0.8, 50), (1.0, 80)),
        mouth((0, 0), (0.2, 1), (0.8, 1), (1.0, 0.3))))
    a["idle happy"] = anim(merge(
        turn("torso", (0, 82), (0.25, 88), (0.5, 82)),
        turn("head", (0, -80), (0.25, -70), (0.5, -80)),
        turn("arm_near", (0, 60), (0.25, 70), (0.5, 60)),
        mouth((0, 0.7), (0.25, 0.2), (0.5, 0.7))))
    # Up in the air, knees pulled in, arms flung wide.
    a["jump scare"] = anim(merge(
        raw("root", "translate", (0, 0, 0), (0.15, 0, -0.15), (0.45, 0, 0.9), (0.8, 0, 0), (1.0, 0, 0)),
        turn("leg_near", (0, -90), (0.15, -70), (0.45, -40), (0.8, -90)),
        turn("leg_far", (0, -90), (0.15, -110), (0.45, -130), (0.8, -90)),
        turn("arm_near", (0, 180), (0.3, 20), (0.8, 40), (1.0, 150)),
        turn("arm_far", (0, 180), (0.3, 100), (0.8, 120), (1.0, 200)),
        raw("hat", "translate", (0, 0, 0), (0.3, 0, 0.35), (0.7, 0, 0.1), (0.9, 0, 0)),
        mouth((0, 0), (0.1, 1), (0.8, 1), (1.0, 0.2))))
    # The sigh: shoulders drop, then he turns to walk.
    a["tran_js_walk"] = anim(merge(
        turn("torso", (0, 90), (0.3, 100), (0.6, 92)),
        turn("head", (0, -90), (0.3, -110), (0.6, -90)),
        turn("arm_near", (0, 150), (0.6, 180)),
        mouth((0, 0.2), (0.3, 0.5), (0.6, 0))))
    a["walk"] = stride(0.9, 22, 20, 0.05)
    a["trans_walk_idle"] = anim(merge(
        turn("leg_near", (0, -70), (0.4, -90)),
        turn("leg_far", (0, -110), (0.4, -90)),
        turn("arm_near", (0, 200), (0.4, 180)),
        turn("arm_far", (0, 160), (0.4, 180))))
    # Stung: he slaps at the bees round his head.
    a["scare_bee"] = anim(merge(
        turn("arm_near", (0, 180), (0.2, 20), (0.4, 80), (0.6, 20), (0.8, 80), (1.0, 30)),
        turn("arm_far", (0, 180), (0.2, 90), (0.4, 30), (0.6, 90), (0.8, 30), (1.0, 90)),
        shake("head", 0.2, 5, 12),
        mouth((0, 0), (0.15, 1), (1.0, 1))))
    a["run_scared"] = stride(0.45, 40, 60, 0.12)
    a["run_scared"]["bones"].update(merge(mouth((0, 1), (0.45, 1)), shake("head", 0.15, 3, 10)))
    # He catches a boot and falls flat on his face.
    a["tropezon"] = anim(merge(
        turn("torso", (0, 90), (0.3, 40), (0.6, 5), (0.8, 0)),
        raw("hips", "translate", (0, 0, 0), (0.3, 0.2, -0.3), (0.6, 0.4, -0.95), (0.8, 0.4, -1.0)),
        turn("leg_near", (0, -90), (0.3, -150), (0.8, -170)),
        turn("leg_far", (0, -90), (0.3, -130), (0.8, -175)),
        turn("arm_near", (0, 180), (0.3, 90), (0.8, 10)),
        raw("hat", "translate", (0, 0, 0), (0.4, 0.3, 0.4), (0.8, 0.6, 0.1)),
        mouth((0, 1), (0.6, 1), (0.8, 0.3))))
    # Up on his knees behind the bars.
    a["trans_trop_idle2"] = anim(merge(
        turn("torso", (0, 0), (0.6, 90)),
        raw("hips", "translate", (0, 0.4, -1.0), (0.6, 0, -0.6)),
        turn("leg_near", (0, -170), (0.6, -180)),
        turn("leg_far", (0, -175), (0.6, -180)),
        turn("arm_near", (0, 10), (0.6, 120)),
        raw("hat", "translate", (0, 0.6, 0.1), (0.6, 0, 0)),
        mouth((0, 0.3), (0.6, 0.1))))
    a["idle_jailed"] = anim(merge(
        turn("torso", (0, 90), (0.6, 96), (1.2, 90)),
        raw("hips", "translate", (0, 0, -0.6), (1.2, 0, -0.6)),
        turn("leg_near", (0, -180), (1.2, -180)),
        turn("leg_far", (0, -180), (1.2, -180)),
        turn("arm_near", (0, 120), (0.3, 140), (0.6, 120), (0.9, 140), (1.2, 120)),
        turn("head", (0, -90), (0.6, -100), (1.2, -90)),
        mouth((0, 0.1), (0.6, 0.6), (1.2, 0.1))))
    return a


def hunter():
    return {"format": 1, "bones": bones(), "shapes": shapes(), "animations": animations()}


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def track(prop, *pairs, path="Hunter rig"):
    return {"path": path, "property": prop, "keys": keys(*pairs)}


def call(t, method):
    return {"time": t, "method": method}


# Where he goes, along x from his post (the movement animator's object, whose child "Hunter rig" it moves). His rig faces
# right; at his post he faces the bear, to his left, and he flees to the right.
JUMP_BACK = 2.2
# Right of the cage's centre: he sits facing right, and his boots reach back to the left bars.
CAGE = 4.15


def movement():
    hold = lambda x, flip=-1: [track("position.x", (0, x)), track("scale.x", (0, flip))]  # noqa: E731
    clips = [
        {"name": "post", "length": 0, "tracks": hold(0)},
        # A stride towards the bear and back.
        {"name": "scare", "length": 1.0, "tracks": [
            track("position.x", (0, 0), (0.25, -0.5), (1.0, -0.5)), track("scale.x", (0, -1))]},
        # Away from the porcupine, high and back.
        {"name": "jump", "length": 1.0, "tracks": [
            track("position.x", (0, 0), (0.8, JUMP_BACK), (1.0, JUMP_BACK)),
            track("position.y", (0, 0), (0.45, 0.6), (0.8, 0), (1.0, 0)), track("scale.x", (0, -1))]},
        {"name": "away", "length": 0, "tracks": hold(JUMP_BACK)},
        # The walk back to his post, on the hive's side, where the swarm can reach him.
        {"name": "return", "length": 2.4, "tracks": [
            track("position.x", (0, JUMP_BACK), (2.4, 0)), track("scale.x", (0, -1))],
         "events": [call(0.3, "BecomeVulnerable"), call(2.4, "ArriveToInitialPost")]},
        # The flight from the bees, into his own cage, where he trips.
        {"name": "flee", "length": 1.4, "tracks": [
            track("position.x", (0, 0.6), (1.1, CAGE), (1.4, CAGE)), track("position.y", (0, 0)),
            track("scale.x", (0, 1))],
         "events": [call(1.0, "Trip")]},
        {"name": "caged", "length": 0, "tracks": hold(CAGE, 1)},
    ]
    states = [
        {"name": "Post", "clip": "post"},
        {"name": "ScareBear", "clip": "scare", "speedParameter": "speed"},
        {"name": "JumpScare", "clip": "jump", "speedParameter": "speed"},
        {"name": "Away", "clip": "away"},
        {"name": "Return", "clip": "return", "speedParameter": "speed"},
        # The flight runs at its own pace: the sting has set "speed" to 0 for good.
        {"name": "Flee", "clip": "flee"},
        {"name": "Caged", "clip": "caged"},
    ]
    on = lambda name: [{"parameter": name, "mode": "trigger"}]  # noqa: E731
    transitions = [
        {"from": "any", "to": "Flee", "conditions": on("run from bees")},
        {"from": "any", "to": "ScareBear", "conditions": on("scare the bear")},
        {"from": "any", "to": "JumpScare", "conditions": on("jump scare")},
        {"from": "JumpScare", "to": "Away", "exitTime": 1},
        {"from": "any", "to": "Return", "conditions": on("return")},
        {"from": "Return", "to": "Post", "exitTime": 1},
        {"from": "Flee", "to": "Caged", "exitTime": 1},
    ]
    params = [{"name": n, "kind": "trigger"} for n in ("scare the bear", "jump scare", "return", "run from bees")]
    params.append({"name": "speed", "kind": "float", "default": 1})
    return {"format": 1, "parameters": params, "clips": clips, "states": states,
            "defaultState": "Post", "transitions": transitions}


def cage_door():
    """Holds open while "speed" is 0; at 1 the door drops shut and the cage calls Close."""
    clips = [{"name": "open", "length": 0, "tracks": [track("position.y", (0, 2.0), path="Door")]},
             {"name": "shut", "length": 0.4, "tracks": [
                 track("position.y", (0, 2.0), (0.3, 0), (0.35, 0.08), (0.4, 0), path="Door")],
              "events": [call(0.3, "Close")]}]
    states = [{"name": "Open", "clip": "open"}, {"name": "Shut", "clip": "shut"}]
    transitions = [{"from": "Open", "to": "Shut",
                    "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.5}]}]
    return {"format": 1, "parameters": [{"name": "speed", "kind": "float", "default": 0}], "clips": clips,
            "states": states, "defaultState": "Open", "transitions": transitions}


OUTPUTS = [("content/rigs/Hunter.json", hunter),
           ("content/animators/HunterMove.json", movement),
           ("content/animators/CageDoor.json", cage_door)]
