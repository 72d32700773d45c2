#!/usr/bin/env python3
"""Writes content/scenes/Minijuego.json, the catch minigame (deterministic; run from the
repo root). The content test MinijuegoSceneTest loads it strictly and checks that the
scene saver writes it back unchanged; when they differ, the test names a file with the
saver's text to compare with."""
import json
import struct

OBJECTS = []


def obj(id_, name=None, parent=None, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), tag="Untagged",
        active=True, comps=()):
    o = {"id": id_, "name": name or id_}
    if parent:
        o["parent"] = parent
    o.update({"tag": tag, "active": active, "layer": 0, "position": list(pos), "rotation": list(rot),
              "scale": list(scale), "components": [dict({"type": t, "enabled": True}, **f) for t, f in comps]})
    OBJECTS.append(o)
    return id_


def shape(kind, size, color, order, **extra):
    f = {"sortingOrder": order}
    if kind != "rect":
        f["shape"] = kind
    if tuple(size) != (1, 1):
        f["size"] = list(size)
    f.update(extra)
    f["color"] = list(color)
    return ("ShapeRenderer", f)


def rect(anchor_min, anchor_max, pos, size):
    f = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    defaults = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}
    return ("AnchoredRect", {k: v for k, v in f.items() if v != defaults[k]})


def image(color, kind="rect", raycast=True, **extra):
    f = {} if tuple(color) == (1, 1, 1) else {"color": list(color)}
    if not raycast:
        f["raycastTarget"] = False
    if kind != "rect":
        f["shape"] = kind
    f.update(extra)
    return ("UIImage", f)


def text(value, size, color=(1, 1, 1)):
    f = {} if tuple(color) == (1, 1, 1) else {"color": list(color)}
    f["raycastTarget"] = False
    if value:
        f["text"] = value
    if size != 32:
        f["fontSize"] = size
    return ("UIText", f)


def click(target, component, method):
    call = {"target": target, "component": component, "method": method, "argKind": "none", "floatArg": 0,
            "intArg": 0, "stringArg": "", "boolArg": False}
    return ("UIButton", {"onClick": [call]})


FULL = ((0, 0), (1, 1), (0, 0), (0, 0))
GROUND_Y = -3.6

# ---- world -------------------------------------------------------------------------------


def scenery():
    obj("scenery", "Scenery")
    obj("sun", "Sun", "scenery", (-6.5, 3.8, 0), comps=[shape("ellipse", (1.6, 1.6), (1, 0.87, 0.3), -20)])
    for i, (x, y, w, h, c) in enumerate([(-6, -3.2, 14, 5, (0.56, 0.78, 0.45)), (6.5, -3.4, 16, 4.4, (0.5, 0.74, 0.4)),
                                         (0, -3.6, 12, 3, (0.62, 0.82, 0.5))]):
        obj("hill%d" % i, "Hill%d" % i, "scenery", (x, y, 0), comps=[shape("ellipse", (w, h), c, -18 + i)])
    for side, x in (("Left", -8.7), ("Right", 8.7)):
        t = obj("tree" + side, "Tree" + side, "scenery", (x, 0, 0))
        obj("trunk" + side, "Trunk" + side, t, (0, -0.4, 0),
            comps=[shape("roundedRect", (1.5, 7), (0.5, 0.33, 0.18), -6, cornerRadius=0.3)])
        obj("bark" + side, "Bark" + side, t, (0.25 if x < 0 else -0.25, -0.8, 0),
            comps=[shape("roundedRect", (0.18, 4.5), (0.42, 0.27, 0.14), -5, cornerRadius=0.08)])
        for j, (dx, dy, r) in enumerate([(0, 3.9, 2.2), (-1.3, 3.3, 1.6), (1.3, 3.4, 1.7), (0, 5.0, 1.8)]):
            obj("crown%s%d" % (side, j), "Crown%s%d" % (side, j), t, (dx, dy, 0),
                comps=[shape("ellipse", (r * 2, r * 1.6), (0.2, 0.52 - 0.03 * j, 0.22), -4)])
    # The leaves along the top, in front of the items: they drop out of the canopy.
    for i in range(11):
        x = -10 + i * 2
        obj("canopy%d" % i, "Canopy%d" % i, "scenery", (x, 5.6 - 0.15 * (i % 2), 0),
            comps=[shape("ellipse", (2.8, 1.4), (0.22 + 0.03 * (i % 3), 0.55, 0.24), 20)])


