// The generic page check (used for the pipeline's stand-in program in build-web/probe):
// console lines before and after input, taps and a drag at fractions of the viewport,
// both orientations.
import { writeFileSync } from 'node:fs';
import path from 'node:path';

import { canvasFit, sleep } from './page-kit.mjs';

export const probeDefaults = {
  expect: ['^webprobe: ready$', '^webprobe: content dir /content$', '^webprobe: audio open', '^webprobe: text \\d+x\\d+$', '^webprobe: box at'],
  expectAfterInput: ['^webprobe: finger down', '^webprobe: finger up .* after [1-9]\\d* moves$'],
  firstFrame: '^webprobe: first frame',
};

export async function runProbe({ opts, page, log, touch, checks, base, outDir, viewport }) {
  const check = checks.check.bind(checks);
  await page.goto(`${base}${opts.page}${opts.trace ? '?trace=1' : ''}`);
  if (opts.firstFrame) {
    const first = await log.wait(opts.firstFrame, opts.timeoutMs);
    check('first frame', !!first, first ? `${first.ms} ms after navigation` : 'never printed');
  }
  for (const pattern of opts.expect) check(`console /${pattern}/`, !!(await log.wait(pattern, opts.timeoutMs)));
  const fit = await canvasFit(page);
  check('canvas fills the portrait screen', fit.css[0] === fit.viewport[0] && fit.css[1] === fit.viewport[1],
    JSON.stringify(fit));
  await page.screenshot({ path: path.join(outDir, 'portrait-before-input.png') });

  const mark = log.mark();
  const at = ([fx, fy]) => [fx * viewport.width, fy * viewport.height];
  for (const p of opts.taps) await touch.tap(at(p));
  await touch.drag(at(opts.drag[0]), at(opts.drag[1]));
  for (const pattern of opts.expectAfterInput) {
    check(`after input /${pattern}/`, !!(await log.wait(pattern, opts.timeoutMs, mark)));
  }
  const audio = (await canvasFit(page)).audio;
  check('audio waits for the first touch, then runs', audio === 'running' && fit.audio !== 'running' ||
    audio === 'none', `${fit.audio} -> ${audio}`);
  await sleep(200);
  await page.screenshot({ path: path.join(outDir, 'portrait.png') });

  await page.setViewportSize({ width: viewport.height, height: viewport.width });
  await sleep(300);
  const land = await canvasFit(page);
  check('canvas fills the landscape screen', land.css[0] === land.viewport[0] && land.css[1] === land.viewport[1],
    JSON.stringify(land));
  await page.screenshot({ path: path.join(outDir, 'landscape.png') });
  writeFileSync(path.join(outDir, 'console.txt'), log.lines.map((l) => `${l.ms}\t${l.text}`).join('\n') + '\n');
}
