#!/usr/bin/env python3
"""Writes content/scenes/Minijuego.json, the catch minigame (deterministic; run from the
repo root). The content test MinijuegoSceneTest loads it strictly and checks that the
scene saver writes it back unchanged; when they differ, the test names a file with the
saver's text to compare with."""
from content_lib import FULL, Scene, click, comp, effects_player, image, localized, polygon, rect, shape, text

GROUND_Y = -3.6

# ---- world -------------------------------------------------------------------------------


def scenery(s):
    s.add("scenery", "Scenery")
    s.add("sun", "Sun", "scenery", (-6.5, 3.8, 0), components=[shape("ellipse", (1.6, 1.6), (1, 0.87, 0.3), -20)])
    for i, (x, y, w, h, c) in enumerate([(-6, -3.2, 14, 5, (0.56, 0.78, 0.45)), (6.5, -3.4, 16, 4.4, (0.5, 0.74, 0.4)),
                                         (0, -3.6, 12, 3, (0.62, 0.82, 0.5))]):
        s.add("hill%d" % i, "Hill%d" % i, "scenery", (x, y, 0), components=[shape("ellipse", (w, h), c, -18 + i)])
    for side, x in (("Left", -8.7), ("Right", 8.7)):
        t = s.add("tree" + side, "Tree" + side, "scenery", (x, 0, 0))
        s.add("trunk" + side, "Trunk" + side, t, (0, -0.4, 0),
            components=[shape("roundedRect", (1.5, 7), (0.5, 0.33, 0.18), -6, cornerRadius=0.3)])
        s.add("bark" + side, "Bark" + side, t, (0.25 if x < 0 else -0.25, -0.8, 0),
            components=[shape("roundedRect", (0.18, 4.5), (0.42, 0.27, 0.14), -5, cornerRadius=0.08)])
        for j, (dx, dy, r) in enumerate([(0, 3.9, 2.2), (-1.3, 3.3, 1.6), (1.3, 3.4, 1.7), (0, 5.0, 1.8)]):
            s.add("crown%s%d" % (side, j), "Crown%s%d" % (side, j), t, (dx, dy, 0),
                components=[shape("ellipse", (r * 2, r * 1.6), (0.2, 0.52 - 0.03 * j, 0.22), -4)])
    # The leaves along the top, in front of the items: they drop out of the canopy.
    for i in range(11):
        x = -10 + i * 2
        s.add("canopy%d" % i, "Canopy%d" % i, "scenery", (x, 5.6 - 0.15 * (i % 2), 0),
            components=[shape("ellipse", (2.8, 1.4), (0.22 + 0.03 * (i % 3), 0.55, 0.24), 20)])


def floor(s):
    s.add("floor", "Floor", pos=(0, GROUND_Y - 0.7, 0), tag="Floor",
        components=[comp("BoxCollider2D", size=[30, 1.4]), shape("rect", (22, 1.4), (0.36, 0.62, 0.27), 2)])
    s.add("dirt", "Dirt", "floor", (0, -0.9, 0), components=[shape("rect", (22, 0.8), (0.45, 0.32, 0.2), 2)])
    for i in range(12):
        s.add("tuft%d" % i, "Tuft%d" % i, "floor", (-9.5 + i * 1.75, 0.62, 0),
            components=[polygon([[-0.3, 0], [0, 0.3], [0.3, 0]], (0.3, 0.56, 0.22), 3)])


def bear(s):
    s.add("left", "Left", pos=(-6.5, GROUND_Y, 0))
    s.add("right", "Right", pos=(6.5, GROUND_Y, 0))
    s.add("bear", "Bear", pos=(0, GROUND_Y, 0), tag="Player", components=[
        comp("RigAnimation", sortingOrder=6, rig="MinigameBear", initialAnimation="idle_sit"),
        comp("Body2D", bodyType="kinematic", fixedRotation=True),
        comp("BoxCollider2D", offset=[0, 1.2], size=[2.1, 1.5]),
        comp("RunTowards", left="left", right="right", bear="bear")])
    # The restart puts this inert controller's object and the camera at its checkpoint.
    s.add("bear_start", "BearStart", pos=(0, GROUND_Y, 0))
    s.add("camera_point", "CameraPoint", pos=(0, 0, -10))
    s.add("checkpoint_keeper", "BearCheckpoint", pos=(0, GROUND_Y, 0), components=[
        comp("BearControl", checkpoint={"respawnPoint": "bear_start", "cameraPosition": "camera_point"},
             decoy=True)])


# The spawner gives each copy its own small gravity; the templates themselves hang still
# (the physics simulates even inactive loaded bodies).
TEMPLATE_BODY = {"gravityScale": 0, "fixedRotation": True}


