// Page test of a web build: serves a built page folder on 127.0.0.1, opens it in
// headless Chromium as a phone with touch, collects the console, taps and drags
// with real touch events, turns the phone to landscape and takes screenshots.
//
//   node tests/web/e2e.mjs [--dir build-web/probe] [--page index.html] [--trace]
//       [--expect REGEX]... [--expect-after-input REGEX]... [--first-frame REGEX]
//       [--tap X,Y]... [--drag X1,Y1:X2,Y2] [--out build-web/e2e] [--device "Pixel 5"]
//       [--timeout-ms 30000]
//
// Coordinates are fractions of the viewport. Without options it checks the
// stand-in program in build-web/probe. Exit code 0 only when every check passed.
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const probeDefaults = {
  expect: ['^webprobe: ready$', '^webprobe: content dir /content$', '^webprobe: audio open', '^webprobe: text \\d+x\\d+$', '^webprobe: box at'],
  expectAfterInput: ['^webprobe: finger down', '^webprobe: finger up .* after [1-9]\\d* moves$'],
  firstFrame: '^webprobe: first frame',
};

function parseArgs(argv) {
  const opts = {
    dir: 'build-web/probe', page: 'index.html', trace: false, expect: [], expectAfterInput: [],
    firstFrame: null, taps: [], drag: null, out: 'build-web/e2e', device: 'Pixel 5', timeoutMs: 30000,
  };
  const point = (s) => s.split(',').map(Number);
  for (let i = 2; i < argv.length; ++i) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--dir') opts.dir = next();
    else if (a === '--page') opts.page = next();
    else if (a === '--trace') opts.trace = true;
    else if (a === '--expect') opts.expect.push(next());
    else if (a === '--expect-after-input') opts.expectAfterInput.push(next());
    else if (a === '--first-frame') opts.firstFrame = next();
    else if (a === '--tap') opts.taps.push(point(next()));
    else if (a === '--drag') opts.drag = next().split(':').map(point);
    else if (a === '--out') opts.out = next();
    else if (a === '--device') opts.device = next();
    else if (a === '--timeout-ms') opts.timeoutMs = Number(next());
    else throw new Error(`unknown option ${a}`);
  }
  const isProbe = path.basename(path.resolve(root, opts.dir)) === 'probe';
  if (isProbe && !opts.expect.length) opts.expect = probeDefaults.expect;
  if (isProbe && !opts.expectAfterInput.length) opts.expectAfterInput = probeDefaults.expectAfterInput;
  if (isProbe && !opts.firstFrame) opts.firstFrame = probeDefaults.firstFrame;
  if (!opts.taps.length) opts.taps = [[0.5, 0.5], [0.25, 0.75]];
  if (!opts.drag) opts.drag = [[0.2, 0.3], [0.8, 0.6]];
  return opts;
}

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

async function startServer(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
    { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(base, { method: 'HEAD' })).ok) return { server, base };
    } catch { /* not listening yet */ }
    await new Promise((r) => setTimeout(r, 50));
  }
  server.kill();
  throw new Error(`http.server on port ${port} did not answer`);
}

// Console lines with the time they arrived, and waiting for a line to appear.
class ConsoleLog {
  constructor(page, start) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (msg) => this.add(`${msg.type() === 'error' ? '[error] ' : ''}${msg.text()}`, start));
    page.on('pageerror', (err) => this.add(`[pageerror] ${err.message}`, start));
  }
  add(text, start) {
    for (const line of text.split('\n')) {
      const entry = { ms: Math.round(performance.now() - start), text: line };
      this.lines.push(entry);
      this.waiters = this.waiters.filter((w) => !(w.re.test(line) && (w.resolve(entry), true)));
    }
  }
  find(re, from = 0) { return this.lines.slice(from).find((l) => re.test(l.text)); }
  wait(pattern, timeoutMs, from = 0) {
    const re = new RegExp(pattern);
    const seen = this.find(re, from);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve) => {
      const w = { re, resolve };
      this.waiters.push(w);
      setTimeout(() => { this.waiters = this.waiters.filter((x) => x !== w); resolve(null); }, timeoutMs);
    });
  }
}

