// The web edition's speed in Debian's Chromium, on a cold load from
// localhost: first contentful paint, the first exit rule, and one exit rule
// on average over many (the page's own work, from the event to the cells
// shown); the advice on a ship, in its worker and drawn on the page.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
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

// Fleets of 100,000 and 1,000,000 ships beside shipmark-rate on the same
// file: the tool's time to rate it, the page's to open it (read and rated in
// its worker, ranked, first rows painted), the longest task on the page's
// thread meanwhile, then sorts by hull and by total; the renderer's memory
// with the fleet open.
const dir = mkdtempSync(join(tmpdir(), 'shipmark-bench-'));
const middle = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// Resident memory of the browser's renderers, in MiB: the page and its worker run there.
const rendererMiB = (browser) => {
  let total = 0;
  const children = (pid) => {
    try { return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').split(' ').filter(Boolean); } catch { return []; }
  };
  const walk = (pid) => {
    for (const child of children(pid)) {
      try {
        if (readFileSync(`/proc/${child}/cmdline`, 'utf8').includes('--type=renderer')) {
          const rss = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${child}/status`, 'utf8'));
          if (rss) total += Number(rss[1]) / 1024;
        }
      } catch { /* gone */ }
      walk(child);
    }
  };
  walk(browser.process().pid);
  return total;
};
const fleetLines = [];
for (const ships of [100000, 1000000]) {
  const fleetFile = join(dir, `fleet-${ships}.csv`);
  writeFileSync(fleetFile, execFileSync('python3', [join(root, 'tools', 'make_ships_csv.py'), String(ships)], {maxBuffer: 1 << 30}));
  const toolRuns = [];
  for (let run = 0; run < 3; ++run) {
    const start = performance.now();
    execFileSync(process.env.SHIPMARK_RATE, [fleetFile], {stdio: ['ignore', 'ignore', 'ignore']});
    toolRuns.push(performance.now() - start);
  }
  const runs = [];
  for (let run = 0; run < (ships > 100000 ? 1 : 3); ++run) {
    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(server.url, {waitUntil: 'load'});
    await page.waitForSelector('#Form1[data-ready="true"]');
    await page.evaluate(() => {
      window.longestTask = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
      }).observe({type: 'longtask'});
    });
    const before = rendererMiB(browser);
    await (await page.$('#fleet-open')).uploadFile(fleetFile);
    const took = (name) => page.waitForFunction((n) => performance.getEntriesByName(n).length > 0 &&
                                                       performance.getEntriesByName(n)[0].duration, {timeout: 300000}, name)
      .then((handle) => handle.jsonValue());
    const open = await took('shipmark fleet open');
    const longest = await page.evaluate(() => window.longestTask);
    const memory = rendererMiB(browser);
    await page.click('button[title="Sort by hull"]');
    const byHull = await took('shipmark fleet sort');
    await page.evaluate(() => performance.clearMeasures('shipmark fleet sort'));
    await page.click('button[title="Sort by total"]');
    const byTotal = await took('shipmark fleet sort');
    runs.push({open, longest, byHull, byTotal, before, memory});
    await browser.close();
  }
  const tool = middle(toolRuns);
  const of = (key) => middle(runs.map((r) => r[key]));
  fleetLines.push(`fleet of ${ships} ships (median of ${runs.length}): the tool ${tool.toFixed(0)} ms; the page opens it ` +
                  `in ${of('open').toFixed(0)} ms (${(of('open') / tool).toFixed(2)}x the tool), its longest task ` +
                  `meanwhile ${of('longest').toFixed(0)} ms; sorted by hull ${of('byHull').toFixed(0)} ms, by total ` +
                  `${of('byTotal').toFixed(0)} ms; the renderers ${of('memory').toFixed(0)} MiB (${of('before').toFixed(0)} MiB ` +
                  'before)');
  rmSync(fleetFile, {force: true});
}
rmSync(dir, {recursive: true, force: true});

// The advice on the README's ship and on one whose crews and guns are typed
// with hundredths (the finest grids), the two shown in turn by link: the
// time it takes in the page's worker, and its drawing on the page.
const adviceLines = [];
{
  const ships = {
    'the README ship': '#hull=900&speed1=14&speed2=5&manoeuvrability=20&hold=500&crew_min=7&crew_opt=66&crew_max=100' +
                       '&guns=50&caliber=24',
    'crews and guns with hundredths': '#hull=900&speed1=14&speed2=5&manoeuvrability=20&hold=500&crew_min=7.25' +
                                      '&crew_opt=66.25&crew_max=100.25&guns=37.25&caliber=24',
  };
  const browser = await launch();
  const page = await browser.newPage();
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForSelector('#advice[data-ready="true"]');
  const times = Object.fromEntries(Object.keys(ships).map((name) => [name, {took: [], drawn: []}]));
  for (let run = 0; run < 10; ++run) {
    for (const [name, hash] of Object.entries(ships)) {
      const before = await page.$eval('#advice-best', (best) => best.textContent);
      await page.evaluate((h) => { location.hash = h; }, hash);
      await page.waitForFunction((b) => document.getElementById('advice').getAttribute('aria-busy') === 'false' &&
                                        document.getElementById('advice-best').textContent !== b, {}, before);
      times[name].took.push(await page.$eval('#advice', (panel) => Number(panel.dataset.took)));
      times[name].drawn.push(await page.evaluate(() => performance.getEntriesByName('shipmark advice drawn')[0].duration));
    }
  }
  for (const [name, {took, drawn}] of Object.entries(times)) {
    adviceLines.push(`the advice on ${name} (median of ${took.length}): ${middle(took).toFixed(1)} ms in the page's ` +
                     `worker, drawn in ${middle(drawn).toFixed(1)} ms on the page`);
  }
  await browser.close();
}
await server.close();
for (const line of adviceLines) console.log(line);
for (const line of fleetLines) console.log(line);
const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`cold load, median of ${runs}: first contentful paint ${median('paint').toFixed(1)} ms, page ready ` +
            `${median('ready').toFixed(1)} ms, first exit rule ${median('first').toFixed(3)} ms`);
console.log(`one exit rule (event to cells shown), mean over 2000: ${(median('each') * 1000).toFixed(1)} µs`);
