"""The bear: the story bear, its decoys and the minigame bear share this rig."""
import math

from rigs.common import DETAIL_LINE, anim, bone, ellipse, ev, merge, move, part, raw, rot, shadow, shake

FUR = [0.55, 0.35, 0.18, 1]
FUR_SHADE = [0.42, 0.26, 0.13, 1]
MUZZLE = [0.85, 0.66, 0.44, 1]
MUZZLE_SHADE = [0.74, 0.55, 0.35, 1]
BLACK = [0.10, 0.07, 0.05, 1]
GLINT = [1, 1, 1, 1]


def bear_bones():
    return [
        bone("root", None, 0, 0, scale=[1.15, 1.15]),  # about 2 units from feet to ears
        bone("shadow", None, 0, 0),  # stays on the ground whatever the body does
        bone("body", "root", 0, 0.95, length=0.7),
        bone("tail", "body", -0.7, 0.12),
        bone("head", "body", 0.72, 0.35, length=0.4),
        # Ears and tail turn about their roots, so that they can trail the body's motion.
        bone("ear_back", "head", -0.12, 0.22),
        bone("ear_front", "head", 0.1, 0.24),
        bone("leg_front_far", "body", 0.42, -0.3, -90, 0.65),
        bone("leg_back_far", "body", -0.42, -0.3, -90, 0.65),
        bone("leg_front_near", "body", 0.5, -0.3, -90, 0.65),
        bone("leg_back_near", "body", -0.5, -0.3, -90, 0.65),
    ]


def leg(bone_name, color, order, shade=None):
    return part({"bone": bone_name, "type": "rounded-rect", "center": [0.3, 0], "size": [0.68, 0.28],
                 "radius": 0.13, "color": color, "order": order}, shade)


def bear_shapes():
    return [
        shadow("shadow", 2.1),
        leg("leg_front_far", FUR_SHADE, 0),
        leg("leg_back_far", FUR_SHADE, 0),
        part(ellipse("tail", [-0.06, 0.02], [0.15, 0.13], FUR, 1), FUR_SHADE),
        part(ellipse("body", [0, 0], [0.78, 0.5], FUR, 2), FUR_SHADE),
        leg("leg_front_near", FUR, 3, FUR_SHADE),
        leg("leg_back_near", FUR, 3, FUR_SHADE),
        part(ellipse("ear_back", [0, 0.08], [0.12, 0.12], FUR_SHADE, 3)),
        part(ellipse("ear_front", [0, 0.08], [0.13, 0.13], FUR, 3)),
        part(ellipse("head", [0, 0], [0.38, 0.34], FUR, 4), FUR_SHADE),
        part(ellipse("head", [0.3, -0.08], [0.19, 0.14], MUZZLE, 5), MUZZLE_SHADE, DETAIL_LINE),
        ellipse("head", [0.47, -0.03], [0.065, 0.055], BLACK, 6),
        ellipse("head", [0.455, -0.01], [0.02, 0.015], GLINT, 7),
        ellipse("head", [0.12, 0.1], [0.05, 0.055], BLACK, 6),
        ellipse("head", [0.135, 0.12], [0.016, 0.016], GLINT, 7),
    ]


def wave(period, amp, cycles=2, lag=0.0, samples=8):
    """A looping sine of `cycles` per period, `lag` seconds behind: the follow-through of a
    loose part (an ear, the tail) that trails the body's bounce."""
    keys = []
    for i in range(samples + 1):
        t = period * i / samples
        keys.append((round(t, 4), round(amp * math.sin(2 * math.pi * cycles * (t - lag) / period), 3)))
    return keys


