// The fleet panel as people use it every day, in Chromium: a big fleet read
// in a worker with progress and Cancel while the page stays responsive; the
// name in sight while the table scrolls sideways; every text on a bar
// readable; the fleet and the calculator's ship kept across a reload and
// offline (and said where the browser keeps nothing); cells edited, ships
// opened in the calculator, copied, removed and brought back with the
// window's keys; a new fleet; columns hidden and remembered; the comparison
// on each mark's own scale, saved as SVG and PNG.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {cells, launch, open, replay, root, serve, tool, whenKept} from './harness.mjs';

let server, browser, dir;
before(async () => {
  server = await serve();
  browser = await launch();
  dir = mkdtempSync(join(tmpdir(), 'shipmark-everyday-'));
});
after(async () => {
  await browser.close();
  await server.close();
  rmSync(dir, {recursive: true, force: true});
});

const FLEET = [
  'name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber',
  'Victory,900,14,5,20,500,7,66,100,50,24',
  'Sloop,400,9,3,60,350,5,20,40,4,12',
  'Frigate,2500,12,6,40,1500,40,150,250,36,24',
].join('\n') + '\n';

function ships(n) {
  const file = join(dir, `ships-${n}.csv`);
  writeFileSync(file, spawnSync('python3', [join(root, 'tools', 'make_ships_csv.py'), String(n)], {maxBuffer: 1 << 30}).stdout);
  return file;
}

const says = (page, pattern, timeout = 30000) => page.waitForFunction((source) =>
  new RegExp(source).test(document.getElementById('fleet-status').textContent), {timeout}, pattern.source);
const names = (page) => page.$$eval('#fleet-table tbody tr[data-ship]', (trs) =>
  trs.map((tr) => tr.querySelector('th').textContent));
// The names drawn once the table shows count ships: the rows come from the
// worker a moment after the words that say what changed.
const namesOnceDrawn = async (page, count) => {
  await page.waitForFunction((n) => document.querySelectorAll('#fleet-table tbody tr[data-ship]').length === n,
                             {timeout: 30000}, count);
  return names(page);
};
const status = (page) => page.$eval('#fleet-status', (e) => e.textContent);

async function opened(page, file, pattern = /ships?, ranked by total/) {
  await (await page.$('#fleet-open')).uploadFile(file);
  await says(page, pattern);
}

test('a big fleet is read in a worker: progress, Cancel, and the page never waits', async () => {
  const page = await open(browser, server.url);
  await opened(page, join(dir, 'small.csv'), /3 ships/).catch(async () => {
    writeFileSync(join(dir, 'small.csv'), FLEET);
    await opened(page, join(dir, 'small.csv'), /3 ships/);
  });
  // Every task on the page's thread while 100,000 ships are read and rated.
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
      .observe({type: 'longtask', buffered: false});
  });
  const big = ships(100000);
  await (await page.$('#fleet-open')).uploadFile(big);
  await page.waitForFunction(() => !document.getElementById('fleet-loading').hidden);
  await says(page, /^100000 ships, ranked by total/, 60000);
  const longest = await page.evaluate(() => Math.max(0, ...window.longTasks));
  assert.ok(longest < 100, `a task of ${longest} ms on the page's thread while loading`);
  // Cancelled half-way, the fleet open before stays.
  const bigger = ships(400000);
  await (await page.$('#fleet-open')).uploadFile(bigger);
  await page.waitForFunction(() => document.getElementById('fleet-progress').value > 5, {timeout: 60000});
  await page.click('#fleet-cancel');
  await says(page, /was cancelled/);
  assert.equal(await page.$eval('#fleet-loading', (e) => e.hidden), true);
  assert.equal(await page.$eval('#fleet-table', (t) => t.getAttribute('aria-rowcount')), '100001');
  await page.close();
});

