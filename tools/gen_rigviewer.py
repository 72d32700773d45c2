#!/usr/bin/env python3
"""Writes content/scenes/RigViewer.json: the bear rig playing every animation in turn,
a sun driven by an animator parameter, a particle burst, a line, texts in both
languages and a button."""
import json
import os
import re

def obj(id_, name=None, parent=None, position=None, components=None, active=True, scale=None):
    o = {"id": id_, "name": name or id_}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    if position:
        o["position"] = position
    if scale:
        o["scale"] = scale
    if components:
        o["components"] = components
    return o

def shape(kind, size, color, order=0, **extra):
    c = {"type": "ShapeRenderer", "shape": kind, "size": size, "color": color, "sortingOrder": order}
    c.update(extra)
    return c

def rect(anchor_min, anchor_max, pos, size):
    return {"type": "AnchoredRect", "anchorMin": anchor_min, "anchorMax": anchor_max,
            "anchoredPosition": pos, "sizeDelta": size}

objects = [
    obj("camera", "MainCamera", position=[0, 0, -10], components=[
        {"type": "Camera", "isMain": True, "backgroundColor": [0.55, 0.78, 0.95]}]),
    obj("ground", "Ground", position=[0, -4.5, 0], components=[shape("rect", [24, 3], [0.35, 0.6, 0.25])]),
    obj("bear", "Bear", position=[-2, -3, 0], components=[
        {"type": "RigAnimation", "rig": "Bear", "sortingOrder": 5},
        {"type": "Speaker"},
        {"type": "RigShowcase", "rig": "bear", "sun": "sun", "burst": "sparks", "speaker": "bear"}]),
    obj("sparks", "Sparks", position=[-2, -1, 0], components=[
        {"type": "ParticleEmitter", "burstCount": 24, "lifetime": 0.8, "speedMin": 1, "speedMax": 3,
         "color": [1, 0.85, 0.2], "size": 0.12, "gravity": [0, -4], "sortingOrder": 8}]),
    obj("branch", "Branch", position=[4, 3.2, 0], components=[shape("roundedRect", [5, 0.4], [0.45, 0.3, 0.15], cornerRadius=0.2)]),
    obj("thread", "Thread", position=[5, 3, 0], components=[
        {"type": "LineRenderer", "useWorldSpace": False, "points": [[0, 0], [0.2, -2.2]], "width": 0.04, "color": [0.1, 0.1, 0.1]}]),
    obj("spider", "Spider", position=[5.2, 0.6, 0], components=[shape("ellipse", [0.5, 0.4], [0.05, 0.05, 0.05], 3)]),
    obj("sun", "Sun", position=[-7, 3.6, 0], components=[
        shape("ellipse", [1.6, 1.6], [1, 0.85, 0.1]), {"type": "ParamAnimator", "controller": "Sun"}]),
    obj("canvas", "Canvas", components=[{"type": "Canvas"}, rect([0, 0], [1, 1], [0, 0], [0, 0])]),
    obj("hola", "TextSpanish", parent="canvas", components=[
        rect([0, 0], [0, 0], [290, 70], [500, 90]), {"type": "UIText", "text": "Hola, oso.<br>¡A comer!", "fontSize": 30, "alignment": "left", "color": [0.1, 0.1, 0.3]}]),
    obj("hello", "TextEnglish", parent="canvas", components=[
        rect([1, 0], [1, 0], [-290, 70], [500, 90]), {"type": "UIText", "text": "Hello, bear.<br>Dinner time!", "fontSize": 30, "alignment": "right", "color": [0.1, 0.1, 0.3]}]),
    obj("next", "NextButton", parent="canvas", components=[
        rect([0.5, 1], [0.5, 1], [0, -70], [260, 70]),
        {"type": "UIImage", "shape": "roundedRect", "cornerRadius": 18, "color": [0.95, 0.6, 0.2], "raycastTarget": True},
        {"type": "UIButton", "onClick": [{"target": "bear", "component": "RigShowcase", "method": "Next"}]}]),
    obj("nextLabel", "NextLabel", parent="next", components=[
        rect([0, 0], [1, 1], [0, 0], [0, 0]), {"type": "UIText", "text": "Next / Siguiente", "fontSize": 26, "color": [1, 1, 1]}]),
]

text = json.dumps({"format": 1, "name": "RigViewer", "objects": objects}, indent=2, ensure_ascii=False)
# Vectors and colours on one line.
text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
out = os.path.join(os.path.dirname(__file__), "..", "content", "scenes", "RigViewer.json")
with open(out, "w", encoding="utf-8") as f:
    f.write(text + "\n")
