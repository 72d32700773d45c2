// Page test of a web build: serves a built page folder on 127.0.0.1, opens it in headless
// Chromium as a phone with touch (the autoplay rule on, as on a phone), and drives it
// with real touch events.
//
//   node tests/web/e2e.mjs [--dir build-web/site] [--out build-web/e2e] [--device "Pixel 5"]
//       [--timeout-ms 30000]
//   node tests/web/e2e.mjs --dir build-web/probe [--page index.html] [--trace]
//       [--expect REGEX]... [--expect-after-input REGEX]... [--first-frame REGEX]
//       [--tap X,Y]... [--drag X1,Y1:X2,Y2]
//
// The game (build-web/site, the default) runs game-flow.mjs, then its opening in Firefox
// ESR (firefox-flow.mjs); any other folder, such as
// the pipeline's stand-in in build-web/probe, gets the generic checks of probe-flow.mjs
// (coordinates there are fractions of the viewport). Screenshots and console logs go to
// --out. Ends with "e2e: N passed, N failed"; exit code 0 only when every check passed.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium, devices } from 'playwright-core';

import { runFirefox } from './firefox-flow.mjs';
import { runGame } from './game-flow.mjs';
import { Checks, ConsoleLog, root, startServer, Touch } from './page-kit.mjs';
import { probeDefaults, runProbe } from './probe-flow.mjs';

function parseArgs(argv) {
  const opts = {
    dir: 'build-web/site', page: 'index.html', trace: false, expect: [], expectAfterInput: [],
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
  opts.game = path.basename(path.resolve(root, opts.dir)) === 'site';
  if (path.basename(path.resolve(root, opts.dir)) === 'probe') {
    if (!opts.expect.length) opts.expect = probeDefaults.expect;
    if (!opts.expectAfterInput.length) opts.expectAfterInput = probeDefaults.expectAfterInput;
    if (!opts.firstFrame) opts.firstFrame = probeDefaults.firstFrame;
  }
  if (!opts.taps.length) opts.taps = [[0.5, 0.5], [0.25, 0.75]];
  if (!opts.drag) opts.drag = [[0.2, 0.3], [0.8, 0.6]];
  return opts;
}

async function run(opts) {
  const checks = new Checks();
  const outDir = path.resolve(root, opts.out);
  mkdirSync(outDir, { recursive: true });
  const { server, base } = await startServer(path.resolve(root, opts.dir));
  const profile = devices[opts.device];
  if (!profile) throw new Error(`unknown device ${opts.device}`);
  const ctx = { opts, checks, base, outDir, viewport: profile.viewport, errors: [] };
  // Playwright turns the autoplay rule off by default; a phone has it on.
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  try {
    ctx.context = await browser.newContext({ ...profile, hasTouch: true });
    if (opts.game) {
      await runGame(ctx);
    } else {
      const page = await ctx.context.newPage();
      const log = new ConsoleLog(page, performance.now(), ctx.errors);
      await runProbe({ ...ctx, page, log, touch: new Touch(await ctx.context.newCDPSession(page)) });
    }
  } finally {
    await browser.close();
  }
  try {
    if (opts.game) await runFirefox(ctx);
    checks.check('no page errors', ctx.errors.length === 0, ctx.errors.join(' | '));
  } finally {
    server.kill();
  }
  return checks.summary();
}

run(parseArgs(process.argv)).then((ok) => process.exit(ok ? 0 : 1), (err) => {
  console.error(err);
  process.exit(1);
});
