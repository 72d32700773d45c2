// The game's page test: one touch stream (CoreDemo), then the story slice from the logo
// through the menus and the comic into "Escena1" (fruit drag, pause menu), and settings
// kept over a reload. While the level is not in content/ yet, the rig viewer stands in
// for it (frame times, screenshot).
// Controls are touched where the game reports them (its `fb_controls` query); then every
// screen's controls are measured on a small phone held sideways. Also: a slow phone
// (loading bar, pacing, the portrait picture), the offline copy, the page hidden.
import { existsSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { canvasFit, ConsoleLog, controlCenter, controls, logicalToCss, root, sleep, Touch, traceEvent } from './page-kit.mjs';
import { worldToScreen } from './scene-geometry.mjs';

const STORY = ['Logo', 'MainMenu', 'Comic', 'Escena1'];
const FIRST_FRAME_BUDGET_MS = 2000;
const FRAME_BUDGET_MS = 4;
const SLOW_CPU = 5;
const sceneFile = (name) => path.join(root, 'content/scenes', `${name}.json`);

// `before(page, cdp)` runs once the page exists, before it navigates.
async function openPage(ctx, name, query, before) {
  const page = await ctx.context.newPage();
  const log = new ConsoleLog(page, performance.now(), ctx.errors);
  const cdp = await ctx.context.newCDPSession(page);
  const touch = new Touch(cdp);
  ctx.pages.push({ name, log });
  if (before) await before(page, cdp);
  await page.goto(`${ctx.base}index.html?trace=1${query ? `&args=${encodeURIComponent(query)}` : ''}`);
  return { page, log, touch, cdp };
}

function saveConsoles(ctx) {
  for (const { name, log } of ctx.pages) {
    writeFileSync(path.join(ctx.outDir, `console-${name}.txt`),
      log.lines.map((l) => `${l.ms}\t${l.text}`).join('\n') + '\n');
  }
}

async function checkFirstFrame(ctx, page, log) {
  const line = await log.wait('^web: first frame at', ctx.opts.timeoutMs);
  const ms = line ? Number(/at (\d+) ms/.exec(line.text)[1]) : NaN;
  ctx.checks.check(`first frame within ${FIRST_FRAME_BUDGET_MS} ms of page load`, ms <= FIRST_FRAME_BUDGET_MS,
    line ? `${ms} ms after navigation` : 'never printed');
  // The loading screen is painted before the game's files are asked for: requested
  // earlier, their downloads and the code's start hold that paint up on a slow phone.
  const order = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
    files: performance.getEntriesByType('resource')
      .filter((r) => /fruitbear\.(js|wasm|data)$/.test(new URL(r.name).pathname))
      .map((r) => ({ file: r.name.split('/').pop(), at: r.startTime })),
  }));
  ctx.checks.check('the loading screen is painted before the game\'s files are requested',
    order.paint !== undefined && order.files.length === 3 && order.files.every((f) => f.at >= order.paint),
    `painted at ${order.paint?.toFixed(1)} ms; ${order.files.map((f) => `${f.file} at ${f.at.toFixed(1)}`).join(', ')}`);
}

async function checkFills(ctx, page, orientation) {
  const fit = await canvasFit(page);
  ctx.checks.check(`canvas fills the ${orientation} screen`,
    fit.css[0] === fit.viewport[0] && fit.css[1] === fit.viewport[1], JSON.stringify(fit));
  return fit;
}

// CoreDemo logs each pointer press and release: a phone's touch must give exactly one.
const pointerDowns = (log, from) => log.lines.slice(from)
  .filter((l) => l.ev?.ev === 'log' && l.ev.text.startsWith('pointer down'))
  .map((l) => l.ev.text.split(' ').slice(2).map(Number));

