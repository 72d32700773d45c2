"""The bear: the story bear, its decoys and the minigame bear share this rig."""
from rigs.common import anim, bone, ellipse, ev, merge, move, raw, rot, shake

BROWN = [0.55, 0.35, 0.18, 1]
DARK = [0.42, 0.26, 0.13, 1]
MUZZLE = [0.80, 0.62, 0.42, 1]
BLACK = [0.10, 0.07, 0.05, 1]


def bear_bones():
    return [
        bone("root", None, 0, 0, scale=[1.15, 1.15]),  # about 2 units from feet to ears
        bone("body", "root", 0, 0.95, length=0.7),
        bone("tail", "body", -0.72, 0.15),
        bone("head", "body", 0.72, 0.35, length=0.4),
        bone("ear_back", "head", -0.12, 0.3),
        bone("ear_front", "head", 0.1, 0.32),
        bone("leg_front_far", "body", 0.42, -0.3, -90, 0.65),
        bone("leg_back_far", "body", -0.42, -0.3, -90, 0.65),
        bone("leg_front_near", "body", 0.5, -0.3, -90, 0.65),
        bone("leg_back_near", "body", -0.5, -0.3, -90, 0.65),
    ]


def leg(bone, color, order):
    return {"bone": bone, "type": "rounded-rect", "center": [0.3, 0], "size": [0.68, 0.28],
            "radius": 0.12, "color": color, "order": order}


def bear_shapes():
    return [
        leg("leg_front_far", DARK, 0),
        leg("leg_back_far", DARK, 0),
        ellipse("tail", [0, 0], [0.14, 0.12], DARK, 1),
        ellipse("body", [0, 0], [0.78, 0.5], BROWN, 2),
        leg("leg_front_near", BROWN, 3),
        leg("leg_back_near", BROWN, 3),
        ellipse("ear_back", [0, 0], [0.12, 0.12], DARK, 3),
        ellipse("ear_front", [0, 0], [0.12, 0.12], BROWN, 3),
        ellipse("head", [0, 0], [0.38, 0.34], BROWN, 4),
        ellipse("head", [0.3, -0.08], [0.19, 0.14], MUZZLE, 5),
        ellipse("head", [0.47, -0.03], [0.06, 0.05], BLACK, 6),
        ellipse("head", [0.12, 0.1], [0.045, 0.05], BLACK, 6),
    ]


def gait(period, swing, bob, steps):
    """Diagonal pairs swing in opposite phase; the body dips at each footfall."""
    q = period / 4
    fwd = rot((0, swing), (2 * q, -swing), (period, swing))
    back = rot((0, -swing), (2 * q, swing), (period, -swing))
    return {
        "bones": {
            "leg_front_near": {"rotate": fwd}, "leg_back_far": {"rotate": fwd},
            "leg_front_far": {"rotate": back}, "leg_back_near": {"rotate": back},
            "body": {"translate": move((0, 0, 0), (q, 0, bob), (2 * q, 0, 0), (3 * q, 0, bob), (period, 0, 0))},
            "head": {"rotate": rot((0, 0), (q, 4), (2 * q, 0), (3 * q, 4), (period, 0))},
        },
        "events": steps,
    }


# The seated pose: body leans back, hind legs fold forward, the head stays level.
SIT = {"body": (24, -0.22), "leg_back_near": 70, "leg_back_far": 70, "leg_front_near": -22,
       "leg_front_far": -22, "head": -24}


def sit_keys(t, amount=1.0):
    """Seated pose (scaled by `amount`) keyed at time t, per bone and channel."""
    out = {}
    for bone, v in SIT.items():
        if bone == "body":
            out[bone] = {"rotate": [(t, v[0] * amount)], "translate": [(t, 0, v[1] * amount)]}
        else:
            out[bone] = {"rotate": [(t, v * amount)]}
    return out






