// The advice panel under the calculator: the same words and numbers as
// shipmark-rate --advise for the calculator's ship (a decimal comma too),
// followed after every rule; a change chosen by Enter, a double-click or a
// tap shown in the calculator as the tool rates it; the target box; the
// inputs' and marks' tips as --help says them; no long task on the page's
// thread while it advises; from disk too.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {after, before, test} from 'node:test';

import {cells, focused, launch, open, replay, serve, site, tool} from './harness.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

const TAB_ORDER = ['txt_kor', 'txt_frdwnd', 'txt_man', 'txt_tr', 'txt_ek_opt', 'txt_ek_max', 'txt_ek_min', 'txt_or',
                   'cbo_kal', 'txt_bdwnd'];
const KEYS = {hull: 'txt_kor', speed1: 'txt_frdwnd', speed2: 'txt_bdwnd', manoeuvrability: 'txt_man', hold: 'txt_tr',
              crew_min: 'txt_ek_min', crew_opt: 'txt_ek_opt', crew_max: 'txt_ek_max', guns: 'txt_or'};
const CALIBERS = ['12', '16', '24', '32', '48'];
const README_SHIP = {hull: '900', speed1: '14', speed2: '5', manoeuvrability: '20', hold: '500', crew_min: '7',
                     crew_opt: '66', crew_max: '100', guns: '50', caliber: '24'};
const COMMA_SHIP = {...README_SHIP, hull: '900,5', speed1: '13,5', guns: '37,25'};
const HUNDREDTHS_SHIP = {...README_SHIP, crew_min: '7.25', crew_opt: '66.25', crew_max: '100.25', guns: '37.25'};

// shipmark-rate --advise for a ship: {rows (the JSON rows), lines (its table)}.
function advise(ship, separator = '.', target = '') {
  const options = Object.entries(ship).flatMap(([key, value]) => [`--${key.replace('_', '-')}`, value]);
  if (options.length === 0) options.push('--hull', '');  // the ship of none
  if (separator !== '.') options.push('--decimal-separator', separator);
  if (target) options.push('--target', target);
  const run = (more) => {
    const done = spawnSync(tool, ['--advise', ...options, ...more]);
    assert.equal(done.status, 0, String(done.stderr));
    return done.stdout.toString();
  };
  return {rows: run(['--format', 'json']).trim().split('\n').map((line) => JSON.parse(line)), lines: run([]).split('\n')};
}

// What the panel shows the tool writes: the best change, the changes
// (change, total change, new total), what the target takes.
function expected(answer) {
  const targetAt = answer.lines.findIndex((line) => line.startsWith('target '));
  return {
    best: answer.lines[1],
    rows: answer.rows.slice(1).map((row) => [row.change, row.total_change, row.total]),
    targets: targetAt < 0 ? [] : answer.lines.slice(targetAt + 1).filter((l) => l).map((l) => l.trim()),
  };
}

const shown = (page) => page.evaluate(() => ({
  best: document.getElementById('advice-best').textContent,
  rows: [...document.querySelectorAll('#advice-changes tbody tr')].map((row) => [...row.cells].map((c) => c.textContent)),
  targets: [...document.querySelectorAll('#advice-targets li')].map((item) => item.textContent),
}));

// Waits until the panel has drawn the advice whose best change is best.
async function adviceShowing(page, best) {
  await page.waitForFunction((words) => {
    const panel = document.getElementById('advice');
    return panel.getAttribute('aria-busy') === 'false' && document.getElementById('advice-best').textContent === words;
  }, {}, best);
  return shown(page);
}

const fragment = (ship, separator = '.') => '#' + Object.entries(ship).map(([k, v]) => `${k}=${encodeURIComponent(v)}`)
  .join('&') + (separator === '.' ? '' : '&decimal_separator=' + encodeURIComponent(separator));