async function touchStream(ctx) {
  const { checks, opts } = ctx;
  const { page, log, touch } = await openPage(ctx, 'CoreDemo', '--scene CoreDemo');
  await checkFirstFrame(ctx, page, log);
  checks.check('CoreDemo is the scene', !!(await log.wait(traceEvent({ ev: 'scene', name: 'CoreDemo' }), opts.timeoutMs)));
  const fit = await checkFills(ctx, page, 'portrait');
  const points = [[640, 360], [320, 200], [200, 500]];
  let mark = log.mark();
  await touch.tap(logicalToCss(fit, points[0]));
  await touch.tap(logicalToCss(fit, points[1]));
  await touch.drag(logicalToCss(fit, points[2]), logicalToCss(fit, [1000, 300]), 300);
  await log.wait((l) => pointerDowns(log, mark).length >= 3 && l.ev?.text === 'pointer up', 5000, mark);
  await sleep(300);
  const downs = pointerDowns(log, mark);
  // Chromium delivers touches at whole CSS pixels; allow two of them.
  const slack = (2 * 1280) / fit.css[0];
  const near = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) <= slack;
  checks.check('one press per touch, where the finger was', downs.length === 3 && downs.every((d, i) => near(d, points[i])),
    JSON.stringify(downs));
  const audio = (await canvasFit(page)).audio;
  checks.check('audio waits for the first touch, then runs', fit.audio === 'suspended' && audio === 'running',
    `${fit.audio} -> ${audio}`);

  const { width, height } = ctx.viewport;
  await page.setViewportSize({ width: height, height: width });
  await sleep(400);
  const land = await checkFills(ctx, page, 'landscape');
  mark = log.mark();
  await touch.tap(logicalToCss(land, [900, 600]));
  await log.wait((l) => pointerDowns(log, mark).length >= 1, 3000, mark);
  const turned = pointerDowns(log, mark);
  checks.check('touch after turning to landscape lands in place', turned.length === 1 && near(turned[0], [900, 600]),
    JSON.stringify(turned));
  await page.close();
}

// The phone held sideways, as a player holds it, and upright, where the game is covered.
const sideways = (ctx) => ({ width: ctx.viewport.height, height: ctx.viewport.width });
const holdSideways = (ctx) => (page) => page.setViewportSize(sideways(ctx));

// The landscape screenshot, then the phone turned upright and back.
async function screenshots(ctx, page) {
  await page.screenshot({ path: path.join(ctx.outDir, 'landscape.png') });
  await page.setViewportSize(ctx.viewport);
  await sleep(500);
  await page.screenshot({ path: path.join(ctx.outDir, 'portrait.png') });
  await page.setViewportSize(sideways(ctx));
  await sleep(300);
}

// Mean and max frame times the page printed while `scene` was current, with the
// renderer's draw calls and vertices a frame (the drawing benchmark's figures).
function frameTimes(log, scene) {
  const blocks = log.lines.map((l) => /^web: frames (\d+)-(\d+) in (\S+): mean ([\d.]+) ms, max ([\d.]+) ms over (\d+) display frames, ([\d.]+) draw calls and (\d+) vertices a frame$/.exec(l.text))
    .filter((m) => m && m[3] === scene)
    .map((m) => ({ n: Number(m[6]), mean: Number(m[4]), max: Number(m[5]), calls: Number(m[7]), vertices: Number(m[8]) }));
  const n = blocks.reduce((a, b) => a + b.n, 0);
  if (!n) return null;
  const mean = (key) => blocks.reduce((a, b) => a + b[key] * b.n, 0) / n;
  return { frames: n, mean: mean('mean'), max: Math.max(...blocks.map((b) => b.max)), calls: mean('calls'), vertices: mean('vertices') };
}

function checkFrameTimes(ctx, log, scene) {
  const t = frameTimes(log, scene);
  ctx.checks.check(`a frame of ${scene} under ${FRAME_BUDGET_MS} ms on average`, t && t.mean < FRAME_BUDGET_MS,
    t ? `mean ${t.mean.toFixed(3)} ms, max ${t.max.toFixed(3)} ms over ${t.frames} frames; ` +
      `${t.calls.toFixed(1)} draw calls, ${t.vertices.toFixed(0)} vertices a frame` : 'no timing lines');
}

async function rigViewer(ctx) {
  const { checks, opts } = ctx;
  const { page, log, touch } = await openPage(ctx, 'RigViewer', '--scene RigViewer');
  checks.check('RigViewer is the scene', !!(await log.wait(traceEvent({ ev: 'scene', name: 'RigViewer' }), opts.timeoutMs)));
  await log.waitFrame(120, opts.timeoutMs);
  const mark = log.mark();
  await touch.tap(logicalToCss(await canvasFit(page), await controlCenter(page, log, 'NextButton')));
  checks.check('a tap on the rig viewer\'s button sets the next animation',
    !!(await log.wait((l) => l.ev?.ev === 'anim', 5000, mark)));
  await log.waitFrame(log.frame + 240, opts.timeoutMs);
  checkFrameTimes(ctx, log, 'RigViewer');
  await screenshots(ctx, page);
  await page.close();
}

