// The web edition's speed in Debian's Chromium, on a cold load from
// localhost: first contentful paint, the first exit rule, and one exit rule
// on average over many (the page's own work, from the event to the cells
// shown).
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {launch, root, serve} from './tests/harness.mjs';

const server = await serve();
const runs = Number(process.env.RUNS || 5);
const results = [];
for (let run = 0; run < runs; ++run) {
  const browser = await launch();  // a fresh profile: nothing cached
  const page = await browser.newPage();
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  const paint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
  const ready = await page.evaluate(() => performance.now());
  const first = await page.evaluate(() => {
    const hull = document.getElementById('txt_kor');
    hull.value = '900';
    document.getElementById('txt_frdwnd').focus();  // leaves the hull: its exit rule runs
    return performance.getEntriesByName('shipmark event')[0].duration;
  });
  const each = await page.evaluate(() => {
    const edits = ['txt_kor', 'txt_frdwnd', 'txt_man', 'txt_tr', 'txt_ek_opt', 'txt_ek_max', 'txt_ek_min', 'txt_or', 'txt_bdwnd']
      .map((id) => document.getElementById(id));
    const texts = ['900', '14', '20', '500', '66', '100', '7', '50', '5'];
    edits.forEach((e, i) => { e.value = texts[i]; });
    const n = 2000;
    let total = 0;
    for (let i = 0; i < n; ++i) {
      edits[(i + 1) % edits.length].focus();
      total += performance.getEntriesByName('shipmark event')[0].duration;
    }
    return total / n;
  });
  results.push({paint, ready, first, each});
  await browser.close();
}

// A fleet of 100,000 ships: opened (read, rated, ranked, first rows
// painted), then sorted by hull and by total.
const dir = mkdtempSync(join(tmpdir(), 'shipmark-bench-'));
const fleetFile = join(dir, 'fleet.csv');
writeFileSync(fleetFile, execFileSync('python3', [join(root, 'tools', 'make_ships_csv.py'), '100000'], {maxBuffer: 1 << 28}));
const fleetRuns = [];
for (let run = 0; run < 3; ++run) {
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  await (await page.$('#fleet-open')).uploadFile(fleetFile);
  const took = (name) => page.waitForFunction((n) => performance.getEntriesByName(n).length > 0 &&
                                                     performance.getEntriesByName(n)[0].duration, {timeout: 120000}, name)
    .then((handle) => handle.jsonValue());
  const open = await took('shipmark fleet open');
  await page.click('#fleet-table thead th:nth-child(10) button');  // the hull
  const byHull = await took('shipmark fleet sort');
  await page.evaluate(() => performance.clearMeasures('shipmark fleet sort'));
  await page.click('#fleet-table thead th:nth-child(3) button');  // the total
  const byTotal = await took('shipmark fleet sort');
  const memory = await page.evaluate(() => performance.memory ? performance.memory.usedJSHeapSize : 0);
  fleetRuns.push({open, byHull, byTotal, memory});
  await browser.close();
}
rmSync(dir, {recursive: true, force: true});
await server.close();
const fleetMedian = (key) => fleetRuns.map((r) => r[key]).sort((a, b) => a - b)[1];
console.log(`fleet of 100,000 ships, median of 3: opened and first rows painted ${fleetMedian('open').toFixed(0)} ms, ` +
            `sorted by hull ${fleetMedian('byHull').toFixed(0)} ms, by total ${fleetMedian('byTotal').toFixed(0)} ms`);
const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`cold load, median of ${runs}: first contentful paint ${median('paint').toFixed(1)} ms, page ready ` +
            `${median('ready').toFixed(1)} ms, first exit rule ${median('first').toFixed(3)} ms`);
console.log(`one exit rule (event to cells shown), mean over 2000: ${(median('each') * 1000).toFixed(1)} µs`);
