"""The minigame's bad item: a black spider that wiggles its legs."""
from rigs.common import bone, ellipse, move, rot, stick

BLACK = [0.08, 0.07, 0.09, 1]
LEG = [0.16, 0.14, 0.18, 1]
EYE = [0.95, 0.2, 0.15, 1]


# The spider: a round black body over eight thin legs, four a side, that wiggle.
SPIDER_LEGS = [(-1, a) for a in (150, 170, 190, 210)] + [(1, a) for a in (30, 10, -10, -30)]


def spider():
    bones = [bone("root", None, 0, 0), bone("body", "root", 0, 0)]
    shapes, wiggle = [], {}
    for i, (side, angle) in enumerate(SPIDER_LEGS):
        upper, lower = "leg%d" % i, "leg%d_tip" % i
        bones.append(bone(upper, "body", 0.12 * side, 0, angle, 0.32))
        bones.append(bone(lower, upper, 0.32, 0, -35 * side, 0.3))
        shapes += [stick(upper, 0.34, 0.045, LEG, 0), stick(lower, 0.32, 0.035, LEG, 0)]
        amp = 9 if i % 2 else -9
        wiggle[upper] = {"rotate": rot((0, 0), (0.2, amp), (0.4, 0), (0.6, -amp), (0.8, 0))}
    shapes += [ellipse("body", [0, -0.05], [0.28, 0.24], BLACK, 1),
               ellipse("body", [0, 0.2], [0.16, 0.13], BLACK, 2),
               ellipse("body", [-0.06, 0.23], [0.035, 0.035], EYE, 3),
               ellipse("body", [0.06, 0.23], [0.035, 0.035], EYE, 3)]
    wiggle["body"] = {"translate": move((0, 0, 0), (0.4, 0, 0.04), (0.8, 0, 0))}
    return {"format": 1, "bones": bones, "shapes": shapes,
            "animations": {"idle": {"bones": wiggle, "duration": 0.8}}}


OUTPUTS = [("content/rigs/Spider.json", spider)]