def bear_animations(idle_cry=True):
    a = {}
    a["walk"] = gait(0.8, 22, 0.04, [ev(0.2, "footstep"), ev(0.6, "footstep2")])
    a["run"] = gait(0.5, 38, 0.09, [ev(0.12, "footstep"), ev(0.37, "strong footstep")])
    a["sit"] = anim(merge(sit_keys(0, 0), sit_keys(0.5)))
    a["idle_sit"] = anim(merge(sit_keys(0), {"body": {"translate": [(4.0, 0, SIT["body"][1])]}},
                               raw("head", "rotate", (0, -24), (1.0, -20), (2.0, -24), (3.0, -20), (4.0, -24)),
                               raw("body", "scale", (0, 1, 1), (1.0, 1.02, 1.05), (2.0, 1, 1),
                                   (3.0, 1.02, 1.05), (4.0, 1, 1))),
                         [ev(3.0, "random cry")] if idle_cry else [])
    a["stand"] = anim(merge(sit_keys(0), sit_keys(0.6, 0)))
    a["jump_front"] = anim(merge(
        raw("root", "translate", (0, 0, 0), (0.2, 0, -0.1), (0.55, 2.2, 1.6), (0.9, 4, 0), (1.0, 4, 0)),
        raw("body", "rotate", (0, 0), (0.2, 8), (0.55, 0), (0.85, -8), (1.0, 0)),
        raw("leg_front_near", "rotate", (0, 0), (0.3, 50), (0.8, -20), (1.0, 0)),
        raw("leg_front_far", "rotate", (0, 0), (0.3, 45), (0.8, -25), (1.0, 0)),
        raw("leg_back_near", "rotate", (0, 0), (0.3, -50), (0.8, 20), (1.0, 0)),
        raw("leg_back_far", "rotate", (0, 0), (0.3, -45), (0.8, 25), (1.0, 0))),
        [ev(0.9, "strong footstep")])
    a["trans_climb"] = anim(merge(
        raw("root", "translate", (0, 0, -2.3), (1.0, 0, 0.1), (1.2, 0, 0)),
        raw("body", "rotate", (0, 35), (1.0, 10), (1.2, 0)),
        raw("leg_front_near", "rotate", (0, 100), (0.3, 60), (0.6, 100), (0.9, 60), (1.2, 0)),
        raw("leg_front_far", "rotate", (0, 60), (0.3, 100), (0.6, 60), (0.9, 100), (1.2, 0))),
        [ev(1.15, "footstep")])
    a["scare 2"] = anim(merge(
        raw("root", "translate", (0, 0, 0), (0.3, -0.3, 0.5), (0.6, -0.5, 0), (1.0, -0.5, 0)),
        raw("head", "rotate", (0, 0), (0.3, 25), (1.0, 10)),
        raw("ear_front", "translate", (0, 0, 0), (0.3, 0, 0.08), (1.0, 0, 0.04))),
        [ev(0.15, "cry")])
    a["scare 3"] = anim(merge(
        raw("root", "translate", (0, 0, 0), (0.25, -0.4, 0.8), (0.55, -0.8, 0), (1.0, -0.8, 0)),
        raw("body", "rotate", (0, 0), (0.25, 20), (0.55, 0), (1.0, 0)),
        raw("head", "rotate", (0, 0), (0.25, 35), (1.0, 0)),
        raw("leg_front_near", "rotate", (0, 0), (0.25, 60), (0.55, 0)),
        raw("leg_front_far", "rotate", (0, 0), (0.25, 55), (0.55, 0))),
        [ev(0.1, "cry")])
    a["scared"] = anim(merge(shake("body", 0.2, 5, 5), raw("head", "rotate", (0, 0), (0.2, 20), (1.0, 20))),
                       [ev(0.2, "cry")])
    a["blocked"] = anim(merge(shake("head", 0.4, 2, 15)), [ev(0.1, "cry wtf1")])
    a["blocked scratch"] = anim(merge(
        sit_keys(0), raw("leg_front_near", "rotate", (0, -22), (0.25, 80), (0.5, 40), (0.75, 80), (1.0, -22)),
        raw("head", "rotate", (0, -24), (0.5, -10), (1.0, -24))),
        [ev(0.2, "cry wtf2")])
    a["fall"] = anim(merge(
        raw("body", "rotate", (0, 0), (0.5, 80), (0.8, 85)),
        raw("body", "translate", (0, 0, 0), (0.5, 0, -0.35), (0.8, 0, -0.4)),
        raw("leg_front_near", "rotate", (0, 0), (0.5, 40)),
        raw("leg_back_near", "rotate", (0, 0), (0.5, -40))),
        [ev(0.5, "fall")])
    # A crouch and a spring onto the leaning trunk: it ends clinging at the climb's angle,
    # where the bear stands, so that "climb" takes over without a jump in the pose.
    a["jump_tree"] = anim(merge(
        raw("root", "translate", (0, 0, 0), (0.25, 0, -0.12), (0.55, 0.25, 0.5), (0.8, 0.1, 0.1), (1.0, 0, 0)),
        raw("body", "rotate", (0, 0), (0.25, -8), (0.55, 35), (1.0, 45)),
        raw("head", "rotate", (0, 0), (0.55, -20), (1.0, -30)),
        raw("leg_front_near", "rotate", (0, 0), (0.5, 110), (1.0, 60)),
        raw("leg_front_far", "rotate", (0, 0), (0.5, 100), (1.0, 110)),
        raw("leg_back_near", "rotate", (0, 0), (0.25, 30), (0.55, -20), (1.0, 0)),
        raw("leg_back_far", "rotate", (0, 0), (0.25, 30), (0.55, -20), (1.0, 40))),
        [ev(0.55, "strong footstep")])
    # Paw over paw up the leaning trunk.
    a["climb"] = anim(merge(
        raw("body", "rotate", (0, 45), (0.8, 45)),
        raw("head", "rotate", (0, -30), (0.4, -25), (0.8, -30)),
        raw("leg_front_near", "rotate", (0, 60), (0.4, 110), (0.8, 60)),
        raw("leg_front_far", "rotate", (0, 110), (0.4, 60), (0.8, 110)),
        raw("leg_back_near", "rotate", (0, 0), (0.4, 40), (0.8, 0)),
        raw("leg_back_far", "rotate", (0, 40), (0.4, 0), (0.8, 40))),
        [ev(0.2, "footstep"), ev(0.6, "footstep2")])
    a["scratch_tree"] = anim(merge(
        raw("body", "rotate", (0, 70), (1.0, 70)),
        raw("head", "rotate", (0, -50), (0.5, -40), (1.0, -50)),
        raw("leg_front_near", "rotate", (0, 120), (0.25, 70), (0.5, 120), (0.75, 70), (1.0, 120)),
        raw("leg_front_far", "rotate", (0, 70), (0.25, 120), (0.5, 70), (0.75, 120), (1.0, 70))))
    a["eat"] = anim(merge(
        sit_keys(0), {"body": {"rotate": [(1.0, 24)], "translate": [(1.0, 0, -0.22)]}},
        raw("head", "rotate", (0, -24), (0.25, -45), (0.5, -24), (0.75, -45), (1.0, -24))))
    a["slide"] = anim(merge(
        raw("body", "rotate", (0, -10), (0.15, -12), (0.3, -10), (0.45, -12), (0.6, -10)),
        raw("leg_front_near", "rotate", (0, 30), (0.6, 30)),
        raw("leg_front_far", "rotate", (0, 25), (0.6, 25)),
        raw("head", "rotate", (0, 15), (0.6, 15))),
        [ev(0, "slide")])
    a["trapped"] = anim(merge(shake("body", 0.3, 4, 6), raw("head", "rotate", (0, 20), (1.2, 20))),
                        [ev(0.1, "cry a lot")])
    return a


def bear(idle_cry=True):
    return {"format": 1, "bones": bear_bones(), "shapes": bear_shapes(),
            "animations": bear_animations(idle_cry)}


def minigame_bear():
    """The story bear without the cry of its idle: the minigame bear sits quietly, so its
    final screen is calm."""
    return bear(idle_cry=False)


OUTPUTS = [("content/rigs/Bear.json", bear), ("content/rigs/MinigameBear.json", minigame_bear)]