// The tool's cells for a ship typed and left in tab order from the start.
function rated(ship, separator = '.') {
  const script = separator === '.' ? [] : [`separator ${separator}`];
  for (const stop of TAB_ORDER) {
    if (stop === 'cbo_kal') {
      if (ship.caliber) script.push(`pick ${CALIBERS.indexOf(ship.caliber)}`);
      continue;
    }
    const key = Object.keys(KEYS).find((k) => KEYS[k] === stop);
    if (ship[key]) script.push(`type ${stop} ${ship[key]}`);
    script.push(`leave ${stop}`);
  }
  script.push('show');
  return replay(script.join('\n') + '\n').pop();
}
const shipOfRow = (row) => Object.fromEntries(['caliber', ...Object.keys(KEYS)].map((key) => [key, row[key]]));

test('the panel shows what shipmark-rate --advise writes for the calculator\'s ship, a decimal comma too', async () => {
  for (const [ship, separator, locale] of [[README_SHIP, '.', 'en-US'], [COMMA_SHIP, ',', 'de-DE']]) {
    const page = await open(browser, server.url + fragment(ship, separator), {locale});
    const tool = expected(advise(ship, separator));
    assert.deepEqual(await adviceShowing(page, tool.best), tool, JSON.stringify(ship));
    // Each chart marks today's value, and the best where a change reaches it.
    const captions = await page.$$eval('#advice-curves figcaption', (all) => all.map((f) => f.textContent));
    assert.equal(captions.length, 10);
    for (const row of advise(ship, separator).rows.filter((r) => r.kind === 'best')) {
      const meaning = row.change.split(' at its best')[0];
      assert.ok(captions.includes(`${meaning}, today ${ship[row.input]}, best ${row[row.input]}`),
                `${meaning} in ${captions.join(' | ')}`);
    }
    await page.close();
  }
});

test('the panel follows every rule the calculator runs', async () => {
  const page = await open(browser, server.url);
  assert.deepEqual(await adviceShowing(page, expected(advise({})).best), expected(advise({})));
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  const hull = expected(advise({hull: '900'}));
  assert.deepEqual(await adviceShowing(page, hull.best), hull);
  // Its best change announced as it changes, in a region of its own.
  await page.waitForFunction((best) => document.getElementById('advice-announcer').textContent === best, {}, hull.best);
  await page.focus('#cbo_kal');
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowDown');  // a rule on each, the last one drawn
  const picked = expected(advise({hull: '900', caliber: '48'}));
  assert.deepEqual(await adviceShowing(page, picked.best), picked);
  await page.click('#btn_clear_all');
  assert.deepEqual(await adviceShowing(page, expected(advise({})).best), expected(advise({})));
});

test('Enter, a double-click and a tap put a change into the calculator as the tool rates it', async () => {
  const answer = advise(README_SHIP);
  const choices = [
    ['Enter', 1, (page) => page.keyboard.press('Enter')],
    ['a double-click', 2, (page, row) => row.click({count: 2})],
    ['a tap', 3, (page, row) => row.tap()],
  ];
  for (const [how, index, choose] of choices) {
    const page = await open(browser, server.url + fragment(README_SHIP), {mobile: how === 'a tap', width: 800});
    await adviceShowing(page, expected(answer).best);
    const rows = await page.$$('#advice-changes tbody tr');
    if (how === 'Enter') {
      await page.focus('#advice-changes');  // its first row selected
      for (let i = 0; i < index; ++i) await page.keyboard.press('ArrowDown');
    }
    await choose(page, rows[index]);
    const chosen = answer.rows[1 + index];
    await page.waitForFunction((total) => document.getElementById('lbl_overall_mark').textContent === total, {},
                               chosen.total);
    assert.deepEqual(await cells(page), rated(shipOfRow(chosen)), `${how}: ${chosen.change}`);
    // And the advice is now the chosen ship's.
    const next = expected(advise(shipOfRow(chosen)));
    assert.deepEqual(await adviceShowing(page, next.best), next, how);
    if (how === 'Enter') {
      assert.equal(await focused(page), 'advice-changes', 'the focus stays in the changes');
    }
    await page.close();
  }
});

