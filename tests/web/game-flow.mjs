// The game's page test: one touch stream (CoreDemo), then the story slice from the logo
// through the menus and the comic into "Escena1" (fruit drag, pause menu), and settings
// kept over a reload. While the level is not in content/ yet, the rig viewer stands in
// for it (frame times, screenshot).
// Controls are touched where the scene files place them (scene-geometry.mjs).
import { existsSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { canvasFit, ConsoleLog, logicalToCss, root, sleep, Touch, traceEvent } from './page-kit.mjs';
import { SceneGeometry, worldToScreen } from './scene-geometry.mjs';

const STORY = ['Logo', 'MainMenu', 'Comic', 'Escena1'];
const FIRST_FRAME_BUDGET_MS = 2000;
const FRAME_BUDGET_MS = 4;
const sceneFile = (name) => path.join(root, 'content/scenes', `${name}.json`);

async function openPage(ctx, name, query) {
  const page = await ctx.context.newPage();
  const log = new ConsoleLog(page, performance.now(), ctx.errors);
  const touch = new Touch(await ctx.context.newCDPSession(page));
  ctx.pages.push({ name, log });
  await page.goto(`${ctx.base}index.html?trace=1${query ? `&args=${encodeURIComponent(query)}` : ''}`);
  return { page, log, touch };
}

function saveConsoles(ctx) {
  for (const { name, log } of ctx.pages) {
    writeFileSync(path.join(ctx.outDir, `console-${name}.txt`),
      log.lines.map((l) => `${l.ms}\t${l.text}`).join('\n') + '\n');
  }
}

async function checkFirstFrame(ctx, log) {
  const line = await log.wait('^web: first frame at', ctx.opts.timeoutMs);
  const ms = line ? Number(/at (\d+) ms/.exec(line.text)[1]) : NaN;
  ctx.checks.check(`first frame within ${FIRST_FRAME_BUDGET_MS} ms of page load`, ms <= FIRST_FRAME_BUDGET_MS,
    line ? `${ms} ms after navigation` : 'never printed');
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
  await checkFirstFrame(ctx, log);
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

// The portrait screenshot, then the phone turned to landscape and back.
async function screenshots(ctx, page) {
  await page.screenshot({ path: path.join(ctx.outDir, 'portrait.png') });
  const { width, height } = ctx.viewport;
  await page.setViewportSize({ width: height, height: width });
  await sleep(500);
  await page.screenshot({ path: path.join(ctx.outDir, 'landscape.png') });
  await page.setViewportSize({ width, height });
  await sleep(300);
}

// Mean and max frame times the page printed while `scene` was current.
function frameTimes(log, scene) {
  const blocks = log.lines.map((l) => /^web: frames (\d+)-(\d+) in (\S+): mean ([\d.]+) ms, max ([\d.]+) ms$/.exec(l.text))
    .filter((m) => m && m[3] === scene).map((m) => ({ n: m[2] - m[1] + 1, mean: Number(m[4]), max: Number(m[5]) }));
  const n = blocks.reduce((a, b) => a + b.n, 0);
  if (!n) return null;
  return { frames: n, mean: blocks.reduce((a, b) => a + b.mean * b.n, 0) / n, max: Math.max(...blocks.map((b) => b.max)) };
}

function checkFrameTimes(ctx, log, scene) {
  const t = frameTimes(log, scene);
  ctx.checks.check(`a frame of ${scene} under ${FRAME_BUDGET_MS} ms on average`, t && t.mean < FRAME_BUDGET_MS,
    t ? `mean ${t.mean.toFixed(3)} ms, max ${t.max.toFixed(3)} ms over ${t.frames} frames` : 'no timing lines');
}

async function rigViewer(ctx) {
  const { checks, opts } = ctx;
  const scene = new SceneGeometry(sceneFile('RigViewer'));
  const { page, log, touch } = await openPage(ctx, 'RigViewer', '--scene RigViewer');
  checks.check('RigViewer is the scene', !!(await log.wait(traceEvent({ ev: 'scene', name: 'RigViewer' }), opts.timeoutMs)));
  await log.waitFrame(120, opts.timeoutMs);
  const mark = log.mark();
  await touch.tap(logicalToCss(await canvasFit(page), scene.controlCenter('NextButton')));
  checks.check('a tap on the rig viewer\'s button sets the next animation',
    !!(await log.wait((l) => l.ev?.ev === 'anim', 5000, mark)));
  await log.waitFrame(log.frame + 240, opts.timeoutMs);
  checkFrameTimes(ctx, log, 'RigViewer');
  await screenshots(ctx, page);
  await page.close();
}

// Taps a control until the trace shows `event` (a scene may ignore taps while it fades in).
async function tapUntil(ctx, session, scene, name, event, tries = 6) {
  for (let i = 0; i < tries; ++i) {
    const mark = session.log.mark();
    await session.touch.tap(logicalToCss(await canvasFit(session.page), scene.controlCenter(name)));
    if (await session.log.wait(traceEvent(event), 1500, mark)) return true;
  }
  return false;
}

const lastPos = (log, obj) => [...log.events()].reverse().find((e) => e.ev === 'pos' && e.obj === obj)?.pos;

async function dragFruit(ctx, session) {
  const { checks } = ctx;
  const { page, log, touch } = session;
  const level = new SceneGeometry(sceneFile('Escena1'));
  const fit = await canvasFit(page);
  const cam = lastPos(log, 'MainCamera') ?? [0, 0];
  const bear = lastPos(log, 'Bear');
  if (!checks.check('the bear is on screen', !!bear)) return;
  const css = (world) => logicalToCss(fit, worldToScreen(world, cam, level.orthographicSize()));
  const mark = log.mark();
  await touch.down(logicalToCss(fit, level.controlCenter('FruitButton')));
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

async function level(ctx, session) {
  const { page, log, touch } = session;
  const level = new SceneGeometry(sceneFile('Escena1'));
  const comic = new SceneGeometry(sceneFile('Comic'));
  ctx.checks.check('Continue opens the story',
    await tapUntil(ctx, session, comic, 'Continue', { ev: 'scene', name: 'Escena1' }, 10));
  const start = log.find(traceEvent({ ev: 'scene', name: 'Escena1' }));
  if (!start) return;
  await log.waitFrame(start.ev.f + 200, 15000);  // the opening: the bear climbs in and sits
  await dragFruit(ctx, session);
  await sleep(500);
  await page.screenshot({ path: path.join(ctx.outDir, 'level-portrait.png') });
  const mark = log.mark();
  await touch.tap(logicalToCss(await canvasFit(page), level.controlCenter('MenuButton')));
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
  const menu = new SceneGeometry(sceneFile('MainMenu'));
  const session = await openPage(ctx, 'story', '--watch Bear,MainCamera');
  const { page, log } = session;
  checks.check('the logo, then the main menu', !!(await log.wait(traceEvent({ ev: 'scene', name: 'Logo' }), opts.timeoutMs)) &&
    !!(await log.wait(traceEvent({ ev: 'scene', name: 'MainMenu' }), 20000)));
  await sleep(500);
  checks.check('"English" is chosen and saved', await tapUntil(ctx, session, menu, 'English', { ev: 'prefs_save' }) &&
    !!log.find(traceEvent({ ev: 'prefs', key: 'language', value: 'english' })));
  checks.check('Play opens the comic', await tapUntil(ctx, session, menu, 'Play', { ev: 'scene', name: 'Comic' }));
  await sleep(1000);
  if (withLevel) await level(ctx, session);
  else await page.screenshot({ path: path.join(ctx.outDir, 'comic-portrait.png') });
  await page.close();

  // The new page reads the settings before its first frame: the menu keeps the scene's
  // English labels (no "Jugar"), and the game writes no language of its own.
  const again = await openPage(ctx, 'reload', '');
  const menuAgain = await again.log.wait(traceEvent({ ev: 'scene', name: 'MainMenu' }), 20000);
  await again.log.waitFrame((menuAgain?.ev.f ?? 0) + 60, 5000);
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
      await tapUntil(ctx, again, menu, 'Minigame', { ev: 'scene', name: 'Minijuego' }));
    checks.check('the minigame counts its score', !!(await again.log.wait(traceEvent({ ev: 'score' }), 5000)));
  }
  await again.page.close();
}

export async function runGame(ctx) {
  ctx.pages = [];
  try {
    await touchStream(ctx);
    const present = STORY.filter((name) => existsSync(sceneFile(name)));
    if (present.length < STORY.length) console.log(`(not in content/scenes yet: ${STORY.filter((n) => !present.includes(n)).join(', ')})`);
    if (present.includes('Comic')) await story(ctx, present.includes('Escena1'));
    if (!present.includes('Escena1')) await rigViewer(ctx);
  } finally {
    saveConsoles(ctx);
  }
}
