#!/usr/bin/env python3
"""Writes content/scenes/Escena1.json: the story level, screens 1 and 2.

Deterministic; run from the repo root: python3 tools/gen_escena1.py
The file is laid out as the engine's scene saver writes it (two-space indentation, one
value a line, vectors on one line, components holding only fields that differ from their
defaults), so that loading and saving it gives the same bytes.

World layout: a screen is about 20 units wide, the ground line at y = -3. Screen 1 is
centred at x = 0, screen 2 at x = 20, the start of screen 3 at x = 40. The camera looks
from z = -10; every camera marker sits at that depth too, since a restart and a screen
change move the camera to the marker's whole position.
"""
import sys

from content_lib import (FULL, WHITE, Scene, binding, comp, effects_player, image, localized, polygon,
                         rect, shape, text, vec)

GROUND_Y = -3.0
CAMERA_Z = -10.0
DRAG_LAYER = 8  # the drag surface's layer in the pointer ray's mask

# --- colours -------------------------------------------------------------------------
SKY = [0.56, 0.8, 0.95]
EARTH = [0.45, 0.31, 0.19]
GRASS = [0.36, 0.66, 0.26]
GRASS_DARK = [0.27, 0.52, 0.2]
HILL = [0.6, 0.8, 0.5]
HILL_FAR = [0.7, 0.85, 0.65]
TRUNK = [0.42, 0.27, 0.15]
LEAVES = [0.2, 0.55, 0.22]
LEAVES_LIGHT = [0.3, 0.65, 0.28]
FRUIT_RED = [0.86, 0.12, 0.12]
PAW_BROWN = [0.36, 0.22, 0.12]
BAR_BLACK = [0.05, 0.04, 0.04]
BUTTON = [0.95, 0.87, 0.7]
BUTTON_TEXT = [0.3, 0.18, 0.08]

# --- sorting orders --------------------------------------------------------------------
BACK_FAR, BACK, SCENERY, BEAR, GROUND, FRONT, FRUIT, BARS = -30, -20, -5, 5, 10, 12, 20, 100


# --- world pieces -------------------------------------------------------------------------
def marker(s, oid, name, x, y, z=0.0, parent=None):
    return s.add(oid, name, parent=parent, pos=(x, y, z))


def camera_marker(s, oid, name, x, y, size):
    fields = {} if size == 5.6 else {"orthographicSize": size}
    # Only its size is read; disabled, it never draws nor counts as the main camera.
    return s.add(oid, name, pos=(x, y, CAMERA_Z), components=[comp("Camera", False, **fields)])


def tree(s, oid, x, height=4.2, crown=3.2, order=SCENERY):
    s.add(oid, "Scenery tree", pos=(x, GROUND_Y, 0))
    s.add(oid + "-trunk", "Trunk shape", oid, pos=(0, height / 2, 0),
          components=[shape("roundedRect", (0.6, height), TRUNK, order, cornerRadius=0.2)])
    s.add(oid + "-crown", "Crown", oid, pos=(0, height + 0.6, 0),
          components=[shape("ellipse", (crown, crown * 0.8), LEAVES, order + 1)])
    s.add(oid + "-crown2", "Crown", oid, pos=(-crown * 0.3, height + 0.1, 0),
          components=[shape("ellipse", (crown * 0.7, crown * 0.55), LEAVES_LIGHT, order + 2)])
    s.add(oid + "-crown3", "Crown", oid, pos=(crown * 0.32, height + 0.2, 0),
          components=[shape("ellipse", (crown * 0.65, crown * 0.5), LEAVES, order + 2)])


def bush(s, oid, x, width=1.8, order=SCENERY + 4):
    s.add(oid, "Scenery bush", pos=(x, GROUND_Y, 0))
    s.add(oid + "-a", "Leaves", oid, pos=(0, width * 0.3, 0),
          components=[shape("ellipse", (width, width * 0.7), GRASS_DARK, order)])
    s.add(oid + "-b", "Leaves", oid, pos=(-width * 0.3, width * 0.22, 0),
          components=[shape("ellipse", (width * 0.6, width * 0.5), LEAVES_LIGHT, order + 1)])