test('the name stays in sight sideways, and every text on a bar is readable', async () => {
  const page = await open(browser, server.url, {width: 600, height: 700});
  writeFileSync(join(dir, 'fleet.csv'), FLEET);
  await opened(page, join(dir, 'fleet.csv'));
  await page.$eval('#fleet-scroll', (s) => { s.scrollLeft = s.scrollWidth; });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const place = await page.evaluate(() => {
    const scroller = document.getElementById('fleet-scroll').getBoundingClientRect();
    const name = document.querySelector('#fleet-table tbody th').getBoundingClientRect();
    return {scroller: scroller.left, name: name.left, scrolled: document.getElementById('fleet-scroll').scrollLeft};
  });
  assert.ok(place.scrolled > 0, 'the table is wider than its box');
  assert.ok(Math.abs(place.name - place.scroller) < 2, `the name at ${place.name}, the box at ${place.scroller}`);
  // The contrast of each value's text against the bar it stands on.
  const contrasts = await page.$$eval('#fleet-table .bar-cell', (cellsWithBars) => {
    const rgb = (colour) => colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
    const luminance = ([r, g, b]) => [r, g, b].map((c) => {
      const s = c / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    return cellsWithBars.map((cell) => {
      const bar = getComputedStyle(cell.querySelector('.bar'));
      const text = getComputedStyle(cell.querySelector('.value'));
      const [a, b] = [luminance(rgb(bar.backgroundColor)), luminance(rgb(text.color))].sort((x, y) => y - x);
      return {opacity: Number(bar.opacity), ratio: (a + 0.05) / (b + 0.05)};
    });
  });
  assert.equal(contrasts.length, 3 * 7);
  for (const {opacity, ratio} of contrasts) {
    assert.equal(opacity, 1);
    assert.ok(ratio >= 4.5, `a text at ${ratio.toFixed(2)}:1 on its bar`);
  }
  await page.close();
});

test('the fleet and the ship are kept across a reload and offline; nothing lost where the browser keeps nothing', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(browser, server.url, {context});
  writeFileSync(join(dir, 'kept.csv'), FLEET);
  await opened(page, join(dir, 'kept.csv'));
  await page.click('#txt_kor');
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.ready).active, {timeout: 20000});
  await whenKept(page, ({ship, fleet}) => ship && ship.edits.includes('900') && fleet && fleet.name === 'kept.csv');
  for (const offline of [false, true]) {
    server.setOffline(offline);
    await page.reload({waitUntil: 'load'});
    await page.waitForSelector('#fleet[data-ready="true"]', {timeout: 30000});
    assert.deepEqual(await namesOnceDrawn(page, 3), ['Frigate', 'Victory', 'Sloop'], offline ? 'offline' : 'online');
    assert.equal((await cells(page)).lbl_kor_prcntage, '2.6');
  }
  server.setOffline(false);
  await context.close();

  // A browser that keeps nothing: said once, and the fleet stays while the page does.
  const refusing = await browser.createBrowserContext();
  const plain = await refusing.newPage();
  await plain.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new DOMException('the store is full', 'QuotaExceededError'); };
  });
  await plain.goto(server.url, {waitUntil: 'load'});
  await plain.waitForSelector('#fleet[data-ready="true"]');
  await opened(plain, join(dir, 'kept.csv'));
  await plain.waitForFunction(() => /keeps nothing for this page/.test(document.getElementById('fleet-kept').textContent));
  assert.deepEqual(await names(plain), ['Frigate', 'Victory', 'Sloop']);
  await refusing.close();
});