def gait(period, swing, bob, steps, loose):
    """Diagonal pairs swing in opposite phase; the body dips at each footfall and rocks,
    the head nods against it, and ears and tail trail the bounce."""
    q = period / 4
    fwd = rot((0, swing), (2 * q, -swing), (period, swing))
    back = rot((0, -swing), (2 * q, swing), (period, -swing))
    return {
        "bones": {
            "leg_front_near": {"rotate": fwd}, "leg_back_far": {"rotate": fwd},
            "leg_front_far": {"rotate": back}, "leg_back_near": {"rotate": back},
            "body": {"translate": move((0, 0, 0), (q, 0, bob), (2 * q, 0, 0), (3 * q, 0, bob), (period, 0, 0)),
                     "rotate": rot(*wave(period, 2.5 * loose, 1))},
            "head": {"rotate": rot(*wave(period, 4 * loose, 2, q / 2))},
            "ear_front": {"rotate": rot(*wave(period, 10 * loose, 2, q))},
            "ear_back": {"rotate": rot(*wave(period, 8 * loose, 2, q * 1.2))},
            "tail": {"rotate": rot(*wave(period, 18 * loose, 2, q * 0.8))},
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
    a["walk"] = gait(0.8, 24, 0.05, [ev(0.2, "footstep"), ev(0.6, "footstep2")], 1.0)
    a["run"] = gait(0.5, 40, 0.11, [ev(0.12, "footstep"), ev(0.37, "strong footstep")], 1.6)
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
        raw("ear_front", "rotate", (0, 0), (0.3, 25), (0.6, -20), (0.95, 15), (1.0, 0)),
        raw("ear_back", "rotate", (0, 0), (0.35, 22), (0.65, -18), (1.0, 0)),
        raw("tail", "rotate", (0, 0), (0.3, -30), (0.65, 25), (0.95, -10), (1.0, 0)),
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
        raw("ear_front", "translate", (0, 0, 0), (0.3, 0, 0.08), (1.0, 0, 0.04)),
        raw("ear_front", "rotate", (0, 0), (0.3, 35), (1.0, 20)),
        raw("ear_back", "rotate", (0, 0), (0.35, 30), (1.0, 18))),
        [ev(0.15, "cry")])
    a["scare 3"] = anim(merge(
        raw("root", "translate", (0, 0, 0), (0.25, -0.4, 0.8), (0.55, -0.8, 0), (1.0, -0.8, 0)),
        raw("body", "rotate", (0, 0), (0.25, 20), (0.55, 0), (1.0, 0)),
        raw("head", "rotate", (0, 0), (0.25, 35), (1.0, 0)),
        raw("ear_front", "rotate", (0, 0), (0.25, 40), (0.6, -10), (1.0, 0)),
        raw("tail", "rotate", (0, 0), (0.25, 35), (0.6, -15), (1.0, 0)),
        raw("leg_front_near", "rotate", (0, 0), (0.25, 60), (0.55, 0)),
        raw("leg_front_far", "rotate", (0, 0), (0.25, 55), (0.55, 0))),
        [ev(0.1, "cry")])
    a["scared"] = anim(merge(shake("body", 0.2, 5, 5), raw("head", "rotate", (0, 0), (0.2, 20), (1.0, 20)),
                             shake("ear_front", 0.2, 5, 12), raw("ear_back", "rotate", (0, 0), (0.2, 30), (1.0, 30))),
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
    # Upright with its back to the tree, rubbing up and down against it: long enough for
    # the trunk to fall and the spider to flee while it scratches.
    a["scratch_tree"] = anim(merge(
        raw("body", "rotate", (0, 70), (4.0, 70)),
        raw("body", "translate", *[(0.4 * i, 0, 0.12 if i % 2 else 0) for i in range(11)]),
        raw("head", "rotate", *[(0.4 * i, -40 if i % 2 else -50) for i in range(11)]),
        raw("leg_front_near", "rotate", *[(0.4 * i, 70 if i % 2 else 120) for i in range(11)]),
        raw("leg_front_far", "rotate", *[(0.4 * i, 120 if i % 2 else 70) for i in range(11)])))
    a["eat"] = anim(merge(
        sit_keys(0), {"body": {"rotate": [(1.0, 24)], "translate": [(1.0, 0, -0.22)]}},
        raw("head", "rotate", (0, -24), (0.25, -45), (0.5, -24), (0.75, -45), (1.0, -24))))
    a["slide"] = anim(merge(
        raw("body", "rotate", (0, -10), (0.15, -12), (0.3, -10), (0.45, -12), (0.6, -10)),
        raw("leg_front_near", "rotate", (0, 30), (0.6, 30)),
        raw("leg_front_far", "rotate", (0, 25), (0.6, 25)),
        raw("head", "rotate", (0, 15), (0.6, 15))),
        [ev(0, "slide")])
    a["trapped"] = anim(merge(shake("body", 0.3, 4, 6), raw("head", "rotate", (0, 20), (1.2, 20)),
                              shake("ear_front", 0.3, 4, 14), shake("tail", 0.3, 4, 20)),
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
