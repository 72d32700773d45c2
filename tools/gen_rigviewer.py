#!/usr/bin/env python3
"""Writes content/scenes/RigViewer.json: the bear rig playing every animation in turn,
a sun driven by an animator parameter, a particle burst, a line, texts in both
languages and a button."""
from content_lib import FULL, Scene, click, comp, image, rect, shape, text

INK = [0.1, 0.1, 0.3]


def world(s):
    s.add("camera", "MainCamera", pos=(0, 0, -10), components=[
        comp("Camera", isMain=True, backgroundColor=[0.55, 0.78, 0.95])])
    s.add("ground", "Ground", pos=(0, -4.5, 0), components=[shape("rect", (24, 3), [0.35, 0.6, 0.25])])
    s.add("bear", "Bear", pos=(-2, -3, 0), components=[
        comp("RigAnimation", sortingOrder=5, rig="Bear"),
        comp("Speaker"),
        comp("RigShowcase", rig="bear", sun="sun", burst="sparks", speaker="bear")])
    s.add("sparks", "Sparks", pos=(-2, -1, 0), components=[
        comp("ParticleEmitter", sortingOrder=8, burstCount=24, lifetime=0.8, speedMin=1, speedMax=3,
             color=[1, 0.85, 0.2], size=0.12, gravity=[0, -4])])
    s.add("branch", "Branch", pos=(4, 3.2, 0), components=[
        shape("roundedRect", (5, 0.4), [0.45, 0.3, 0.15], cornerRadius=0.2)])
    s.add("thread", "Thread", pos=(5, 3, 0), components=[
        comp("LineRenderer", useWorldSpace=False, points=[[0, 0], [0.2, -2.2]], width=0.04,
             color=[0.1, 0.1, 0.1])])
    s.add("spider", "Spider", pos=(5.2, 0.6, 0), components=[
        shape("ellipse", (0.5, 0.4), [0.05, 0.05, 0.05], 3)])
    s.add("sun", "Sun", pos=(-7, 3.6, 0), components=[
        shape("ellipse", (1.6, 1.6), [1, 0.85, 0.1]), comp("ParamAnimator", controller="Sun")])


def ui(s):
    s.add("canvas", "Canvas", components=[comp("Canvas"), rect(**FULL)])
    s.add("hola", "TextSpanish", "canvas", components=[
        rect((0, 0), pos=(290, 70), size=(500, 90)),
        text("Hola, oso.<br>¡A comer!", 30, INK, True, alignment="left")])
    s.add("hello", "TextEnglish", "canvas", components=[
        rect((1, 0), pos=(-290, 70), size=(500, 90)),
        text("Hello, bear.<br>Dinner time!", 30, INK, True, alignment="right")])
    s.add("next", "NextButton", "canvas", components=[
        rect((0.5, 1), pos=(0, -70), size=(260, 70)),
        image([0.95, 0.6, 0.2], "roundedRect", cornerRadius=18),
        click("bear", "RigShowcase", "Next")])
    s.add("nextLabel", "NextLabel", "next", components=[
        rect(**FULL), text("Next / Siguiente", 26, target=True)])


def main():
    s = Scene("RigViewer")
    world(s)
    ui(s)
    s.write()


if __name__ == "__main__":
    main()