// Taps a control until the trace shows `event` (a scene may ignore taps while it fades in).
async function tapUntil(ctx, session, name, event, tries = 6) {
  for (let i = 0; i < tries; ++i) {
    const at = await controlCenter(session.page, session.log, name);
    const mark = session.log.mark();
    await session.touch.tap(logicalToCss(await canvasFit(session.page), at));
    if (await session.log.wait(traceEvent(event), 1500, mark)) return true;
  }
  return false;
}

// The loading bar's shares, as the page showed them, and the display frames shown
// (recorded from before the first script).
function recordLoadingBar() {
  window.__displayFrames = 0;
  const count = () => { ++window.__displayFrames; requestAnimationFrame(count); };
  requestAnimationFrame(count);
  window.__bar = [];
  new MutationObserver(() => {
    const bar = document.getElementById('bar');
    const shown = document.getElementById('loading')?.style.display !== 'none';
    if (bar) window.__bar.push({ share: Number(bar.getAttribute('aria-valuenow')), shown });
  }).observe(document, { subtree: true, childList: true, attributes: true });
}

// A slow phone, held sideways: the CPU many times slower and a slow network. The loading
// bar must show the download's progress and go with the first frame; game time must still
// follow the clock: the logo hands over to the main menu 7.5 s after it starts.
async function slowPhone(ctx) {
  const { checks, opts } = ctx;
  const session = await openPage(ctx, 'slow', '', async (page, cdp) => {
    await holdSideways(ctx)(page);
    await page.addInitScript(recordLoadingBar);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 100, downloadThroughput: 2e6, uploadThroughput: 1e6 });
  });
  const { page, log, cdp } = session;
  const logo = await log.wait(traceEvent({ ev: 'scene', name: 'Logo' }), opts.timeoutMs);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOW_CPU });
  const logoShown = await page.evaluate(() => window.__displayFrames);
  const bar = await page.evaluate(() => window.__bar);
  const shares = bar.filter((b) => b.shown).map((b) => b.share);
  const rising = shares.every((s, i) => i === 0 || s >= shares[i - 1]);
  checks.check('the loading bar shows the share loaded, then goes with the first frame',
    rising && shares.some((s) => s > 0 && s < 100) && bar.length > 0 && !bar[bar.length - 1].shown,
    `${shares.length} steps: ${shares.filter((s, i) => i % Math.ceil(shares.length / 8 || 1) === 0).join(' ')} ..., last shown: ${bar[bar.length - 1]?.shown}`);
  const menu = await log.wait(traceEvent({ ev: 'scene', name: 'MainMenu' }), 30000);
  const wall = logo && menu ? (menu.ms - logo.ms) / 1000 : NaN;
  const shown = await page.evaluate(() => window.__displayFrames);
  const perDisplay = menu ? (menu.ev.f - logo.ev.f) / (shown - logoShown) : NaN;
  // Several steps per display frame show that the slow page really shows fewer frames.
  checks.check(`on a ${SLOW_CPU} times slower CPU the main menu comes 7.5 s after the logo`,
    Math.abs(wall - 7.5) < 0.7 && perDisplay > 1.1,
    `${wall.toFixed(2)} s of wall time, ${perDisplay.toFixed(2)} game steps per display frame`);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.setViewportSize(ctx.viewport);
  await checkPortraitHint(ctx, page, log);
  await page.close();
}

// Held upright, the page shows the "turn your phone" picture in both languages, and the
// game under it goes on without drawing; sideways, the game is drawn again.
async function checkPortraitHint(ctx, page, log) {
  const hint = () => page.evaluate(() => {
    const turn = document.getElementById('turn');
    return { shown: getComputedStyle(turn).display !== 'none', text: turn.innerText.replace(/\s+/g, ' ').trim() };
  });
  const upright = await hint();
  await page.screenshot({ path: path.join(ctx.outDir, 'portrait-hint.png') });
  // Each timing line covers a block of display frames: the second one after a turn holds
  // only frames of the new orientation.
  const drawCalls = async () => {
    await log.wait('^web: frames', 10000, log.mark());
    const line = await log.wait('^web: frames', 10000, log.mark());
    const frames = line && /frames (\d+)-(\d+) .* ([\d.]+) draw calls/.exec(line.text);
    return frames ? { frames: `${frames[1]}-${frames[2]}`, calls: Number(frames[3]) } : null;
  };
  const uprightDrawing = await drawCalls();
  await page.setViewportSize(sideways(ctx));
  await sleep(300);
  const turned = await hint();
  const turnedDrawing = await drawCalls();
  await page.setViewportSize(ctx.viewport);
  ctx.checks.check('upright, the page asks to turn the phone, in English and Spanish; sideways it shows the game',
    upright.shown && /Turn your phone/.test(upright.text) && /Gira el teléfono/.test(upright.text) && !turned.shown,
    JSON.stringify({ upright, sideways: turned.shown }));
  ctx.checks.check('under the picture the game goes on without drawing; sideways it draws again',
    uprightDrawing?.calls === 0 && turnedDrawing?.calls > 0,
    JSON.stringify({ upright: uprightDrawing, sideways: turnedDrawing }));
}

