// Where things of a scene file appear on the game's logical screen (1280x720, origin top
// left, y down), worked out the way the engine lays out canvas controls and the main
// camera projects the world, so that the page test can touch them.
import { readFileSync } from 'node:fs';

export const SCREEN = { width: 1280, height: 720 };

// 2D affine maps as [a, b, c, d, e, f]: x' = a x + c y + e, y' = b x + d y + f.
const IDENTITY = [1, 0, 0, 1, 0, 0];
const mul = (m, n) => [
  m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],
  m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
  m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5],
];
const apply = (m, [x, y]) => [m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]];
const translate = ([x, y]) => [1, 0, 0, 1, x, y];
const rotate = (deg) => {
  const r = (deg * Math.PI) / 180;
  return [Math.cos(r), Math.sin(r), -Math.sin(r), Math.cos(r), 0, 0];
};
const scale = ([x, y]) => [x, 0, 0, y, 0, 0];

export class SceneGeometry {
  constructor(file) {
    this.file = file;
    this.objects = JSON.parse(readFileSync(file, 'utf8')).objects;
    this.byId = new Map(this.objects.map((o) => [o.id, o]));
  }

  component(obj, type) { return (obj.components || []).find((c) => c.type === type); }

  canvasScale(canvas) {
    const [rw, rh] = canvas.referenceResolution ?? [1280, 720];
    const m = Math.min(Math.max(canvas.matchWidthOrHeight ?? 0, 0), 1);
    return (SCREEN.width / rw) ** (1 - m) * (SCREEN.height / rh) ** m;
  }

  // The frame of `obj` (its rectangle and the map to canvas pixels) and its canvas's scale.
  frame(obj) {
    if (!obj) return null;
    const canvas = this.component(obj, 'Canvas');
    if (canvas) {
      const s = this.canvasScale(canvas);
      return { min: [0, 0], size: [SCREEN.width / s, SCREEN.height / s], toCanvas: IDENTITY, scale: s };
    }
    const parent = this.frame(this.byId.get(obj.parent));
    if (!parent) return null;
    const r = this.component(obj, 'AnchoredRect');
    if (!r) return parent;
    const [amin, amax, pivot] = [r.anchorMin ?? [0.5, 0.5], r.anchorMax ?? [0.5, 0.5], r.pivot ?? [0.5, 0.5]];
    const pos = r.anchoredPosition ?? [0, 0];
    const delta = r.sizeDelta ?? [100, 100];
    const lo = [0, 1].map((i) => parent.min[i] + parent.size[i] * amin[i]);
    const hi = [0, 1].map((i) => parent.min[i] + parent.size[i] * amax[i]);
    const size = [0, 1].map((i) => hi[i] - lo[i] + delta[i]);
    const pivotPoint = [0, 1].map((i) => lo[i] + (hi[i] - lo[i]) * pivot[i] + pos[i]);
    const min = [0, 1].map((i) => pivotPoint[i] - size[i] * pivot[i]);
    const s = obj.scale ?? [1, 1, 1];
    const local = [translate(pivotPoint), rotate(-(obj.rotation?.[2] ?? 0)), scale([s[0], s[1]]),
      translate([-pivotPoint[0], -pivotPoint[1]])].reduce(mul);
    return { min, size, toCanvas: mul(parent.toCanvas, local), scale: parent.scale };
  }

  // The screen centre of the first control of that name, as input scripts' `obj NAME`.
  controlCenter(name) {
    const obj = this.objects.find((o) => o.name === name);
    const f = obj && this.frame(obj);
    if (!f) throw new Error(`${this.file}: no on-screen control named ${name}`);
    const c = apply(f.toCanvas, [f.min[0] + f.size[0] / 2, f.min[1] + f.size[1] / 2]);
    return [c[0] * f.scale, c[1] * f.scale];
  }

  // The main camera's half height in world units (its default when the file omits it).
  orthographicSize() {
    for (const o of this.objects) {
      const cam = this.component(o, 'Camera');
      if (cam && cam.isMain) return cam.orthographicSize ?? 5.6;
    }
    return 5.6;
  }
}

// A world point on the logical screen, for a main camera at `cam` (world x, y).
export function worldToScreen([wx, wy], [cx, cy], orthoSize) {
  const k = SCREEN.height / 2 / orthoSize;
  return [SCREEN.width / 2 + (wx - cx) * k, SCREEN.height / 2 - (wy - cy) * k];
}
