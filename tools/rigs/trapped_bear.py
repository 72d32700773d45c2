"""The bear caught in the spiked trap: the story bear with the trap's jaws shut on its
legs, for the trap scene to show in place of the bear."""
from rigs.bear import bear_animations, bear_bones, bear_shapes
from rigs.common import bone
from rigs.spiky_trap import jaw

# The jaws stand shut across the bear's feet (the open trap's jaws turned up to meet).
SHUT = 83


def trapped_bear():
    bones = bear_bones() + [bone("trap", None, 0.1, 0.05),
                            bone("jaw_left", "trap", 0, 0, 180 - SHUT, 0.9),
                            bone("jaw_right", "trap", 0, 0, SHUT, 0.9)]
    shapes = bear_shapes()
    front = 8  # over the near legs
    for shape in jaw("jaw_left", -1) + jaw("jaw_right", 1):
        shapes.append(dict(shape, order=shape["order"] + front))
    return {"format": 1, "bones": bones, "shapes": shapes,
            "animations": {"trapped": bear_animations()["trapped"]}}


OUTPUTS = [("content/rigs/TrappedBear.json", trapped_bear)]
