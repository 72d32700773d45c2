"""The minigame's bad item: a black spider that wiggles its legs."""
from rigs.common import DETAIL_LINE, bone, ellipse, move, part, rot, stick

BODY = [0.16, 0.14, 0.19, 1]
BODY_SHADE = [0.07, 0.06, 0.09, 1]
# Ink would vanish on a black body: the spider's own line is the ink lifted.
SPIDER_INK = [0.32, 0.28, 0.36, 1]
EYE = [0.95, 0.25, 0.2, 1]
GLINT = [1, 0.9, 0.85, 1]
FANG = [0.85, 0.82, 0.78, 1]


# The spider: a round body and a smaller head over eight thin jointed legs, four a side,
# that wiggle; two big red eyes with glints, two small ones, and two pale fangs.
SPIDER_LEGS = [(-1, a) for a in (150, 170, 190, 210)] + [(1, a) for a in (30, 10, -10, -30)]


def spider():
    bones = [bone("root", None, 0, 0), bone("body", "root", 0, 0)]
    shapes, wiggle = [], {}
    for i, (side, angle) in enumerate(SPIDER_LEGS):
        upper, lower = "leg%d" % i, "leg%d_tip" % i
        bones.append(bone(upper, "body", 0.12 * side, 0, angle, 0.32))
        bones.append(bone(lower, upper, 0.32, 0, -35 * side, 0.3))
        shapes += [stick(upper, 0.34, 0.05, BODY_SHADE, 0), stick(lower, 0.32, 0.038, BODY_SHADE, 0),
                   ellipse(lower, [0, 0], [0.035, 0.035], BODY_SHADE, 0)]
        amp = 9 if i % 2 else -9
        wiggle[upper] = {"rotate": rot((0, 0), (0.2, amp), (0.4, 0), (0.6, -amp), (0.8, 0))}
    shapes += [part(ellipse("body", [0, -0.05], [0.28, 0.24], BODY, 1), BODY_SHADE, ink=SPIDER_INK),
               ellipse("body", [-0.08, 0.02], [0.07, 0.05], [0.3, 0.27, 0.34, 1], 1),
               part(ellipse("body", [0, 0.2], [0.16, 0.13], BODY, 2), BODY_SHADE, ink=SPIDER_INK),
               part(ellipse("body", [-0.04, 0.08], [0.018, 0.04], FANG, 2), None, DETAIL_LINE, SPIDER_INK),
               part(ellipse("body", [0.04, 0.08], [0.018, 0.04], FANG, 2), None, DETAIL_LINE, SPIDER_INK)]
    for x, r in ((-0.06, 0.04), (0.06, 0.04), (-0.12, 0.02), (0.12, 0.02)):
        y = 0.23 if r > 0.03 else 0.26
        shapes += [ellipse("body", [x, y], [r, r], EYE, 3),
                   ellipse("body", [x - r / 3, y + r / 3], [r / 3, r / 3], GLINT, 4)]
    wiggle["body"] = {"translate": move((0, 0, 0), (0.4, 0, 0.04), (0.8, 0, 0))}
    return {"format": 1, "bones": bones, "shapes": shapes,
            "animations": {"idle": {"bones": wiggle, "duration": 0.8}}}


OUTPUTS = [("content/rigs/Spider.json", spider)]
