#!/usr/bin/env python3
"""Writes the menu scenes (Logo, MainMenu, Comic, Credits, Donate, Bonus) in content/scenes/
and the logo's animator in content/animators/ (deterministic; run from the repo root).

Everything is drawn on a 1280x720 canvas with flat shapes; positions are canvas pixels
from the centre of the parent, y down."""
import json
import os

from content_lib import ROOT, Scene

CREAM = [0.98, 0.94, 0.84, 1]
INK = [0.16, 0.11, 0.07, 1]
BROWN = [0.55, 0.35, 0.18, 1]
DARK_BROWN = [0.36, 0.22, 0.11, 1]
MUZZLE = [0.85, 0.68, 0.47, 1]
FRUIT_RED = [0.86, 0.16, 0.14, 1]
LEAF = [0.30, 0.62, 0.22, 1]
GRASS = [0.36, 0.58, 0.25, 1]
DARK_GRASS = [0.25, 0.45, 0.19, 1]
SKY = [0.55, 0.78, 0.92, 1]
NIGHT = [0.13, 0.22, 0.30, 1]
GOLD = [0.98, 0.78, 0.22, 1]
HUNTER = [0.22, 0.40, 0.20, 1]
CLEAR = [0, 0, 0, 0]
BLACK = [0, 0, 0, 1]


# Components.