def floor():
    obj("floor", "Floor", pos=(0, GROUND_Y - 0.7, 0), tag="Floor",
        comps=[("BoxCollider2D", {"size": [30, 1.4]}), shape("rect", (22, 1.4), (0.36, 0.62, 0.27), 2)])
    obj("dirt", "Dirt", "floor", (0, -0.9, 0), comps=[shape("rect", (22, 0.8), (0.45, 0.32, 0.2), 2)])
    for i in range(12):
        obj("tuft%d" % i, "Tuft%d" % i, "floor", (-9.5 + i * 1.75, 0.62, 0),
            comps=[shape("polygon", (1, 1), (0.3, 0.56, 0.22), 3, points=[[-0.3, 0], [0, 0.3], [0.3, 0]])])


def bear():
    obj("left", "Left", pos=(-6.5, GROUND_Y, 0))
    obj("right", "Right", pos=(6.5, GROUND_Y, 0))
    obj("bear", "Bear", pos=(0, GROUND_Y, 0), tag="Player", comps=[
        ("RigAnimation", {"sortingOrder": 6, "rig": "Bear", "initialAnimation": "idle_sit"}),
        ("Body2D", {"bodyType": "kinematic", "fixedRotation": True}),
        ("BoxCollider2D", {"offset": [0, 1.2], "size": [2.1, 1.5]}),
        ("RunTowards", {"left": "left", "right": "right", "bear": "bear"})])
    # The restart puts this inert controller's object and the camera at its checkpoint.
    obj("bear_start", "BearStart", pos=(0, GROUND_Y, 0))
    obj("camera_point", "CameraPoint", pos=(0, 0, -10))
    obj("checkpoint_keeper", "BearCheckpoint", pos=(0, GROUND_Y, 0), comps=[
        ("BearControl", {"checkpoint": {"respawnPoint": "bear_start", "cameraPosition": "camera_point"},
                         "decoy": True})])


# The spawner gives each copy its own small gravity; the templates themselves hang still
# (the physics simulates even inactive loaded bodies).
TEMPLATE_BODY = {"gravityScale": 0, "fixedRotation": True}


def fruit(id_, name, color, size, leaf_at):
    obj(id_, name, pos=(0, 20, 0), active=False, comps=[
        shape("ellipse", size, color, 8),
        ("Body2D", TEMPLATE_BODY),
        ("CircleCollider2D", {"radius": 0.34}),
        ("Speaker", {"clip": "catch_good"}),
        ("MG_Object", {"cae": "splash", "particulas": "splash"})])
    obj(id_ + "_shine", name + "Shine", id_, (-0.14, 0.1, 0), comps=[shape("ellipse", (0.16, 0.12), (1, 1, 1, 0.55), 9)])
    obj(id_ + "_stem", name + "Stem", id_, (0, size[1] / 2, 0), comps=[shape("rect", (0.06, 0.2), (0.4, 0.25, 0.12), 9)])
    obj(id_ + "_leaf", name + "Leaf", id_, leaf_at, (0, 0, 28),
        comps=[shape("ellipse", (0.34, 0.15), (0.25, 0.68, 0.2), 10)])


def items():
    fruit("apple", "Apple", (0.86, 0.13, 0.12), (0.72, 0.68), (0.16, 0.38, 0))
    fruit("orange", "Orange", (0.98, 0.55, 0.1), (0.7, 0.7), (0.15, 0.38, 0))
    fruit("lemon", "Lemon", (0.98, 0.87, 0.2), (0.84, 0.58), (0.18, 0.32, 0))
    obj("spider", "Spider", pos=(0, 20, 0), active=False, comps=[
        ("RigAnimation", {"sortingOrder": 8, "rig": "Spider", "initialAnimation": "idle"}),
        ("Body2D", TEMPLATE_BODY),
        ("CircleCollider2D", {"radius": 0.36}),
        ("Speaker", {"clip": "catch_bad"}),
        ("MG_Object", {"malo": True})])
    obj("spider_thread", "SpiderThread", "spider", comps=[
        ("LineRenderer", {"sortingOrder": 7, "points": [[0, 0.3, 0], [0, 3.5, 0]], "useWorldSpace": False,
                          "width": 0.03, "color": [0.92, 0.92, 0.95, 0.8]})])
    obj("splash", "Splash", pos=(0, 20, 0), active=False, comps=[
        ("ParticleEmitter", {"sortingOrder": 9, "playOnStart": True, "looping": False, "duration": 0.05,
                             "emissionRate": 0, "burstCount": 26, "lifetime": 0.7, "speedMin": 2, "speedMax": 4.5,
                             "spread": 150, "color": [0.95, 0.45, 0.15], "size": 0.16, "gravity": [0, -12]})])
    obj("spawner", "Spawner", pos=(0, 6.4, 0), comps=[
        ("MG_Spawner", {"objects": ["apple", "orange", "lemon", "spider"], "Xoffset": 6})])