test('cells edited, a ship opened, rows copied, removed and brought back, with the window\'s keys', async () => {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await open(browser, server.url, {context});
  writeFileSync(join(dir, 'keys.csv'), FLEET);
  await opened(page, join(dir, 'keys.csv'));
  await page.focus('#fleet-table');
  // Down to Victory (the second), right to its hull, F2, a new hull, Enter.
  await page.keyboard.press('ArrowDown');
  for (let i = 0; i < 8; ++i) await page.keyboard.press('ArrowRight');
  await page.keyboard.press('F2');
  await page.waitForSelector('#fleet-table .cell-editor');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.type('2500');
  await page.keyboard.press('Enter');
  await says(page, /^Changed/);
  const rated = spawnSync(tool, ['-'], {input: FLEET.replace('Victory,900', 'Victory,2500')}).stdout.toString();
  const victory = rated.split('\n').find((line) => line.startsWith('Victory,')).split(',');
  const total = await page.$$eval('#fleet-table tbody tr[data-ship]', (trs) =>
    trs.map((tr) => [tr.querySelector('th').textContent, tr.children[1].textContent]));
  assert.deepEqual(total.find(([name]) => name === 'Victory'), ['Victory', victory[victory.length - 1]]);
  // Enter opens the current row's ship in the calculator, as the tool rates it.
  await page.keyboard.press('Enter');
  await says(page, /Opened in the calculator/);
  const current = await page.$eval('#fleet-table tr.current th', (th) => th.textContent);
  const line = rated.split('\n').find((l) => l.startsWith(current + ',')).split(',');
  const expected = replay(['txt_kor', 'txt_frdwnd', 'txt_man', 'txt_tr', 'txt_ek_opt', 'txt_ek_max', 'txt_ek_min', 'txt_or']
    .map((cell, i) => `type ${cell} ${line[[1, 2, 4, 5, 7, 8, 6, 9][i]]}\nleave ${cell}`).join('\n') +
    `\npick ${['12', '16', '24', '32', '48'].indexOf(line[10])}\ntype txt_bdwnd ${line[3]}\nleave txt_bdwnd\nshow\n`).pop();
  assert.deepEqual(await cells(page), expected);
  // Space picks, Ctrl+C copies as the tool writes, Delete removes, Ctrl+Z brings back.
  await page.focus('#fleet-table');
  await page.keyboard.press('Space');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await says(page, /Copied 1 row/);
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied.split('\n')[0], rated.split('\n')[0]);
  assert.ok(copied.split('\n')[1].startsWith(current + ','));
  await page.keyboard.press('Delete');
  await says(page, /Removed 1 ship/);
  await namesOnceDrawn(page, 2);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await says(page, /Undone: Remove 1 ship/);
  await namesOnceDrawn(page, 3);
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('z');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  await says(page, /Done again: Remove 1 ship/);
  const left = await namesOnceDrawn(page, 2);
  // New fleet: the changes are not thrown away unasked; Cancel keeps them.
  await page.click('#fleet-new');
  await page.waitForSelector('#question[open]');
  assert.match(await page.$eval('#question-text', (p) => p.textContent), /^The fleet has changes that are not downloaded/);
  await page.keyboard.press('Escape');
  await says(page, /The fleet's changes are kept/);
  assert.deepEqual(await namesOnceDrawn(page, 2), left);
  await page.click('#fleet-new');
  await page.waitForSelector('#question[open]');
  await page.$$eval('#question button', (buttons) => buttons.find((b) => b.textContent === 'Discard').click());
  await says(page, /A new fleet, with no ships/);
  assert.match(await page.$eval('#fleet-table tbody', (b) => b.textContent), /This fleet has no ships/);
  await context.close();
});

test('columns hidden stay hidden; the comparison on each mark\'s scale, saved as SVG and PNG', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(browser, server.url, {context});
  writeFileSync(join(dir, 'columns.csv'), FLEET);
  await opened(page, join(dir, 'columns.csv'));
  await page.click('#fleet-columns summary');
  await page.$$eval('#fleet-columns input', (inputs) => inputs.find((i) => i.parentElement.textContent.trim() === 'hull').click());
  const headers = () => page.$$eval('#fleet-table thead th', (ths) => ths.map((th) => th.textContent));
  assert.ok(!(await headers()).includes('hull'));
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('#fleet[data-ready="true"]');
  assert.ok(!(await headers()).includes('hull'), 'remembered');
  await page.waitForSelector('#fleet-table tbody tr[data-ship]');

  await page.click('#fleet-table tbody tr:nth-child(2) input[type=checkbox]');
  await page.click('#fleet-table tbody tr:nth-child(3) input[type=checkbox]');
  await page.waitForFunction(() => !document.getElementById('comparison').hidden);
  const heights = () => page.$$eval('#comparison svg rect[stroke]', (rects) => rects.map((r) => Number(r.getAttribute('height'))));
  const plain = await heights();
  await page.click('#own-scales');
  await page.waitForFunction((before) => {
    const now = [...document.querySelectorAll('#comparison svg rect[stroke]')].map((r) => r.getAttribute('height')).join();
    return now !== before;
  }, {}, plain.join());
  const scale = await page.$$eval('#comparison svg text', (texts) => texts.map((t) => t.textContent));
  assert.ok(scale.includes('100%'), 'the scale in shares of the fleet\'s largest');
  // Values on focus.
  await page.$eval('#comparison svg rect[tabindex]', (rect) => rect.focus());
  assert.match(await page.$eval('#comparison svg .said', (t) => t.textContent), /: speed mark /);
  for (const kind of ['svg', 'png']) {
    const target = mkdtempSync(join(dir, 'picture-'));
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: target,
                                                       browserContextId: context.id});
    await page.click('#save-' + kind);
    let file;
    for (let i = 0; i < 100 && !file; ++i) {
      file = readdirSync(target).find((f) => !f.endsWith('.crdownload'));
      if (!file) await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.equal(file, 'comparison.' + kind);
    const bytes = readFileSync(join(target, file));
    if (kind === 'svg') assert.match(bytes.toString(), /^<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
    else assert.deepEqual([...bytes.subarray(1, 4)], [0x50, 0x4e, 0x47]);  // "PNG"
  }
  await context.close();
});