def fruit(s, id_, name, color, size, leaf_at):
    s.add(id_, name, pos=(0, 20, 0), active=False, components=[
        shape("ellipse", size, color, 8),
        comp("Body2D", **TEMPLATE_BODY),
        comp("CircleCollider2D", radius=0.34),
        comp("Speaker", clip="catch_good"),
        comp("MG_Object", cae="splash", particulas="splash")])
    s.add(id_ + "_shine", name + "Shine", id_, (-0.14, 0.1, 0), components=[shape("ellipse", (0.16, 0.12), (1, 1, 1, 0.55), 9)])
    s.add(id_ + "_stem", name + "Stem", id_, (0, size[1] / 2, 0), components=[shape("rect", (0.06, 0.2), (0.4, 0.25, 0.12), 9)])
    s.add(id_ + "_leaf", name + "Leaf", id_, leaf_at, (0, 0, 28),
        components=[shape("ellipse", (0.34, 0.15), (0.25, 0.68, 0.2), 10)])


def items(s):
    fruit(s, "apple", "Apple", (0.86, 0.13, 0.12), (0.72, 0.68), (0.16, 0.38, 0))
    fruit(s, "orange", "Orange", (0.98, 0.55, 0.1), (0.7, 0.7), (0.15, 0.38, 0))
    fruit(s, "lemon", "Lemon", (0.98, 0.87, 0.2), (0.84, 0.58), (0.18, 0.32, 0))
    s.add("spider", "Spider", pos=(0, 20, 0), active=False, components=[
        comp("RigAnimation", sortingOrder=8, rig="Spider", initialAnimation="idle"),
        comp("Body2D", **TEMPLATE_BODY),
        comp("CircleCollider2D", radius=0.36),
        comp("Speaker", clip="catch_bad"),
        comp("MG_Object", malo=True)])
    s.add("spider_thread", "SpiderThread", "spider", components=[
        comp("LineRenderer", sortingOrder=7, points=[[0, 0.3, 0], [0, 3.5, 0]], useWorldSpace=False,
             width=0.03, color=[0.92, 0.92, 0.95, 0.8])])
    s.add("splash", "Splash", pos=(0, 20, 0), active=False, components=[
        comp("ParticleEmitter", sortingOrder=9, playOnStart=True, looping=False, duration=0.05,
             emissionRate=0, burstCount=26, lifetime=0.7, speedMin=2, speedMax=4.5,
             spread=150, color=[0.95, 0.45, 0.15], size=0.16, gravity=[0, -12])])
    s.add("spawner", "Spawner", pos=(0, 6.4, 0), components=[
        comp("MG_Spawner", objects=["apple", "orange", "lemon", "spider"], Xoffset=6)])


# Five lizards a side, on the two trunks; each loops over three points (the list repeats
# the first at its end: the walk wraps before the last point).
def lizards(s):
    s.add("lizards", "Lizards", components=[comp("LagartijaManager", lagartijas=["lizard%d" % i for i in range(10)])])
    s.add("lizard_points", "LizardPoints")
    for i in range(10):
        side = -1 if i < 5 else 1
        row = i % 5
        x, y = side * (8.7 + (0.25 if row % 2 else -0.25)), -2.6 + row * 1.15
        loop = [(x - 0.35, y), (x + 0.35, y + 0.55), (x + 0.3, y - 0.35), (x - 0.35, y)]
        points = []
        for j, (px, py) in enumerate(loop):
            points.append(s.add("lizard%d_p%d" % (i, j), "MG_Lizard%dPoint%d" % (i, j), "lizard_points", (px, py, 0)))
        lid = s.add("lizard%d" % i, "MG_Lizard%d" % i, "lizards", (loop[0][0], loop[0][1], 0), components=[
            comp("LagartijaWalkCycle", keyPoints=points, speed=0.7, animator="lizard%d" % i,
                 pause=[1 + 0.3 * row, 3.5], walk=[1.5, 3 + 0.2 * row]),
            comp("ParamAnimator", controller="Lizard")])
        s.add(lid + "_body", "Body", lid, scale=(1.5, 1.5, 1),
            components=[comp("RigAnimation", sortingOrder=4, rig="Lizard", initialAnimation="walk")])
        s.add(lid + "_dust", "Dust", lid, components=[
            comp("ParticleEmitter", sortingOrder=5, looping=False, duration=0.05, emissionRate=0,
                 burstCount=18, lifetime=0.8, speedMax=2.5,
                 color=[0.4, 0.95, 0.25], size=0.12, gravity=[0, -4])])


def services(s):
    s.add("camera", "MainCamera", pos=(0, 0, -10), tag="MainCamera", components=[
        comp("Camera", isMain=True, backgroundColor=[0.62, 0.83, 0.96]), comp("CameraShake")])
    s.add("restarter", "Restarter", components=[comp("LevelRestarter")])
    effects_player(s, "effects", "Effects")
    s.add("manager", "Manager", components=[
        comp("MG_Manager", vidasUI=["life0", "life1", "life2"], pantallaFinal="final",
             comidaText="food_text", pata="paw")])


# ---- on-screen controls ------------------------------------------------------------------


