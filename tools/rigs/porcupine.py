"""The porcupine asleep at the hunter's feet: a round brown back of quills that breathes,
stirs at a first tap and wakes with a start, every quill up, at the second."""
from rigs.common import DETAIL_LINE, anim, bone, ellipse, merge, part, raw, shadow, shake

BODY = [0.5, 0.42, 0.36, 1]
BODY_SHADE = [0.38, 0.31, 0.26, 1]
QUILL = [0.88, 0.84, 0.74, 1]
NOSE = [0.10, 0.07, 0.05, 1]
FACE = [0.72, 0.6, 0.5, 1]

QUILLS = 7


def bones():
    b = [bone("root", None, 0, 0), bone("body", "root", 0, 0.35), bone("face", "body", 0.5, -0.08),
         bone("eye", "face", 0.08, 0.06)]
    for i in range(QUILLS):
        angle = 160 - i * 140 / (QUILLS - 1)
        b.append(bone("quill%d" % i, "body", 0, 0.05, angle, 0.55))
    return b


def shapes():
    s = [shadow("root", 1.2)]
    for i in range(QUILLS):
        s.append(part({"bone": "quill%d" % i, "type": "polygon",
                       "points": [[0.2, -0.06], [0.75, 0], [0.2, 0.06]], "color": QUILL, "order": 0},
                      line=DETAIL_LINE))
    s += [part(ellipse("body", [0, 0], [0.6, 0.38], BODY, 1), BODY_SHADE),
          part(ellipse("face", [0, 0], [0.2, 0.16], FACE, 2), line=DETAIL_LINE),
          ellipse("face", [0.18, -0.02], [0.05, 0.04], NOSE, 3),
          # The eye: a shut line asleep, opened wide by the wake.
          ellipse("eye", [0, 0], [0.045, 0.045], NOSE, 3)]
    return s


def quills(*keys):
    """Every quill's spread: 1 lying flat, larger raises them all round."""
    out = {}
    for i in range(QUILLS):
        out.update(raw("quill%d" % i, "scale", *[(t, v, 1) for t, v in keys]))
    return out


def animations():
    eye_shut = raw("eye", "scale", (0, 1, 0.15))
    a = {"sleep": anim(merge(
        raw("body", "scale", (0, 1, 1), (1.2, 1.04, 1.06), (2.4, 1, 1)), eye_shut, quills((0, 1))))}
    a["wake 1"] = anim(merge(
        raw("body", "scale", (0, 1, 1), (0.3, 1.08, 0.95), (0.7, 1, 1), (1.2, 1, 1)),
        raw("face", "rotate", (0, 0), (0.3, 15), (0.8, 15), (1.2, 0)),
        raw("eye", "scale", (0, 1, 0.15), (0.3, 1, 0.6), (0.8, 1, 0.6), (1.2, 1, 0.15)),
        quills((0, 1), (0.3, 1.2), (1.2, 1))))
    a["wake 2"] = anim(merge(
        raw("root", "translate", (0, 0, 0), (0.15, 0, 0.5), (0.35, 0, 0), (1.4, 0, 0)),
        raw("eye", "scale", (0, 1, 0.15), (0.1, 1.3, 1.3), (1.1, 1.3, 1.3), (1.4, 1, 0.15)),
        quills((0, 1), (0.12, 1.6), (1.0, 1.6), (1.4, 1)),
        shake("body", 0.2, 4, 6, 0.35)))
    return a


def porcupine():
    return {"format": 1, "bones": bones(), "shapes": shapes(), "animations": animations()}


OUTPUTS = [("content/rigs/Porcupine.json", porcupine)]