def cloud(s, oid, x, y, w):
    s.add(oid, "Cloud", pos=(x, y, 0), components=[shape("ellipse", (w, w * 0.4), WHITE, BACK_FAR)])
    s.add(oid + "-puff", "Cloud puff", oid, pos=(w * 0.15, w * 0.15, 0),
          components=[shape("ellipse", (w * 0.55, w * 0.4), WHITE, BACK_FAR)])


def scenery(s):
    s.add("sun", "Sun", pos=(-7.5, 4.1, 0), components=[shape("ellipse", (1.6, 1.6), [1, 0.9, 0.4], BACK_FAR - 1)])
    for i, (x, y, w) in enumerate([(-3, 4.3, 3), (5.5, 3.6, 2.4), (16, 4.4, 3.2), (26, 3.8, 2.6), (38, 4.2, 3)]):
        cloud(s, "cloud%d" % (i + 1), x, y, w)
    for i, (x, w, h, c, o) in enumerate([(-6, 14, 5, HILL_FAR, BACK_FAR), (8, 16, 6, HILL_FAR, BACK_FAR),
                                         (24, 18, 5.5, HILL_FAR, BACK_FAR), (40, 16, 5, HILL_FAR, BACK_FAR), (52, 14, 4.4, HILL_FAR, BACK_FAR),
                                         (1, 12, 3.4, HILL, BACK), (17, 14, 3.8, HILL, BACK),
                                         (31, 12, 3.2, HILL, BACK)]):
        s.add("hill%d" % (i + 1), "Hill", pos=(x, GROUND_Y, 0),
              components=[shape("ellipse", (w, h), c, o)])
    # The ground is drawn over the bear so that the climb up out of the ground is hidden.
    s.add("ground", "Ground", pos=(20, GROUND_Y - 2.6, 0),
          components=[shape("rect", (80, 5), EARTH, GROUND)])
    s.add("grass", "Grass", pos=(20, GROUND_Y - 0.1, 0),
          components=[shape("rect", (80, 0.35), GRASS, GROUND + 1)])
    # Grass tufts and flowers along the front edge of the path, every screen alike.
    for i, x in enumerate([-9.2, -4.4, -0.6, 3.1, 6.4, 10.8, 14.6, 19.4, 24.8, 27.1, 31.5, 35.2, 41.0]):
        s.add("tuft%d" % (i + 1), "Grass tuft", pos=(x, GROUND_Y - 0.2, 0), components=[
            polygon([(-0.3, 0), (-0.2, 0.35), (-0.1, 0.05), (0, 0.45), (0.1, 0.05), (0.22, 0.32), (0.3, 0)],
                    GRASS_DARK, GROUND + 2)])
        if i % 3 == 1:
            s.add("flower%d" % (i + 1), "Flower", "tuft%d" % (i + 1), pos=(0.45, 0.3, 0),
                  components=[shape("ellipse", (0.2, 0.2), [1, 0.85, 0.3] if i % 2 else [0.95, 0.5, 0.7],
                                    GROUND + 3)])
    # Screen 1: the clearing. The eating tree and the bush come around x = 0 to 6.
    tree(s, "tree-s1a", -8.6, height=4.6, crown=3.6)
    tree(s, "tree-s1b", 7.9, height=4.0, crown=3.0)
    bush(s, "bush-s1a", -6.9, 1.4)
    bush(s, "bush-s1b", 9.0, 1.2)
    # Screen 2: the snake tree (its real prop comes later) and a smaller tree.
    s.add("snaketree-shape", "Snake tree shape", pos=(22.5, GROUND_Y, 0))
    s.add("snaketree-trunk", "Trunk shape", "snaketree-shape", pos=(0, 2.4, 0),
          components=[polygon([(-0.6, -2.4), (0.6, -2.4), (0.4, 2.4), (-0.4, 2.4)], TRUNK, SCENERY)])
    s.add("snaketree-branch", "Branch", "snaketree-shape", pos=(-1.4, 3.9, 0), rot=(0, 0, 25),
          components=[shape("roundedRect", (2.6, 0.35), TRUNK, SCENERY, cornerRadius=0.15)])
    s.add("snaketree-crown", "Crown", "snaketree-shape", pos=(0, 5.6, 0),
          components=[shape("ellipse", (5.2, 3.4), LEAVES, SCENERY + 1)])
    s.add("snaketree-crown2", "Crown", "snaketree-shape", pos=(-2.3, 4.7, 0),
          components=[shape("ellipse", (2.6, 1.8), LEAVES_LIGHT, SCENERY + 2)])
    tree(s, "tree-s2a", 28.2, height=3.6, crown=2.8)
    bush(s, "bush-s2a", 12.0, 1.3)
    tree(s, "tree-s3a", 37.0, height=4.4, crown=3.4)