// The page hidden (a tab switched, a phone locked): the game stops and goes silent; back,
// it goes on with the pause menu open.
async function hideAndReturn(ctx, session, what) {
  const { checks } = ctx;
  const { page, log } = session;
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  let mark = log.mark();
  await setHidden(true);
  const away = await log.wait(traceEvent({ ev: 'away', value: true }), 3000, mark);
  const frame = log.frame;
  await sleep(1000);
  const audio = (await canvasFit(page)).audio;
  checks.check(`hidden, ${what} stands still and silent`, !!away && log.frame === frame && audio !== 'running',
    `away ${!!away}, frames ${frame} -> ${log.frame}, audio ${audio}`);
  mark = log.mark();
  await setHidden(false);
  const back = await log.wait(traceEvent({ ev: 'param', obj: 'PauseMenu', name: 'MenuIn', value: true }), 3000, mark);
  await log.waitFrame(frame + 1, 5000);
  checks.check(`back, ${what} goes on with the pause menu open`, !!back && log.frame > frame,
    `menu ${!!back}, frames ${frame} -> ${log.frame}`);

  // A phone's browser may run no display frame at all while hidden: the leaving and the
  // coming back then reach the game together, and still open the menu.
  const resumed = await tapUntil(ctx, session, 'Resume', { ev: 'param', obj: 'PauseMenu', name: 'MenuIn', value: false }, 3);
  mark = log.mark();
  await page.evaluate(() => {
    for (const h of [true, false]) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }
  });
  const blink = await log.wait(traceEvent({ ev: 'param', obj: 'PauseMenu', name: 'MenuIn', value: true }), 3000, mark);
  checks.check(`hidden and back between two frames, ${what} opens the pause menu`, resumed && !!blink,
    `resumed ${resumed}, menu ${!!blink}`);
}

const lastPos = (log, obj) => [...log.events()].reverse().find((e) => e.ev === 'pos' && e.obj === obj)?.pos;

async function dragFruit(ctx, session) {
  const { checks } = ctx;
  const { page, log, touch } = session;
  const fit = await canvasFit(page);
  const camera = [...log.events()].reverse().find((e) => e.ev === 'camera' && e.obj === 'MainCamera');
  const bear = lastPos(log, 'Bear');
  if (!checks.check('the bear and the camera are traced', !!bear && !!camera)) return;
  const css = (world) => logicalToCss(fit, worldToScreen(world, camera.pos, camera.size));
  const button = await controlCenter(page, log, 'FruitButton');
  const mark = log.mark();
  await touch.down(logicalToCss(fit, button));
  await touch.glide(css([bear[0] + 1.5, bear[1] + 1]), 800);
  await touch.glide(css([bear[0] + 6, bear[1] + 1]), 1200);
  await sleep(1500);
  const moved = log.events(mark).filter((e) => e.ev === 'pos' && e.obj === 'Bear').map((e) => e.pos[0]);
  await touch.up();
  const furthest = Math.max(bear[0], ...moved);
  // Near fruit the bear walks, far fruit makes it run.
  const gait = log.find((l) => l.ev?.ev === 'anim' && l.ev.obj === 'Bear' && /^(walk|run)$/.test(l.ev.name), mark);
  checks.check('the bear walks after the dragged fruit', furthest > bear[0] + 1 && !!gait,
    `x ${bear[0].toFixed(2)} -> ${furthest.toFixed(2)}, ${gait ? `"${gait.ev.name}" set` : 'no walk or run animation'}`);
}

