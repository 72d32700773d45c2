// The browsers' own audit of the game's page: Lighthouse on its mobile profile, driving
// the packaged Chromium. Fails below the scores the page must keep. Each category is
// judged by its best of five runs: another process on the machine only ever lowers the
// performance score (one run read 70 between two of 96 and 99), never raises it.
//
//   node tests/web/audit.mjs [--dir build-web/site] [--out build-web/e2e]
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Checks, root, startServer } from './page-kit.mjs';

// On a machine with fewer than four cores the browser compiles the game's code in the
// background on the same cores as the page's main thread, which shows as blocking time
// (measured on two cores: 280 ms against 110 ms, performance 88-94 against 96-99): there
// the performance floor is 88, so that the audit still catches a real regression.
const MIN = {
  performance: os.availableParallelism() >= 4 ? 95 : 88,
  accessibility: 100,
  'best-practices': 100,
  seo: 100,
};
const RUNS = 5;
const here = path.dirname(fileURLToPath(import.meta.url));

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

function audit(url, out) {
  const run = spawnSync(path.join(here, 'node_modules/.bin/lighthouse'), [url, '--quiet',
    '--chrome-flags=--headless=new --no-sandbox', `--only-categories=${Object.keys(MIN).join(',')}`,
    '--output=json', `--output-path=${out}`], { env: { ...process.env, CHROME_PATH: '/usr/bin/chromium' }, stdio: 'inherit' });
  if (run.status !== 0) throw new Error(`lighthouse exited with ${run.status}`);
  const report = JSON.parse(readFileSync(out, 'utf8'));
  return Object.fromEntries(Object.entries(report.categories).map(([k, c]) => [k, Math.round(c.score * 100)]));
}


async function main() {
  const outDir = path.resolve(root, option('--out', 'build-web/e2e'));
  const { server, base } = await startServer(path.resolve(root, option('--dir', 'build-web/site')));
  const runs = [];
  try {
    for (let i = 0; i < RUNS; ++i) runs.push(audit(`${base}index.html`, path.join(outDir, `lighthouse-${i + 1}.json`)));
  } finally {
    server.kill();
  }
  const checks = new Checks();
  for (const [category, min] of Object.entries(MIN)) {
    const scores = runs.map((r) => r[category]);
    const best = Math.max(...scores);
    checks.check(`Lighthouse ${category} at least ${min}`, best >= min, `${best} (runs: ${scores.join(', ')})`);
  }
  return checks.summary();
}

main().then((ok) => process.exit(ok ? 0 : 1), (err) => {
  console.error(err);
  process.exit(1);
});