# --- the bear -------------------------------------------------------------------------------
BEAR_START_X = -7.6
START_SPOT_X = -5.0


def rig(**fields):
    # Both rigs start hidden: the opening shows the bear, the jump shows the decoy.
    return comp("RigAnimation", sortingOrder=BEAR, visible=False, rig="Bear", **fields)


def bear(s):
    s.add("bear", "Bear", pos=(BEAR_START_X, GROUND_Y, 0), tag="Player", components=[
        rig(initialAnimation="idle_sit"),
        comp("BoxCollider2D", offset=vec((0, 0.9)), size=vec((1.1, 1.8))),
        comp("WalkTowards", animations="bear", bear="bear", front="bear-front", back="bear-back"),
        comp("BearControl", decoyBear="decoy", anim="bear", fruta="handle", walk="bear",
             jumpOffset="jump-offset",
             checkpoint={"respawnPoint": "start-spot", "cameraPosition": "camera-s1"}),
    ])
    s.add("bear-center", "Bear centre", "bear", pos=(0, 0.9, 0))
    for oid, name, x in (("bear-front", "Front feeler", 1.1), ("bear-back", "Back feeler", -1.1)):
        s.add(oid, name, "bear", pos=(x, 0.9, 0), components=[
            comp("Raycaster", source="bear-center", bearCollider="bear")])
    # The decoy plays the jump from the bear's own place; the landing marker sits where
    # "jump_front" ends, 4 units ahead in the bear's facing.
    s.add("decoy", "DecoyBear", "bear", components=[
        rig()])
    s.add("jump-offset", "Jump landing", "decoy", pos=(4, 0, 0))


def fruit(s):
    s.add("fruit-rest", "Fruit rest", pos=(0, -40, 0))
    s.add("handle", "Fruit handle", pos=(0, -40, 0), components=[
        comp("Body2D", bodyType="kinematic"),
        comp("DragObject", bear="bear", raycastLayerMask=1 << DRAG_LAYER, uiFruit="fruit-button",
             fruit="fruit", defaultPosition="fruit-rest"),
    ])
    s.add("fruit", "Fruit", pos=(0, -40, 0), components=[
        comp("Body2D", bodyType="kinematic", gravityScale=0, fixedRotation=True, linearDamping=4),
        # A trigger, so that the bear's feeler never takes the fruit for an obstacle.
        comp("CircleCollider2D", isTrigger=True, radius=0.3),
        # Critically damped: the fruit settles on the finger without swaying past it, so
        # the bear's last steps point the way it came to the fruit.
        comp("SpringJoint2D", connectedBody="handle", distance=0, frequency=4, dampingRatio=1,
             maxDistance=1.5),
        shape("ellipse", (0.62, 0.6), FRUIT_RED, FRUIT),
        comp("FruitSorting", bear="bear", behindOrder=BEAR - 2),
    ])
    s.add("fruit-shine", "Fruit shine", "fruit", pos=(-0.12, 0.12, 0),
          components=[shape("ellipse", (0.16, 0.12), [1, 0.6, 0.6], FRUIT + 1)])
    s.add("fruit-leaf", "Fruit leaf", "fruit", pos=(0.1, 0.36, 0), rot=(0, 0, -30),
          components=[shape("ellipse", (0.3, 0.14), GRASS, FRUIT + 1)])
    # The pointer ray lands on this box, facing the camera, across all the screens.
    s.add("drag-surface", "Drag surface", pos=(20, 0, 0), components=[
        comp("BoxCollider3D", size=vec((160, 60, 0.2)), layer=DRAG_LAYER)])