// Screen 1 passed by touch alone: three presses beat the bush down, then the fruit leads
// the bear on into the first screen change.
async function firstScreenChange(ctx, session) {
  const { checks } = ctx;
  const { page, log, touch } = session;
  const fit = await canvasFit(page);
  const camera = [...log.events()].reverse().find((e) => e.ev === 'camera' && e.obj === 'MainCamera');
  const bush = lastPos(log, 'Bush1');
  if (!checks.check('the bush is traced', !!bush && !!camera)) return;
  const css = (world) => logicalToCss(fit, worldToScreen(world, camera.pos, camera.size));
  const mark = log.mark();
  for (let i = 0; i < 3; ++i) {
    await touch.tap(css([bush[0], bush[1] + 1]));
    await sleep(1300);
  }
  checks.check('three presses beat the bush down',
    !!(await log.wait(traceEvent({ ev: 'destroy', obj: 'Bush1' }), 6000, mark)));
  await sleep(300);
  const bear = lastPos(log, 'Bear');
  const button = await controlCenter(page, log, 'FruitButton');
  await touch.down(logicalToCss(fit, button));
  await touch.glide(css([bear[0] + 1, bear[1] + 1]), 600);
  // Past the zone at the screen's right edge, where the story script leads it too.
  await touch.glide(css([12, -2]), 1500);
  const change = await log.wait(traceEvent({ ev: 'screen_change', obj: 'ScreenChange1' }), 8000, mark);
  await touch.up();
  checks.check('the fruit leads the bear into the first screen change', !!change);
}

async function level(ctx, session) {
  const { page, log, touch } = session;
  ctx.checks.check('Continue opens the story',
    await tapUntil(ctx, session, 'Continue', { ev: 'scene', name: 'Escena1' }, 10));
  const start = log.find(traceEvent({ ev: 'scene', name: 'Escena1' }));
  if (!start) return;
  // The opening: the bear climbs in and sits; the fruit is the player's once the bars that
  // frame it are gone, their input blocker with them, and the guard's one-second tail
  // after the bars has run out (a drag begun inside it is ignored).
  await log.wait(traceEvent({ ev: 'active', obj: 'Input blocker', value: false }), 15000, start.index);
  await sleep(1300);
  await dragFruit(ctx, session);
  await sleep(500);
  await firstScreenChange(ctx, session);
  await sleep(500);
  await page.screenshot({ path: path.join(ctx.outDir, 'level.png') });
  const paw = await controlCenter(page, log, 'MenuButton');
  const mark = log.mark();
  await touch.tap(logicalToCss(await canvasFit(page), paw));
  ctx.checks.check('a tap on the paw opens the pause menu',
    !!(await log.wait(traceEvent({ ev: 'param', obj: 'PauseMenu', name: 'MenuIn', value: true }), 3000, mark)));
  await sleep(800);
  await log.waitFrame(log.frame + 120, 10000);
  checkFrameTimes(ctx, log, 'Escena1');
  await screenshots(ctx, page);
}

// The logo, the main menu (in English), the comic and, once it is in, the level; then a
// new page in the same browser storage, where the language chosen must come back.
async function story(ctx, withLevel) {
  const { checks, opts } = ctx;
  const session = await openPage(ctx, 'story', '--watch Bear,MainCamera,Bush1', holdSideways(ctx));
  const { page, log } = session;
  checks.check('the logo, then the main menu', !!(await log.wait(traceEvent({ ev: 'scene', name: 'Logo' }), opts.timeoutMs)) &&
    !!(await log.wait(traceEvent({ ev: 'scene', name: 'MainMenu' }), 20000)));
  await sleep(500);
  checks.check('"English" is chosen and saved', await tapUntil(ctx, session, 'English', { ev: 'prefs_save' }) &&
    !!log.find(traceEvent({ ev: 'prefs', key: 'language', value: 'english' })));
  checks.check('Play opens the comic', await tapUntil(ctx, session, 'Play', { ev: 'scene', name: 'Comic' }));
  await sleep(1000);
  if (withLevel) await level(ctx, session);
  else await page.screenshot({ path: path.join(ctx.outDir, 'comic.png') });

  // The new page, with the network gone, starts from the service worker's copy; it reads
  // the settings before its first frame: the menu keeps the scene's English labels (no
  // "Jugar"), and the game writes no language of its own.
  ctx.wentOffline = await waitForOfflineCopy(page);
  await page.close();
  await ctx.context.setOffline(true);
  const again = await openPage(ctx, 'reload', '');
  const menuAgain = await again.log.wait(traceEvent({ ev: 'scene', name: 'MainMenu' }), 20000);
  await again.log.waitFrame((menuAgain?.ev.f ?? 0) + 60, 5000);
  const offline = !!again.log.find(traceEvent({ ev: 'scene', name: 'MainMenu' }));
  checks.check('with no network, the page starts from its offline copy', offline && ctx.wentOffline);
  await ctx.context.setOffline(false);
  const folder = /^web: settings in (.*)$/.exec(again.log.find('^web: settings in ')?.text ?? '')?.[1];
  const stored = await again.page.evaluate((f) => {
    try { return FS.readFile(`${f}/prefs.json`, { encoding: 'utf8' }); } catch (e) { return String(e); }
  }, folder);
  checks.check('after a reload the settings are back and the menu is in English',
    !!menuAgain && /"language": "english"/.test(stored) &&
    !again.log.find(traceEvent({ ev: 'prefs', key: 'language' })) &&
    !again.log.find(traceEvent({ ev: 'text', obj: 'play_label', value: 'Jugar' })), stored.replace(/\s+/g, ' '));
  if (existsSync(sceneFile('Minijuego'))) {
    checks.check('Minigame opens the minigame',
      await tapUntil(ctx, again, 'Minigame', { ev: 'scene', name: 'Minijuego' }));
    checks.check('the minigame counts its score', !!(await again.log.wait(traceEvent({ ev: 'score' }), 5000)));
    await hideAndReturn(ctx, again, 'the minigame');
  }
  await again.page.close();
}