def rect(pos=(0, 0), size=(100, 100), anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5)):
    return {"type": "AnchoredRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full_rect():
    return rect(size=(0, 0), anchor_min=(0, 0), anchor_max=(1, 1))


def image(color, shape="rect", corner=10, points=None, hit=False):
    c = {"type": "UIImage", "color": color, "raycastTarget": hit, "shape": shape,
         "cornerRadius": corner}
    if points:
        c["points"] = [list(p) for p in points]
    return c


def label(text, size, color, align="center"):
    return {"type": "UIText", "color": color, "raycastTarget": False, "text": text,
            "fontSize": size, "alignment": align}


def localized(spanish, english):
    return {"type": "TolvikLocalization", "spanish": spanish, "english": english}


def call(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method, "argKind": "none"}
    if isinstance(arg, bool):
        b.update(argKind="bool", boolArg=arg)
    elif isinstance(arg, str):
        b.update(argKind="string", stringArg=arg)
    return b


def button_component(*bindings):
    return {"type": "UIButton", "interactable": True, "onDown": [], "onClick": list(bindings)}


# Pieces.

def shape(s, oid, parent, pos, size, color, kind="rect", corner=10, points=None, rotation=0):
    return s.add(oid, parent=parent, rot=(0, 0, rotation),
                 components=[rect(pos, size), image(color, kind, corner, points)])


def text(s, oid, parent, pos, size, spanish, english, font=32, color=CREAM, align="center",
         name=None):
    return s.add(oid, name=name, parent=parent,
                 components=[rect(pos, size), label(english, font, color, align),
                             localized(spanish, english)])


def button(s, oid, name, parent, pos, spanish, english, binding, size=(300, 70), extra=None,
           face=BROWN):
    """A pressable rounded button: a dark edge, a lighter face and a label."""
    comps = [rect(pos, size), image(DARK_BROWN, "roundedRect", 18, hit=True),
             button_component(binding)] + (extra or [])
    s.add(oid, name=name, parent=parent, components=comps)
    w, h = size
    shape(s, oid + "_face", oid, (0, -3), (w - 10, h - 14), face, "roundedRect", 14)
    text(s, oid + "_label", oid, (0, -3), (w - 20, h - 14), spanish, english,
         font=min(34, int(h * 0.45)))
    return oid


def camera(s, background):
    s.add("camera", name="MainCamera", components=[
        {"type": "Camera", "orthographicSize": 5.6, "isMain": True,
         "backgroundColor": background}])


def canvas(s, oid="canvas", name="Canvas", order=0):
    return s.add(oid, name=name, components=[
        {"type": "Canvas", "sortingOrder": order, "visible": True,
         "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}])


def music(s):
    s.add("music", name="MenuSong", components=[
        {"type": "MenuSong", "fadingTime": 3, "speaker": "music"},
        {"type": "Speaker", "clip": "menu_song", "volume": 1, "loop": True, "playOnStart": True}])


def navigator(s):
    return s.add("nav", name="Navigator", components=[{"type": "UISceneNavigator"}])


def back_button(s, parent, pos=(-500, 290)):
    button(s, "back", "Back", parent, pos, "Volver", "Back",
           call("nav", "UISceneNavigator", "GoToScene", "MainMenu"), size=(200, 64))


def backdrop(s, parent):
    """Sky, sun, two rolling hills and a few trees: the menus' common landscape."""
    shape(s, "sun", parent, (490, -150), (150, 150), GOLD, "ellipse")
    shape(s, "hill_back", parent, (-300, 330), (1300, 420), DARK_GRASS, "ellipse")
    shape(s, "hill_front", parent, (380, 380), (1400, 420), GRASS, "ellipse")
    for i, x in enumerate((-560, -470, 520)):
        tree(s, "tree%d" % i, parent, (x, 150), 1.0 - 0.15 * (i % 2))


def tree(s, oid, parent, pos, scale=1.0):
    x, y = pos
    shape(s, oid + "_trunk", parent, (x, y + 40 * scale), (26 * scale, 110 * scale), DARK_BROWN)
    shape(s, oid + "_crown", parent, (x, y - 40 * scale), (130 * scale, 150 * scale), LEAF,
          "ellipse")


def bear_head(s, oid, parent, pos, scale=1.0, sleepy=False):
    x, y = pos

    def part(suffix, dx, dy, w, h, color, kind="ellipse"):
        shape(s, oid + suffix, parent, (x + dx * scale, y + dy * scale), (w * scale, h * scale),
              color, kind)

    part("_ear_l", -52, -52, 48, 48, BROWN)
    part("_ear_r", 52, -52, 48, 48, BROWN)
    part("_ear_l_in", -52, -52, 24, 24, MUZZLE)
    part("_ear_r_in", 52, -52, 24, 24, MUZZLE)
    part("_head", 0, 0, 150, 130, BROWN)
    part("_muzzle", 0, 28, 70, 52, MUZZLE)
    part("_nose", 0, 16, 24, 16, INK)
    eye_h = 5 if sleepy else 16
    part("_eye_l", -30, -12, 16, eye_h, INK)
    part("_eye_r", 30, -12, 16, eye_h, INK)


def fruit(s, oid, parent, pos, scale=1.0):
    x, y = pos
    shape(s, oid + "_body", parent, (x, y), (70 * scale, 66 * scale), FRUIT_RED, "ellipse")
    shape(s, oid + "_shine", parent, (x - 14 * scale, y - 14 * scale), (16 * scale, 12 * scale),
          [1, 0.6, 0.55, 1], "ellipse")
    shape(s, oid + "_leaf", parent, (x + 14 * scale, y - 40 * scale), (30 * scale, 14 * scale),
          LEAF, "ellipse", rotation=-30)


# Scenes.

def logo_scene():
    s = Scene("Logo")
    camera(s, BLACK)
    root = canvas(s)
    s.add("logo", name="Logo", parent=root, components=[
        full_rect(), {"type": "ParamAnimator", "controller": "Logo", "speed": 1}])
    shape(s, "ring", "logo", (0, -60), (300, 300), GOLD, "ellipse")
    shape(s, "disc", "logo", (0, -60), (270, 270), NIGHT, "ellipse")
    bear_head(s, "emblem", "logo", (0, -50), 1.2)
    fruit(s, "emblem_fruit", "logo", (88, 40), 0.8)
    s.add("team", name="TeamName", parent="logo",
          components=[rect((0, 170), (800, 80)), label("FRUITBEAR TEAM", 64, CREAM)])
    text(s, "team_sub", "logo", (0, 225), (800, 40), "presenta", "presents", font=26,
         color=MUZZLE, name="TeamLine")
    s.add("curtain", name="Curtain", parent="logo", components=[full_rect(), image(BLACK)])
    s.add("screen", name="LogoScreen", components=[{"type": "Logos", "anim": "logo"}])
    return s


def main_menu_scene():
    s = Scene("MainMenu")
    camera(s, SKY)
    # The language buttons come first, so that on a first run the choice is stored before
    # any text of the menu reads it; their canvas draws over the menu's.
    lang_buttons(s, canvas(s, "lang_canvas", "LanguageCanvas", order=1))
    root = canvas(s)
    backdrop(s, root)
    shape(s, "title_board", root, (0, -250), (640, 120), DARK_BROWN, "roundedRect", 30)
    shape(s, "title_face", root, (0, -254), (624, 104), CREAM, "roundedRect", 24)
    text(s, "title", root, (0, -254), (600, 100), "Oso Frutero", "Fruit Bear", font=64,
         color=DARK_BROWN, name="Title")
    bear_head(s, "menu_bear", root, (-330, -250), 0.6)
    fruit(s, "menu_fruit", root, (330, -250), 0.9)
    rows = [
        ("play", "Play", "Jugar", "Play", call("menu", "MainMenu", "StartGame")),
        ("minigame", "Minigame", "Minijuego", "Minigame", call("menu", "MainMenu", "StartMiniGame")),
        ("credits", "Credits", "Créditos", "Credits",
         call("menu", "UISceneNavigator", "GoToScene", "Credits")),
        ("bonus", "Bonus", "Bonus", "Bonus", call("menu", "UISceneNavigator", "GoToScene", "Bonus")),
        ("exit", "Exit", "Salir", "Exit", call("menu", "MainMenu", "ExitGame")),
    ]
    for i, (oid, name, es, en, binding) in enumerate(rows):
        button(s, oid, name, root, (0, -115 + i * 82), es, en, binding,
               face=LEAF if oid == "play" else BROWN)
    s.add("menu", name="Menu", components=[
        {"type": "MainMenu"}, {"type": "UISceneNavigator"}, {"type": "AppManager"}])
    music(s)
    return s


def lang_buttons(s, root):
    for oid, name, value, other, x in (("spanish", "Spanish", "spanish", "english", 420),
                                       ("english", "English", "english", "spanish", 560)):
        s.add(oid, name=name, parent=root, components=[
            rect((x, 300), (124, 60)), image(DARK_BROWN, "roundedRect", 16, hit=True),
            button_component(call(oid, "LangSelection", "Select", True)),
            {"type": "LangSelection", "langValue": value, "other": other}])
        s.add(oid + "_border", name="selection border", parent=oid,
              components=[rect((0, 0), (140, 76)), image(GOLD, "roundedRect", 22)])
        shape(s, oid + "_face", oid, (0, 0), (114, 50), BROWN, "roundedRect", 12)
        label_text = "Español" if value == "spanish" else "English"
        text(s, oid + "_label", oid, (0, 0), (114, 50), label_text, label_text, font=24)
    text(s, "lang_caption", root, (490, 252), (300, 36), "Idioma", "Language", font=24)


def comic_scene():
    s = Scene("Comic")
    camera(s, NIGHT)
    root = canvas(s)
    text(s, "comic_title", root, (0, -300), (900, 60), "Había una vez...", "Once upon a time...",
         font=44)
    panels = [
        (-410, "El oso despierta<br>con mucha hambre", "The bear wakes up<br>very hungry",
         comic_wake),
        (0, "De pronto aparece<br>una fruta", "Suddenly a fruit<br>appears", comic_fruit),
        (410, "Pero un cazador<br>anda al acecho", "But a hunter<br>is prowling", comic_hunter),
    ]
    for i, (x, es, en, draw) in enumerate(panels):
        pid = "panel%d" % (i + 1)
        s.add(pid, name="Panel%d" % (i + 1), parent=root,
              components=[rect((x, -40), (380, 400)), image(CREAM, "roundedRect", 16)])
        shape(s, pid + "_sky", pid, (0, -40), (356, 296), SKY if i != 2 else [0.42, 0.55, 0.70, 1])
        shape(s, pid + "_ground", pid, (0, 78), (356, 60), GRASS)
        draw(s, pid)
        text(s, pid + "_caption", pid, (0, 152), (360, 80), es, en, font=25, color=INK)
    button(s, "continue", "Continue", root, (460, 285), "Continuar", "Continue",
           call("comic", "Comic", "StartEscena1"), size=(280, 70), face=LEAF)
    s.add("comic", name="ComicScreen", components=[{"type": "Comic"}])
    music(s)
    return s


def comic_wake(s, pid):
    bear_head(s, pid + "_bear", pid, (-20, 10), 0.9, sleepy=True)
    s.add(pid + "_zz", parent=pid, components=[rect((110, -120), (120, 60)),
                                                label("z Z z", 34, INK)])
    shape(s, pid + "_bubble", pid, (110, -30), (70, 50), CREAM, "ellipse")
    s.add(pid + "_rumble", parent=pid, components=[rect((110, -30), (70, 50)),
                                                    label("?!", 28, FRUIT_RED)])


def comic_fruit(s, pid):
    shape(s, pid + "_glow", pid, (0, -40), (170, 170), [1, 0.93, 0.55, 1], "ellipse")
    fruit(s, pid + "_fruit", pid, (0, -40), 1.5)
    for j, (dx, dy) in enumerate(((-110, -120), (105, -110), (-95, 30), (110, 25))):
        shape(s, "%s_spark%d" % (pid, j), pid, (dx, dy), (20, 20), GOLD, "polygon",
              points=[(0.5, 0), (0.65, 0.35), (1, 0.5), (0.65, 0.65), (0.5, 1), (0.35, 0.65),
                      (0, 0.5), (0.35, 0.35)])


def comic_hunter(s, pid):
    tree(s, pid + "_tree", pid, (-120, -10), 0.9)
    shape(s, pid + "_legs", pid, (40, 30), (50, 60), DARK_BROWN)
    shape(s, pid + "_coat", pid, (40, -30), (80, 90), HUNTER, "roundedRect", 14)
    shape(s, pid + "_head", pid, (40, -98), (50, 50), MUZZLE, "ellipse")
    shape(s, pid + "_brim", pid, (40, -118), (90, 12), DARK_BROWN, "roundedRect", 6)
    shape(s, pid + "_hat", pid, (40, -136), (56, 34), HUNTER, "roundedRect", 8)
    shape(s, pid + "_eye", pid, (28, -100), (8, 8), INK, "ellipse")
    shape(s, pid + "_gun", pid, (-10, -20), (110, 10), INK, rotation=-15)


def page(name, title_id, spanish, english, pos=(0, -270), size=(800, 70)):
    """A night-sky page with a title: the scene and its canvas."""
    s = Scene(name)
    camera(s, NIGHT)
    root = canvas(s)
    text(s, title_id, root, pos, size, spanish, english, font=56)
    return s, root


def end_page(s, root, screen=None):
    """The way back to the main menu, the page's own controller if any, and the music."""
    back_button(s, root)
    navigator(s)
    if screen:
        s.add(screen[0], name=screen[1], components=[screen[2]])
    music(s)
    return s


def credits_scene():
    s, root = page("Credits", "credits_title", "Créditos", "Credits")
    lines = [
        ("Idea y programación: Persona Uno", "Idea and code: Person One"),
        ("Dibujos y animación: Persona Dos", "Drawings and animation: Person Two"),
        ("Música y sonidos: Persona Tres", "Music and sounds: Person Three"),
        ("¡Gracias por jugar!", "Thanks for playing!"),
    ]
    for i, (es, en) in enumerate(lines):
        text(s, "credit%d" % i, root, (0, -160 + i * 70), (900, 50), es, en, font=32)
    bear_head(s, "credits_bear", root, (0, 170), 0.7)
    button(s, "donate", "Donate", root, (0, 280), "Donar", "Donate",
           call("credits", "Credits", "LoadDonate"), size=(260, 70), face=LEAF)
    return end_page(s, root, ("credits", "CreditsScreen", {"type": "Credits"}))


def donate_scene():
    s, root = page("Donate", "donate_title", "Apóyanos", "Support us", (0, -250), (900, 70))
    text(s, "donate_text", root, (0, -140), (900, 120),
         "Si te gustó el juego, puedes ayudarnos<br>a hacer el próximo.",
         "If you liked the game, you can help us<br>make the next one.", font=32)
    fruit(s, "donate_fruit", root, (0, 20), 1.6)
    button(s, "donate", "Donate", root, (0, 200), "Abrir el enlace", "Open the link",
           call("donate", "DonateLink", "Donate"), size=(360, 76), face=LEAF,
           extra=[{"type": "DonateLink", "url": "https://example.org/donate"}])
    return end_page(s, root)


def bonus_scene():
    s, root = page("Bonus", "bonus_title", "Bonus", "Bonus")
    s.add("yes", name="BonusYes", parent=root, components=[rect((0, 0), (1280, 400))])
    lizard(s, "yes_lizard", "yes", (0, -40), [0.35, 0.85, 0.25, 1])
    text(s, "yes_text", "yes", (0, 110), (1000, 110),
         "¡Encontraste todas las lagartijas!<br>Gracias por explorar cada rincón.",
         "You found every lizard!<br>Thanks for exploring every corner.", font=34, color=GOLD)
    s.add("no", name="BonusNo", parent=root, components=[rect((0, 0), (1280, 400))])
    lizard(s, "no_lizard", "no", (0, -40), [0.35, 0.38, 0.42, 1])
    text(s, "no_text", "no", (0, 110), (1000, 110),
         "Encuentra las cinco lagartijas escondidas<br>para ver el bonus.",
         "Find the five hidden lizards<br>to see the bonus.", font=34)
    return end_page(s, root, ("bonus_screen", "BonusScreen",
                              {"type": "BonusMenu", "yes": "yes", "no": "no"}))


def lizard(s, oid, parent, pos, color):
    x, y = pos
    shape(s, oid + "_tail", parent, (x - 130, y + 10), (150, 22), color, "ellipse", rotation=10)
    shape(s, oid + "_body", parent, (x, y), (180, 60), color, "ellipse")
    shape(s, oid + "_head", parent, (x + 110, y - 12), (70, 46), color, "ellipse")
    for j, (dx, dy, r) in enumerate(((-50, 30, 30), (50, 30, -30), (-50, -30, -30),
                                     (50, -30, 30))):
        shape(s, "%s_leg%d" % (oid, j), parent, (x + dx, y + dy), (16, 44), color, "ellipse",
              rotation=r)
    shape(s, oid + "_eye", parent, (x + 122, y - 22), (12, 12), INK, "ellipse")


def logo_animator():
    return {
        "format": 1,
        "parameters": [{"name": "fade out", "kind": "trigger"}],
        "clips": [
            {"name": "show", "length": 1, "tracks": [
                {"path": "Curtain", "property": "UIImage.color.a",
                 "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]},
            {"name": "hide", "length": 0.5, "tracks": [
                {"path": "Curtain", "property": "UIImage.color.a",
                 "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]},
        ],
        "states": [{"name": "Show", "clip": "show"}, {"name": "FadeOut", "clip": "hide"}],
        "defaultState": "Show",
        "transitions": [{"from": "any", "to": "FadeOut",
                         "conditions": [{"parameter": "fade out", "mode": "trigger"}]}],
    }


def main():
    for scene in (logo_scene(), main_menu_scene(), comic_scene(), credits_scene(),
                  donate_scene(), bonus_scene()):
        scene.write()
    with open(os.path.join(ROOT, "content", "animators", "Logo.json"), "w") as f:
        f.write(json.dumps(logo_animator(), indent=2) + "\n")


if __name__ == "__main__":
    main()