def camera(s):
    s.add("camera", "MainCamera", pos=(0, 0, CAMERA_Z), tag="MainCamera", components=[
        comp("Camera", isMain=True, backgroundColor=vec(SKY)),
        comp("CameraShake"),
    ])
    # Letterbox bars: children of the camera so that they stay on screen. The animator
    # slides Top and Bottom by one unit; the 1.25 scale and the bars' offsets make that
    # travel take each bar fully off screen at both zooms (5.6 and 6).
    s.add("franjas", "Franjas", "camera", pos=(0, 0, 10), scale=(1, 1.25, 1), components=[
        comp("ParamAnimator", controller="Franjas"),
        comp("FranjasInteractionGuard", anim="franjas", guard="input-blocker"),
    ])
    for oid, name, y in (("franjas-top", "Top", 1), ("franjas-bottom", "Bottom", -1)):
        s.add(oid, name, "franjas", pos=(0, y, 0))
        s.add(oid + "-bar", "Bar", oid, pos=(0, 4.85 if y > 0 else -4.85, 0),
              components=[shape("rect", (40, 2), BAR_BLACK, BARS)])


def markers(s):
    marker(s, "start-spot", "Start spot", START_SPOT_X, GROUND_Y)
    camera_marker(s, "camera-s1", "Screen 1 camera", 0, 0, 5.6)
    camera_marker(s, "camera-s2", "Screen 2 camera", 20, 0.4, 6)
    camera_marker(s, "camera-s3", "Screen 3 camera", 40, 0, 5.6)
    # Far enough into each screen that the transition's walk outlasts the camera's glide.
    marker(s, "checkpoint1", "Checkpoint1", 15.0, GROUND_Y)
    marker(s, "checkpoint2", "Checkpoint2", 35.0, GROUND_Y)


TRANSITION_TIME = 0.15


def screen_change(s, n, x, camera_id, entry_id):
    oid = "screen-change%d" % n
    s.add(oid, "ScreenChange%d" % n, pos=(x, GROUND_Y + 3, 0), components=[
        comp("BoxCollider2D", isTrigger=True, size=vec((0.6, 8))),
        # A short smooth time: the glide settles on the marker (within 0.05 after about
        # 0.65 s) before the transition's walk to the entry point ends.
        comp("ChangeScene", transitionTime=TRANSITION_TIME, targetCamera=camera_id, transition="transition%d" % n,
             checkpoint={"respawnPoint": entry_id}),
    ])
    s.add("transition%d" % n, "Transition%d" % n, components=[
        comp("TransitionCinematic", franjas="franjas", walkTarget=entry_id, bear="bear")])


def level_pieces(s):
    s.add("opening", "Opening", components=[
        comp("StartCinematic", franjas="franjas", animations="bear", bear="bear",
             walkTarget="start-spot")])
    screen_change(s, 1, 9.5, "camera-s2", "checkpoint1")
    screen_change(s, 2, 29.6, "camera-s3", "checkpoint2")
    s.add("restart-keeper", "Restart keeper", components=[comp("LevelRestarter")])
    s.add("teleporter", "Teleporter", components=[
        comp("Teleporter", scenes=["screen-change1", "screen-change2"])])
    effects_player(s, "effects", "Effects player")
    s.add("ui-guard", "UI guard", components=[comp("UIGuard", ui="canvas")])


