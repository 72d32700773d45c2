"""The bear that passes over the top of the snake's tree: the bear's own skeleton and
shapes, with one animation, "trans_climb", from the top of the climb up through the crown,
across it and down to the ground on the far side, where the real bear is put back."""
from rigs.bear import bear_bones, bear_shapes
from rigs.common import anim, ev, merge, raw

# Where the passage ends, from the top of the climb (the scene's finalPosition sits there).
LAND_X, LAND_Y = 5.0, -3.5


def trans_climb():
    path = raw("root", "translate", (0, 0, 0), (0.5, 0.7, 1.3), (1.0, 1.6, 2.1), (1.6, 2.8, 2.2),
               (2.1, 3.9, 1.4), (2.5, 4.6, -0.6), (2.8, LAND_X, LAND_Y), (3.0, LAND_X, LAND_Y))
    body = raw("body", "rotate", (0, 45), (0.5, 35), (1.0, 5), (1.6, 0), (2.1, -15), (2.5, -30),
               (2.8, 5), (3.0, 0))
    stride = [(0, 60), (0.25, 110), (0.5, 60), (0.75, 110), (1.0, 20), (1.3, -20), (1.6, 20),
              (1.9, -20), (2.2, 30), (2.8, 0), (3.0, 0)]
    counter = [(t, v if i % 2 else -v) for i, (t, v) in enumerate(stride)]
    return anim(merge(path, body,
                      raw("head", "rotate", (0, -30), (1.0, 0), (2.2, -15), (2.8, 0), (3.0, 0)),
                      raw("leg_front_near", "rotate", *stride),
                      raw("leg_back_far", "rotate", *stride),
                      raw("leg_front_far", "rotate", *counter),
                      raw("leg_back_near", "rotate", *counter)),
                [ev(1.3, "footstep"), ev(1.9, "footstep2"), ev(2.8, "strong footstep")])


def climb_decoy():
    return {"format": 1, "bones": bear_bones(), "shapes": bear_shapes(),
            "animations": {"trans_climb": trans_climb()}}


OUTPUTS = [("content/rigs/ClimbDecoy.json", climb_decoy)]
