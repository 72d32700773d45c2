// The game's opening in a second browser engine: Firefox ESR, driven over WebDriver BiDi,
// so that nothing Chromium-only slips into the page. The logo, the main menu, and a tap
// on Play into the comic.
import { existsSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { canvasFit, ConsoleLog, controlCenter, logicalToCss, traceEvent } from './page-kit.mjs';

export const FIREFOX = '/usr/bin/firefox-esr';

export async function runFirefox({ checks, base, outDir, viewport, errors, opts }) {
  if (!existsSync(FIREFOX)) {
    checks.check('Firefox ESR is installed', false, `${FIREFOX} is missing`);
    return;
  }
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
  try {
    const page = await browser.newPage();
    const firefoxErrors = [];
    const log = new ConsoleLog(page, performance.now(), firefoxErrors);
    await page.setViewport({ width: viewport.height, height: viewport.width, hasTouch: true });
    await page.goto(`${base}index.html?trace=1`);
    const logo = await log.wait(traceEvent({ ev: 'scene', name: 'Logo' }), opts.timeoutMs);
    const menu = await log.wait(traceEvent({ ev: 'scene', name: 'MainMenu' }), 20000);
    checks.check('Firefox: the logo, then the main menu', !!logo && !!menu,
      menu ? `after ${((menu.ms - logo.ms) / 1000).toFixed(2)} s` : 'no main menu');
    let comic = null;
    for (let i = 0; i < 6 && !comic && menu; ++i) {
      const [x, y] = logicalToCss(await canvasFit(page), await controlCenter(page, log, 'Play'));
      const mark = log.mark();
      await page.touchscreen.tap(x, y);
      comic = await log.wait(traceEvent({ ev: 'scene', name: 'Comic' }), 1500, mark);
    }
    checks.check('Firefox: a tap on Play opens the comic', !!comic);
    await page.screenshot({ path: path.join(outDir, 'firefox-comic.png') });
    writeFileSync(path.join(outDir, 'console-firefox.txt'), log.lines.map((l) => `${l.ms}\t${l.text}`).join('\n') + '\n');
    errors.push(...firefoxErrors.map((e) => `firefox: ${e}`));
  } finally {
    await browser.close();
  }
}