# Five lizards a side, on the two trunks; each loops over three points (the list repeats
# the first at its end: the walk wraps before the last point).
def lizards():
    obj("lizards", "Lizards", comps=[("LagartijaManager", {"lagartijas": ["lizard%d" % i for i in range(10)]})])
    obj("lizard_points", "LizardPoints")
    for i in range(10):
        side = -1 if i < 5 else 1
        row = i % 5
        x, y = side * (8.7 + (0.25 if row % 2 else -0.25)), -2.6 + row * 1.15
        loop = [(x - 0.35, y), (x + 0.35, y + 0.55), (x + 0.3, y - 0.35), (x - 0.35, y)]
        points = []
        for j, (px, py) in enumerate(loop):
            points.append(obj("lizard%d_p%d" % (i, j), "MG_Lizard%dPoint%d" % (i, j), "lizard_points", (px, py, 0)))
        lid = obj("lizard%d" % i, "MG_Lizard%d" % i, "lizards", (loop[0][0], loop[0][1], 0), comps=[
            ("LagartijaWalkCycle", {"keyPoints": points, "speed": 0.7, "animator": "lizard%d" % i,
                                    "pause": [1 + 0.3 * row, 3.5], "walk": [1.5, 3 + 0.2 * row]}),
            ("ParamAnimator", {"controller": "Lizard"})])
        obj(lid + "_body", "Body", lid, scale=(1.5, 1.5, 1),
            comps=[("RigAnimation", {"sortingOrder": 4, "rig": "Lizard", "initialAnimation": "walk"})])
        obj(lid + "_dust", "Dust", lid, comps=[
            ("ParticleEmitter", {"sortingOrder": 5, "looping": False, "duration": 0.05, "emissionRate": 0,
                                 "burstCount": 18, "lifetime": 0.8, "speedMax": 2.5,
                                 "color": [0.4, 0.95, 0.25], "size": 0.12, "gravity": [0, -4]})])


def services():
    obj("camera", "MainCamera", pos=(0, 0, -10), tag="MainCamera", comps=[
        ("Camera", {"isMain": True, "backgroundColor": [0.62, 0.83, 0.96]}), ("CameraShake", {})])
    obj("restarter", "Restarter", comps=[("LevelRestarter", {})])
    obj("effects", "Effects", comps=[
        ("Speaker", {}),
        ("EventDrivenAudio", {"speaker": "effects", "footstep": "footstep", "footstep2": "footstep2",
                              "strongFootstep": "strong_footstep", "cry": "cry", "cryALot": "cry_a_lot",
                              "cryWtf": "cry_wtf1", "cryWtf2": "cry_wtf2", "randomCry": ["random_cry"],
                              "fall": "fall", "slide": "slide", "hiss": "hiss"})])
    obj("manager", "Manager", comps=[
        ("MG_Manager", {"vidasUI": ["life0", "life1", "life2"], "pantallaFinal": "final",
                        "comidaText": "food_text", "pata": "paw"})])


# ---- on-screen controls ------------------------------------------------------------------


def heart(id_, name, parent, x):
    obj(id_, name, parent, comps=[rect((0, 0), (0, 0), (x, 48), (58, 52)),
                                  image((0.9, 0.16, 0.22), "polygon", False, points=[
                                      [0.5, 0.25], [0.7, 0.02], [0.95, 0.1], [1, 0.35], [0.5, 1], [0, 0.35],
                                      [0.05, 0.1], [0.3, 0.02]])])


def paw_shape(parent, prefix, color, raycast):
    # A pad and four toes, in fractions of the parent's rectangle.
    obj(prefix + "_pad", "Pad", parent, comps=[rect((0.2, 0.42), (0.8, 0.95), (0, 0), (0, 0)),
                                               image(color, "ellipse", raycast)])
    for k, (ax, ay) in enumerate([(0.08, 0.22), (0.3, 0.04), (0.56, 0.04), (0.78, 0.22)]):
        obj("%s_toe%d" % (prefix, k), "Toe%d" % k, parent,
            comps=[rect((ax, ay), (ax + 0.17, ay + 0.22), (0, 0), (0, 0)), image(color, "ellipse", raycast)])


def button(id_, name, parent, y, label, method, color=(0.95, 0.6, 0.2)):
    obj(id_, name, parent, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, y), (360, 78)),
                                  image(color, "roundedRect", cornerRadius=20), click("canvas", "UI", method)])
    obj(id_ + "_label", name + "Label", id_, comps=[rect(*FULL), text(label, 30)])