test('the target box says what each input alone takes, as the tool does', async () => {
  for (const [ship, separator, locale, target] of [[README_SHIP, '.', 'en-US', '40'], [COMMA_SHIP, ',', 'de-DE', '40,5']]) {
    const page = await open(browser, server.url + fragment(ship, separator), {locale});
    await adviceShowing(page, expected(advise(ship, separator)).best);
    await page.focus('#advice-target');
    await page.keyboard.type(target);
    await page.keyboard.press('Enter');
    const tool = expected(advise(ship, separator, target));
    assert.ok(tool.targets.length > 0);
    await page.waitForFunction((first) => document.querySelector('#advice-targets li')?.textContent === first, {},
                               tool.targets[0]);
    assert.deepEqual(await adviceShowing(page, tool.best), tool, target);
    await page.close();
  }
});

test('each input\'s and mark\'s tip says what --help says of it', async () => {
  const help = spawnSync(tool, ['--help']).stdout.toString().split('\n');
  const section = (title) => {
    const start = help.indexOf(title) + 1;
    const end = help.findIndex((line, i) => i >= start && !line.startsWith('  '));
    return help.slice(start, end < 0 ? undefined : end).map((line) => line.trim());
  };
  const page = await open(browser, server.url);
  const tips = await page.evaluate((order) => ({
    inputs: order.map((id) => document.getElementById(id).title),
    cells: [...document.querySelectorAll('[data-cell]')].map((element) => element.title),
  }), TAB_ORDER);
  assert.deepEqual(tips.inputs, section('Inputs (in the window\'s tab order):'));
  for (const mark of section('Marks:')) assert.ok(tips.cells.includes(mark), mark);
});

test('no task on the page\'s thread takes over 50 ms while it advises', async () => {
  const page = await open(browser, server.url);
  await adviceShowing(page, expected(advise({})).best);
  await page.evaluate(() => {
    window.longTasks = [];
    window.longTaskObserver = new PerformanceObserver((list) => {
      window.longTasks.push(...list.getEntries().map((e) => e.duration));
    });
    window.longTaskObserver.observe({type: 'longtask'});
  });
  const took = {}, drawn = {};
  for (const [name, ship] of [['the README ship', README_SHIP], ['crews and guns typed with hundredths', HUNDREDTHS_SHIP]]) {
    await page.evaluate((hash) => { location.hash = hash; }, fragment(ship));
    await adviceShowing(page, expected(advise(ship)).best);
    took[name] = await page.$eval('#advice', (panel) => Number(panel.dataset.took));
    drawn[name] = await page.evaluate(() => performance.getEntriesByName('shipmark advice drawn')[0].duration);
    // Then the inputs left one by one, each rule followed by the advice.
    for (let i = 0; i < 9; ++i) await page.keyboard.press('Tab');
    await adviceShowing(page, expected(advise(ship)).best);
  }
  // The figure the benchmark reports: the advice worked out in the worker.
  const figures = (times) => Object.entries(times).map(([n, ms]) => `${n} ${ms.toFixed(1)} ms`).join(', ');
  console.log(`the advice worked out in the page's worker: ${figures(took)}; drawn on the page: ${figures(drawn)}`);
  // Those still on their way to the observer too.
  assert.deepEqual(await page.evaluate(() => [...window.longTasks,
    ...window.longTaskObserver.takeRecords().map((e) => e.duration)]), []);
});

test('opened from disk, the page advises too', async () => {
  const page = await browser.newPage();
  await page.goto('file://' + site + '/index.html' + fragment(README_SHIP), {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  const tool = expected(advise(README_SHIP));
  assert.deepEqual(await adviceShowing(page, tool.best), tool);
  await page.close();
});