def heart(s, id_, name, parent, x):
    s.add(id_, name, parent, components=[rect((0, 0), (0, 0), (x, 48), (58, 52)),
                                         image((0.9, 0.16, 0.22), "polygon", False, points=[
                                             [0.5, 0.25], [0.7, 0.02], [0.95, 0.1], [1, 0.35], [0.5, 1], [0, 0.35],
                                             [0.05, 0.1], [0.3, 0.02]])])


def paw_shape(s, parent, prefix, color, raycast):
    # A pad and four toes, in fractions of the parent's rectangle.
    s.add(prefix + "_pad", "Pad", parent, components=[rect((0.2, 0.42), (0.8, 0.95), (0, 0), (0, 0)),
                                                      image(color, "ellipse", raycast)])
    for k, (ax, ay) in enumerate([(0.08, 0.22), (0.3, 0.04), (0.56, 0.04), (0.78, 0.22)]):
        s.add("%s_toe%d" % (prefix, k), "Toe%d" % k, parent,
            components=[rect((ax, ay), (ax + 0.17, ay + 0.22), (0, 0), (0, 0)), image(color, "ellipse", raycast)])


def button(s, id_, name, parent, y, label, english, method, color=(0.95, 0.6, 0.2)):
    s.add(id_, name, parent, components=[rect((0.5, 0.5), (0.5, 0.5), (0, y), (360, 78)),
                                         image(color, "roundedRect", cornerRadius=20), click("canvas", "UI", method)])
    s.add(id_ + "_label", name + "Label", id_,
          components=[rect(**FULL), text(label, 30), localized(label, english)])


def canvas(s):
    s.add("canvas", "Canvas", components=[
        comp("Canvas", sortingOrder=50), rect(**FULL),
        comp("UI", menu="pause_menu", menuButton="menu_button", secretHolder="pause_menu")])
    s.add("lives", "Lives", "canvas", components=[rect(**FULL)])
    for i in range(3):
        heart(s, "life%d" % i, "Life%d" % i, "lives", 50 + 66 * i)
    s.add("menu_button", "MenuButton", "canvas", components=[
        rect((1, 0), (1, 0), (-58, 56), (76, 76)), image((1, 1, 1, 0.35), "ellipse"),
        click("canvas", "UI", "ToggleMenu")])
    paw_shape(s, "menu_button", "menu_paw", (0.42, 0.26, 0.13), False)
    # The final screen, switched on behind the closed paw.
    s.add("final", "FinalScreen", "canvas", active=False, components=[rect(**FULL), image((0.1, 0.2, 0.12, 0.82))])
    s.add("food_text", "FoodText", "final", components=[rect((0.5, 0.5), (0.5, 0.5), (0, -70), (900, 90)),
                                                        text("", 58, (1, 0.92, 0.55))])
    s.add("restart_button", "RestartButton", "final", components=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 70), (360, 84)), image((0.95, 0.6, 0.2), "roundedRect", cornerRadius=22),
        click("manager", "MG_Manager", "RestartMiniGame")])
    s.add("restart_label", "RestartLabel", "restart_button", components=[rect(**FULL), text("Otra vez", 32),
                                                                          localized("Otra vez", "Again")])
    # The pause menu: its animator shows MenuPanel while "MenuIn" is set.
    s.add("pause_menu", "PauseMenu", "canvas", components=[rect(**FULL), comp("ParamAnimator", controller="MG_Menu")])
    s.add("menu_panel", "MenuPanel", "pause_menu", active=False, components=[rect(**FULL), image((0, 0, 0, 0.55))])
    s.add("menu_box", "MenuBox", "menu_panel", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (460, 400)),
                                                           image((0.98, 0.93, 0.8), "roundedRect", cornerRadius=30)])
    button(s, "resume", "Resume", "menu_box", -110, "Seguir", "Resume", "ToggleMenu")
    button(s, "main_menu", "MainMenuButton", "menu_box", 0, "Menú", "Menu", "ReturnToMenu")
    button(s, "quit", "Quit", "menu_box", 110, "Salir", "Quit", "ExitGame", (0.8, 0.35, 0.3))
    # The paw transition: black outside a paw-shaped hole that the animator scales.
    s.add("paw", "Paw", "canvas", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (300, 300)),
                                              comp("PataUI", bear="bear", pawAnchor="paw", parentCanvas="canvas")])
    s.add("paw_anim", "PawAnimator", "paw", components=[rect(**FULL), comp("UIMask"), comp("ParamAnimator", controller="Pata")])
    s.add("hole", "Hole", "paw_anim", scale=(40, 40, 1), components=[rect(**FULL)])
    paw_shape(s, "hole", "hole", (1, 1, 1), False)
    s.add("cover", "Cover", "paw_anim", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (8000, 8000)),
                                                    image((0.05, 0.03, 0.02), target=False, ctype="InvertedMaskImage")])


def main():
    s = Scene("Minijuego")
    services(s)
    scenery(s)
    floor(s)
    lizards(s)
    bear(s)
    items(s)
    canvas(s)
    s.write()


if __name__ == "__main__":
    main()