// True once the service worker controls the page and its cache holds every file it lists.
async function waitForOfflineCopy(page) {
  return page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
    const keys = await caches.keys();
    return !!reg.active && !!navigator.serviceWorker.controller && keys.length === 1 &&
      (await (await caches.open(keys[0])).keys()).length >= 4;
  });
}

// Children's fingers: on a 740x360 phone held sideways every control of every screen, the
// pause menus and the grown-up check open, is at least 48 CSS pixels on its shorter side.
const MIN_CONTROL_CSS = 48;
const SMALL_PHONE = { width: 740, height: 360 };
const SCREENS = ['MainMenu', 'Comic', 'Credits', 'Donate', 'Bonus', 'Escena1', 'Minijuego'];

async function controlSizes(ctx) {
  const small = [];
  let seen = 0;
  for (const scene of SCREENS.filter((name) => existsSync(sceneFile(name)))) {
    const session = await openPage(ctx, `size-${scene}`, `--scene ${scene}`,
      (page) => page.setViewportSize(SMALL_PHONE));
    const { page, log } = session;
    await log.wait(traceEvent({ ev: 'scene', name: scene }), ctx.opts.timeoutMs);
    await log.waitFrame(90, 10000);
    const measure = async (where) => {
      const fit = await canvasFit(page);
      const s = Math.min(fit.css[0] / 1280, fit.css[1] / 720);
      for (const c of await controls(page, log)) {
        const [x, y, w, h] = c.rect;
        // Slid off the screen, or scaled to nothing while it appears: not there to press.
        if (x + w <= 0 || y + h <= 0 || x >= 1280 || y >= 720 || w * h === 0) continue;
        ++seen;
        const side = Math.min(w, h) * s;
        if (side < MIN_CONTROL_CSS - 0.01) small.push(`${where}/${c.name} ${side.toFixed(1)} px`);
      }
    };
    await measure(scene);
    if (scene === 'Escena1' || scene === 'Minijuego') {
      await tapUntil(ctx, session, 'MenuButton', { ev: 'param', obj: 'PauseMenu', name: 'MenuIn', value: true }, 3);
      await sleep(1200);
      await measure(`${scene} pause menu`);
    }
    if (scene === 'Donate') {
      await tapUntil(ctx, session, 'Donate', { ev: 'active', obj: 'Check panel', value: true }, 3);
      await measure('Donate grown-up check');
    }
    await page.close();
  }
  ctx.checks.check(`every control is at least ${MIN_CONTROL_CSS} CSS px on a ${SMALL_PHONE.width}x${SMALL_PHONE.height} phone`,
    seen > 0 && small.length === 0, `${seen} controls measured${small.length ? `; too small: ${small.join(', ')}` : ''}`);
}

export async function runGame(ctx) {
  ctx.pages = [];
  try {
    await touchStream(ctx);
    await slowPhone(ctx);
    await controlSizes(ctx);
    const present = STORY.filter((name) => existsSync(sceneFile(name)));
    if (present.length < STORY.length) console.log(`(not in content/scenes yet: ${STORY.filter((n) => !present.includes(n)).join(', ')})`);
    if (present.includes('Comic')) await story(ctx, present.includes('Escena1'));
    if (!present.includes('Escena1')) await rigViewer(ctx);
  } finally {
    saveConsoles(ctx);
  }
}