# --- the in-game canvas -----------------------------------------------------------------------
def paw_shape(s, prefix, parent, scale, color, role="Toe", pad_y=12):
    """A paw of plain images: the pad and four toes, laid out in a 100-pixel square."""
    s.add(prefix + "-pad", "Pad", parent, components=[
        rect(pos=(0, pad_y * scale), size=(58 * scale, 48 * scale)), image(color, "ellipse", False)])
    for i, (x, y) in enumerate([(-32, -14), (-12, -32), (12, -32), (32, -14)]):
        s.add("%s-toe%d" % (prefix, i + 1), "%s%d" % (role, i + 1), parent, components=[
            rect(pos=(x * scale, y * scale), size=(20 * scale, 24 * scale)),
            image(color, "ellipse", False)])


def menu_button(s, label_id, name, y, label, english, method):
    s.add(label_id, name, "pause-menu", components=[
        rect(pos=(0, y), size=(340, 64)),
        image(BUTTON, "roundedRect", cornerRadius=16),
        comp("UIButton", onClick=[binding("canvas", "UI", method)]),
    ])
    s.add(label_id + "-label", "Label", label_id,
          components=[rect(**FULL), text(label, 30, BUTTON_TEXT), localized(label, english)])


# A lizard seen from the side, head to the right, in fractions of its slot.
LIZARD = [(0.04, 0.52), (0.3, 0.47), (0.45, 0.4), (0.74, 0.38), (0.96, 0.48), (0.8, 0.57),
          (0.72, 0.59), (0.76, 0.72), (0.68, 0.72), (0.63, 0.61), (0.5, 0.62), (0.45, 0.64),
          (0.47, 0.76), (0.39, 0.76), (0.37, 0.62), (0.3, 0.57)]


def secrets_panel(s):
    s.add("secrets", "SecretsPanel", "canvas", components=[
        rect(anchor_min=(0.5, 0), pivot=(0.5, 0), pos=(0, -150), size=(560, 110)),
        image([0.15, 0.1, 0.05, 0.75], "roundedRect", False, cornerRadius=20),
        comp("ParamAnimator", controller="SecretsPanel"),
    ])
    for i in range(5):
        slot = "slot%d" % i
        s.add(slot, "Slot%d" % i, "secrets", components=[
            rect(pos=(-220 + 110 * i, 0), size=(92, 84)),
            image([1, 1, 1, 0.15], "roundedRect", False, cornerRadius=12),
            comp("ParamAnimator", controller="SecretSlot"),
            comp("LagartijaUI", anim=slot),
        ])
        s.add(slot + "-lizard", "Lizard", slot, components=[
            rect(**FULL), image([0.3, 0.3, 0.3, 0.7], "polygon", False, points=[vec(p) for p in LIZARD])])


def pause_menu(s):
    s.add("pause-menu", "PauseMenu", "canvas", components=[
        rect(pos=(0, -900), size=(440, 440)),
        image([0.2, 0.13, 0.07, 0.9], "roundedRect", cornerRadius=28),
        comp("ParamAnimator", controller="PauseMenu"),
    ])
    s.add("pause-title", "Title", "pause-menu", components=[
        rect(pos=(0, -160), size=(400, 60)), text("Pausa", 44, [1, 0.95, 0.85]),
        localized("Pausa", "Paused")])
    menu_button(s, "resume", "Resume", -80, "Continuar", "Resume", "ToggleMenu")
    menu_button(s, "restart", "Restart", 0, "Reiniciar", "Restart", "RestartGame")
    menu_button(s, "main-menu", "MainMenuButton", 80, "Menú principal", "Main menu", "ReturnToMenu")
    menu_button(s, "quit", "Quit", 160, "Salir", "Quit", "ExitGame")