// Touches go through the browser's own touch pipeline (CDP), as a phone sends them.
class Touch {
  constructor(cdp, viewport) { this.cdp = cdp; this.viewport = viewport; }
  at([fx, fy]) { return { x: fx * this.viewport.width, y: fy * this.viewport.height, id: 0 }; }
  send(type, points) { return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }); }
  async tap(p) {
    await this.send('touchStart', [this.at(p)]);
    await this.send('touchEnd', []);
  }
  async drag(from, to, steps = 12) {
    await this.send('touchStart', [this.at(from)]);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.send('touchMove', [this.at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t])]);
      await new Promise((r) => setTimeout(r, 16));
    }
    await this.send('touchEnd', []);
  }
}

async function canvasFit(page) {
  return page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return { css: [Math.round(r.width), Math.round(r.height)], buffer: [c.width, c.height],
      viewport: [innerWidth, innerHeight], audio: window.Module?.SDL2?.audioContext?.state ?? 'none' };
  });
}

async function run(opts) {
  const results = [];
  const check = (name, ok, detail = '') => {
    results.push(ok);
    console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? `: ${detail}` : ''}`);
  };
  const outDir = path.resolve(root, opts.out);
  mkdirSync(outDir, { recursive: true });
  const { server, base } = await startServer(path.resolve(root, opts.dir));
  // Playwright turns the autoplay rule off by default; a phone has it on.
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const profile = devices[opts.device];
    if (!profile) throw new Error(`unknown device ${opts.device}`);
    const context = await browser.newContext({ ...profile, hasTouch: true });
    const page = await context.newPage();
    const start = performance.now();
    const log = new ConsoleLog(page, start);
    await page.goto(`${base}${opts.page}${opts.trace ? '?trace=1' : ''}`);

    if (opts.firstFrame) {
      const first = await log.wait(opts.firstFrame, opts.timeoutMs);
      check('first frame', !!first, first ? `${first.ms} ms after navigation` : 'never printed');
    }
    for (const pattern of opts.expect) {
      check(`console /${pattern}/`, !!(await log.wait(pattern, opts.timeoutMs)));
    }
    const fit = await canvasFit(page);
    check('canvas fills the portrait screen', fit.css[0] === fit.viewport[0] && fit.css[1] === fit.viewport[1],
      JSON.stringify(fit));
    await page.screenshot({ path: path.join(outDir, 'portrait-before-input.png') });

    const audioBefore = fit.audio;
    const mark = log.lines.length;
    const touch = new Touch(await context.newCDPSession(page), profile.viewport);
    for (const p of opts.taps) await touch.tap(p);
    await touch.drag(opts.drag[0], opts.drag[1]);
    for (const pattern of opts.expectAfterInput) {
      check(`after input /${pattern}/`, !!(await log.wait(pattern, opts.timeoutMs, mark)));
    }
    const audio = (await canvasFit(page)).audio;
    check('audio waits for the first touch, then runs', audio === 'running' && audioBefore !== 'running' ||
      audio === 'none', `${audioBefore} -> ${audio}`);
    await page.waitForTimeout(200);
    await page.screenshot({ path: path.join(outDir, 'portrait.png') });

    const { width, height } = profile.viewport;
    await page.setViewportSize({ width: height, height: width });
    await page.waitForTimeout(300);
    const land = await canvasFit(page);
    check('canvas fills the landscape screen', land.css[0] === land.viewport[0] && land.css[1] === land.viewport[1],
      JSON.stringify(land));
    await page.screenshot({ path: path.join(outDir, 'landscape.png') });

    writeFileSync(path.join(outDir, 'console.txt'), log.lines.map((l) => `${l.ms}\t${l.text}`).join('\n') + '\n');
    const errors = log.lines.filter((l) => l.text.startsWith('[pageerror]'));
    check('no page errors', errors.length === 0, errors.map((e) => e.text).join(' | '));
  } finally {
    await browser.close();
    server.kill();
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`e2e: ${results.length - failed} passed, ${failed} failed`);
  return failed === 0;
}

run(parseArgs(process.argv)).then((ok) => process.exit(ok ? 0 : 1), (err) => {
  console.error(err);
  process.exit(1);
});
