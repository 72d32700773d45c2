"""The spider that dangles from a branch over the bear's path, on a thread from its
anchor (the rig's root) down to its body; the thread stretches as the body moves."""
from rigs.common import anim, bone, merge, raw, stick
from rigs.spider import spider

THREAD = [0.93, 0.93, 0.96, 0.85]
REST = 2.4  # the thread's length at rest


def thread_and_body(*keys):
    """The body's drop below its rest (time, dy) and the thread's stretch that goes with it."""
    body = raw("body", "translate", *[(t, 0, dy) for t, dy in keys])
    thread = raw("thread", "scale", *[(t, (REST - dy) / REST, 1) for t, dy in keys])
    return dict(body, **thread)


def legs(amp, period, length):
    out = {}
    for i in range(8):
        a = amp if i % 2 else -amp
        keys, t = [], 0.0
        while t < length - 1e-6:
            keys += [(round(t, 4), 0), (round(t + period / 4, 4), a), (round(t + 3 * period / 4, 4), -a)]
            t += period
        keys.append((round(length, 4), 0))
        out.update(raw("leg%d" % i, "rotate", *keys))
    return out


def hanging_spider():
    rig = spider()
    bones = [bone("root", None, 0, 0), bone("thread", "root", 0, 0, -90, 1, scale=[REST, 1])]
    for b in rig["bones"][1:]:
        bones.append(dict(b, y=-REST) if b["name"] == "body" else b)
    shapes = [stick("thread", 1, 0.025, THREAD, -1)] + rig["shapes"]
    animations = {
        "idle": anim(merge(thread_and_body((0, 0), (1.0, 0.08), (2.0, 0)), legs(6, 0.8, 2.0))),
        # A bob up its thread and a drop past its rest, settling back.
        "dangle": anim(merge(thread_and_body((0, 0), (0.3, 0.9), (0.7, -0.6), (1.0, 0.2), (1.2, 0)),
                             legs(14, 0.4, 1.2))),
        # Down onto the back of the bear standing below, where it hides in the fur.
        "fall": anim(merge(thread_and_body((0, 0), (0.15, 0.2), (0.5, -0.8), (0.6, -0.65), (0.7, -0.8)),
                           raw("body", "scale", (0, 1, 1), (0.7, 1, 1), (0.9, 0.01, 0.01)),
                           raw("thread", "scale", (0.75, (REST + 0.8) / REST, 1), (0.9, 0.01, 1)),
                           legs(20, 0.3, 0.9))),
    }
    return {"format": 1, "bones": bones, "shapes": shapes, "animations": animations}


OUTPUTS = [("content/rigs/HangingSpider.json", hanging_spider)]