def canvas(s):
    s.add("canvas", "GameCanvas", components=[
        comp("Canvas", sortingOrder=10),
        comp("UI", pawOff="menu-button", menu="pause-menu", menuButton="menu-button",
             secretHolder="secrets", lagartijas=["slot%d" % i for i in range(5)]),
    ])
    s.add("fruit-button", "FruitButton", "canvas", components=[
        # Top left, far above every place where the bear waits: a press on the button must
        # not count as bringing the fruit to the bear.
        rect(anchor_min=(0, 0), pivot=(0, 0), pos=(28, 28), size=(130, 130)),
        image([1, 1, 1, 0.45], "ellipse"),
        comp("UIButton", onDown=[binding("fruit-button", "UIFruit", "StartDragging")]),
        comp("UIFruit", gameFruit="handle", buttonFruit="fruit-icon"),
    ])
    s.add("fruit-icon", "Fruit icon", "fruit-button", components=[
        rect(size=(80, 76)), image(FRUIT_RED, "ellipse", False)])
    s.add("fruit-icon-leaf", "Fruit icon leaf", "fruit-icon", rot=(0, 0, 30), components=[
        rect(pos=(12, -42), size=(34, 16)), image(GRASS, "ellipse", False)])
    s.add("fruit-icon-shine", "Fruit icon shine", "fruit-icon", components=[
        rect(pos=(-16, -14), size=(18, 14)), image([1, 0.6, 0.6], "ellipse", False)])
    # Paw prints are copied from this template under the canvas, placed by the pointer's
    # screen position, so the anchors are the canvas's top-left corner.
    s.add("touch-paws", "Touch paws", "canvas", components=[
        comp("TouchIndicatorSpawner", canvas="canvas", paw="paw-print")])
    # The template is active under an inactive holder: it never plays itself, and its
    # copies, made outside the holder, start active.
    s.add("templates", "Templates", "touch-paws", active=False)
    s.add("paw-print", "Paw print", "templates", components=[
        rect(anchor_min=(0, 0), size=(60, 60)),
        comp("ParamAnimator", controller="PawPrint"),
        comp("TouchIndicator"),
    ])
    paw_shape(s, "paw-print", "paw-print", 0.6, [1, 1, 1, 0.8])
    # Swallows presses while the bars are in; the menu controls stay above it.
    s.add("input-blocker", "Input blocker", "canvas", active=False, components=[
        rect(**FULL), image([0, 0, 0, 0])])
    s.add("menu-button", "MenuButton", "canvas", components=[
        rect(anchor_min=(1, 0), pivot=(1, 0), pos=(-24, 24), size=(100, 100)),
        image([1, 1, 1, 0.4], "ellipse"),
        comp("UIButton", onClick=[binding("canvas", "UI", "ToggleMenu")]),
        comp("ParamAnimator", controller="MenuPaw"),
    ])
    paw_shape(s, "menu-paw", "menu-button", 0.8, PAW_BROWN)
    secrets_panel(s)
    pause_menu(s)
    # The paw transition: a black cover drawn outside a paw-shaped hole that the animator
    # shrinks over the bear ("in") and grows again ("out").
    s.add("paw", "Paw", "canvas", components=[
        rect(**FULL),
        comp("UIMask"),
        comp("ParamAnimator", controller="Pata"),
        comp("PataUI", bear="bear", pawAnchor="paw-hole", parentCanvas="canvas"),
    ])
    # Opened, the animator scales the hole by 40: the pad then covers the whole screen
    # from wherever the bear stands.
    s.add("paw-hole", "Hole", "paw", scale=(40, 40, 1), components=[rect()])
    paw_shape(s, "paw-hole", "paw-hole", 1.7, WHITE, pad_y=0)
    s.add("paw-cover", "Cover", "paw", components=[
        rect(**FULL), image(BAR_BLACK, target=False, ctype="InvertedMaskImage")])


def build():
    s = Scene("Escena1")
    camera(s)
    scenery(s)
    markers(s)
    # The drag handle updates before the bear: in the frame of a drop the bear then already
    # sees that the fruit is no longer followed, and does not turn towards its rest point.
    fruit(s)
    bear(s)
    level_pieces(s)
    canvas(s)
    return s


def main():
    scene = build()
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        sys.exit(0 if scene.matches_file() else 1)
    scene.write()


if __name__ == "__main__":
    main()