def canvas():
    obj("canvas", "Canvas", comps=[
        ("Canvas", {"sortingOrder": 50}), rect(*FULL),
        ("UI", {"menu": "pause_menu", "menuButton": "menu_button", "secretHolder": "pause_menu"})])
    obj("lives", "Lives", "canvas", comps=[rect(*FULL)])
    for i in range(3):
        heart("life%d" % i, "Life%d" % i, "lives", 50 + 66 * i)
    obj("menu_button", "MenuButton", "canvas", comps=[
        rect((1, 0), (1, 0), (-58, 56), (76, 76)), image((1, 1, 1, 0.35), "ellipse"),
        click("canvas", "UI", "ToggleMenu")])
    paw_shape("menu_button", "menu_paw", (0.42, 0.26, 0.13), False)
    # The final screen, switched on behind the closed paw.
    obj("final", "FinalScreen", "canvas", active=False, comps=[rect(*FULL), image((0.1, 0.2, 0.12, 0.82))])
    obj("food_text", "FoodText", "final", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -70), (900, 90)),
                                                 text("", 58, (1, 0.92, 0.55))])
    obj("restart_button", "RestartButton", "final", comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 70), (360, 84)), image((0.95, 0.6, 0.2), "roundedRect", cornerRadius=22),
        click("manager", "MG_Manager", "RestartMiniGame")])
    obj("restart_label", "RestartLabel", "restart_button", comps=[rect(*FULL), text("Otra vez / Again", 32)])
    # The pause menu: its animator shows MenuPanel while "MenuIn" is set.
    obj("pause_menu", "PauseMenu", "canvas", comps=[rect(*FULL), ("ParamAnimator", {"controller": "MG_Menu"})])
    obj("menu_panel", "MenuPanel", "pause_menu", active=False, comps=[rect(*FULL), image((0, 0, 0, 0.55))])
    obj("menu_box", "MenuBox", "menu_panel", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (460, 400)),
                                                    image((0.98, 0.93, 0.8), "roundedRect", cornerRadius=30)])
    button("resume", "Resume", "menu_box", -110, "Seguir / Resume", "ToggleMenu")
    button("main_menu", "MainMenuButton", "menu_box", 0, "Menú / Menu", "ReturnToMenu")
    button("quit", "Quit", "menu_box", 110, "Salir / Quit", "ExitGame", (0.8, 0.35, 0.3))
    # The paw transition: black outside a paw-shaped hole that the animator scales.
    obj("paw", "Paw", "canvas", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (300, 300)),
                                       ("PataUI", {"bear": "bear", "pawAnchor": "paw", "parentCanvas": "canvas"})])
    obj("paw_anim", "PawAnimator", "paw", comps=[rect(*FULL), ("UIMask", {}), ("ParamAnimator", {"controller": "Pata"})])
    obj("hole", "Hole", "paw_anim", scale=(40, 40, 1), comps=[rect(*FULL)])
    paw_shape("hole", "hole", (1, 1, 1), False)
    obj("cover", "Cover", "paw_anim", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (8000, 8000)),
                                             ("InvertedMaskImage", {"color": [0.05, 0.03, 0.02],
                                                                    "raycastTarget": False})])


def single(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def scalar(v):
    """Numbers as the saver writes floats: whole ones as integers, others with the fewest
    digits that read back as the same single-precision value."""
    if isinstance(v, float):
        if single(v).is_integer():
            return str(int(single(v)))
        for digits in range(1, 10):
            text = "%.*g" % (digits, v)
            if single(float(text)) == single(v):
                return repr(float(text))
    return json.dumps(v, ensure_ascii=False)


def layout(v, indent=0):
    """The scene saver's layout: two spaces, one value a line, number lists on one line."""
    if not isinstance(v, (dict, list)):
        return scalar(v)
    if not v:
        return "{}" if isinstance(v, dict) else "[]"
    if isinstance(v, list) and all(isinstance(e, (int, float)) and not isinstance(e, bool) for e in v):
        return "[" + ", ".join(scalar(e) for e in v) + "]"
    pad = " " * (indent + 2)
    items = v.items() if isinstance(v, dict) else ((None, e) for e in v)
    lines = [pad + (scalar(k) + ": " if k is not None else "") + layout(e, indent + 2) for k, e in items]
    open_, close = ("{", "}") if isinstance(v, dict) else ("[", "]")
    return open_ + "\n" + ",\n".join(lines) + "\n" + " " * indent + close


def main():
    services()
    scenery()
    floor()
    lizards()
    bear()
    items()
    canvas()
    doc = {"format": 1, "name": "Minijuego", "objects": OBJECTS}
    with open("content/scenes/Minijuego.json", "w") as f:
        f.write(layout(doc) + "\n")


if __name__ == "__main__":
    main()
