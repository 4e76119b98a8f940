// Lighthouse's four scores and the first contentful paint of the served
// site, on its desktop and mobile presets, in Debian's Chromium. A bench,
// not a test: the figures depend on the machine.
import {execFile} from 'node:child_process';
import {promisify} from 'node:util';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {sandboxArgs, serve} from '../tests/harness.mjs';

const here = new URL('.', import.meta.url).pathname;
const lighthouse = join(here, 'node_modules', '.bin', 'lighthouse');
const server = await serve();
const dir = mkdtempSync(join(tmpdir(), 'shipmark-lighthouse-'));
try {
  for (const preset of ['desktop', 'mobile']) {
    const report = join(dir, preset + '.json');
    // Asynchronously: the server answering it runs in this process.
    await promisify(execFile)(lighthouse, [
      server.url, '--quiet', '--output=json', '--output-path=' + report,
      '--only-categories=performance,accessibility,best-practices,seo',
      ['--chrome-flags=--headless=new', ...sandboxArgs, '--disable-gpu'].join(' '),
      ...(preset === 'desktop' ? ['--preset=desktop'] : []),
    ], {env: {...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium'}, maxBuffer: 1 << 26});
    const result = JSON.parse(readFileSync(report, 'utf8'));
    const score = (id) => Math.round(result.categories[id].score * 100);
    const failed = Object.values(result.audits)
      .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary').map((a) => a.id);
    console.log(`${preset}: performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
                `best practices ${score('best-practices')}, SEO ${score('seo')}; first contentful paint ` +
                `${result.audits['first-contentful-paint'].displayValue}, largest ${result.audits['largest-contentful-paint'].displayValue}, ` +
                `speed index ${result.audits['speed-index'].displayValue}, blocking ${result.audits['total-blocking-time'].displayValue}, ` +
                `layout shift ${result.audits['cumulative-layout-shift'].displayValue}` +
                (failed.length ? `; below full marks: ${failed.join(', ')}` : ''));
  }
} finally {
  await server.close();
  rmSync(dir, {recursive: true, force: true});
}
