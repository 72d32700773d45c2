// What the page tests share: a local server for a built page folder, the console log with
// the game's trace lines parsed, touches through the browser's own touch pipeline, where
// the game's logical screen sits on the page, and the PASS/FAIL tally.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { SCREEN } from './scene-geometry.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

export async function startServer(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
    { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(base, { method: 'HEAD' })).ok) return { server, base };
    } catch { /* not listening yet */ }
    await sleep(50);
  }
  server.kill();
  throw new Error(`http.server on port ${port} did not answer`);
}

// Console lines with the time they arrived (ms since `start`), and waiting for a line.
// Trace lines (JSON objects with "f" and "ev") also carry their parsed event.
export class ConsoleLog {
  // Page errors (uncaught exceptions) are also added to `errors`.
  constructor(page, start, errors = []) {
    this.lines = [];
    this.waiters = [];
    this.start = start;
    this.frame = -1;  // the latest game frame the console has shown
    page.on('console', (msg) => this.add(`${msg.type() === 'error' ? '[error] ' : ''}${msg.text()}`));
    page.on('pageerror', (err) => {
      errors.push(err.message);
      this.add(`[pageerror] ${err.message}`);
    });
  }
  add(text) {
    for (const line of text.split('\n')) {
      const entry = { ms: Math.round(performance.now() - this.start), text: line, index: this.lines.length };
      if (line.startsWith('{"f":')) {
        try { entry.ev = JSON.parse(line); this.frame = Math.max(this.frame, entry.ev.f); } catch { /* not trace */ }
      }
      const block = /^web: frames \d+-(\d+) /.exec(line);
      if (block) this.frame = Math.max(this.frame, Number(block[1]));
      this.lines.push(entry);
      this.waiters = this.waiters.filter((w) => !(w.match(entry) && (w.resolve(entry), true)));
    }
  }
  mark() { return this.lines.length; }
  // `what` is a RegExp source for the line's text, or a function of the entry.
  matcher(what) {
    if (typeof what === 'function') return what;
    const re = new RegExp(what);
    return (entry) => re.test(entry.text);
  }
  find(what, from = 0) { return this.lines.slice(from).find(this.matcher(what)); }
  events(from = 0) { return this.lines.slice(from).filter((l) => l.ev).map((l) => l.ev); }
  wait(what, timeoutMs, from = 0) {
    const match = this.matcher(what);
    const seen = this.lines.slice(from).find(match);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve) => {
      const w = { match, resolve };
      this.waiters.push(w);
      setTimeout(() => { this.waiters = this.waiters.filter((x) => x !== w); resolve(null); }, timeoutMs);
    });
  }
  // Waits until the game has shown frame `frame` (or timeoutMs passed); true if it has.
  async waitFrame(frame, timeoutMs) {
    const until = performance.now() + timeoutMs;
    while (this.frame < frame && performance.now() < until) await sleep(50);
    return this.frame >= frame;
  }
}

// A trace event matcher: every given field equal.
export const traceEvent = (fields) => (entry) =>
  !!entry.ev && Object.entries(fields).every(([k, v]) => entry.ev[k] === v);

// Touches go through the browser's own touch pipeline (CDP), as a phone sends them.
// Points are CSS pixels of the page.
export class Touch {
  constructor(cdp) { this.cdp = cdp; this.at = null; }
  send(type, points) { return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }); }
  async down(p) { this.at = p; await this.send('touchStart', [{ x: p[0], y: p[1], id: 0 }]); }
  async move(p) { this.at = p; await this.send('touchMove', [{ x: p[0], y: p[1], id: 0 }]); }
  async up() { await this.send('touchEnd', []); }
  async tap(p) { await this.down(p); await sleep(30); await this.up(); }
  // Moves the held finger in a straight line to `to` over about `ms`, one step per 16 ms.
  async glide(to, ms) {
    const from = this.at;
    const steps = Math.max(1, Math.round(ms / 16));
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.move([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
      await sleep(16);
    }
  }
  async drag(from, to, ms = 200) { await this.down(from); await this.glide(to, ms); await this.up(); }
}

export async function canvasFit(page) {
  return page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return { css: [Math.round(r.width), Math.round(r.height)], left: r.left, top: r.top,
      buffer: [c.width, c.height], viewport: [innerWidth, innerHeight],
      audio: window.Module?.SDL2?.audioContext?.state ?? 'none' };
  });
}

// The game's logical screen is letterboxed into the canvas: a logical point in CSS pixels.
export function logicalToCss(fit, [x, y]) {
  const s = Math.min(fit.css[0] / SCREEN.width, fit.css[1] / SCREEN.height);
  const ox = fit.left + (fit.css[0] - SCREEN.width * s) / 2;
  const oy = fit.top + (fit.css[1] - SCREEN.height * s) / 2;
  return [ox + x * s, oy + y * s];
}

// What a finger can press now: [{ name, rect: [x, y, w, h] }] in logical pixels, as the
// game itself reports it (its page query prints them on the console).
export async function controls(page, log) {
  const mark = log.mark();
  await page.evaluate(() => Module._fb_controls());
  const line = await log.wait('^web: controls ', 3000, mark);
  if (!line) throw new Error('the page did not report its controls');
  return JSON.parse(line.text.slice('web: controls '.length));
}

// The logical centre of the first live control of that name.
export async function controlCenter(page, log, name) {
  const found = (await controls(page, log)).find((c) => c.name === name);
  if (!found) throw new Error(`no control named ${name} on the screen`);
  const [x, y, w, h] = found.rect;
  return [x + w / 2, y + h / 2];
}

export class Checks {
  constructor() { this.results = []; }
  check(name, ok, detail = '') {
    this.results.push(!!ok);
    console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? `: ${detail}` : ''}`);
    return !!ok;
  }
  get failed() { return this.results.filter((ok) => !ok).length; }
  summary() {
    console.log(`e2e: ${this.results.length - this.failed} passed, ${this.failed} failed`);
    return this.failed === 0;
  }
}
