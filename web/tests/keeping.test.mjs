// Nothing lost on the page, in Chromium: a change kept the moment it is
// made (a reload or a close at once finds it); two tabs of one browser
// each making the other's changes, none dropped; a fleet with changes not
// downloaded never replaced unasked; and odd states in the browser's store,
// each said once and dropped while the rest of the page starts.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {cells, launch, open, serve, tool} from './harness.mjs';

let server, browser, dir;
before(async () => {
  server = await serve();
  browser = await launch();
  dir = mkdtempSync(join(tmpdir(), 'shipmark-keeping-'));
  writeFileSync(join(dir, 'kept.csv'), FLEET);
  writeFileSync(join(dir, 'other.csv'), FLEET.split('\n').slice(0, 2).join('\n') + '\n');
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

const says = (page, pattern) => page.waitForFunction((source) =>
  new RegExp(source).test(document.getElementById('fleet-status').textContent), kPolling, pattern.source);
// The pages wait on are polled: a tab in the background draws no frames.
const kPolling = {timeout: 30000, polling: 50};
// The rows drawn, [name, hull] each, once count ship rows are in the table.
const shipsOnceDrawn = async (page, count) => {
  await page.waitForFunction((n) => document.querySelectorAll('#fleet-table tbody tr[data-ship]').length === n,
                             kPolling, count);
  return page.$$eval('#fleet-table tbody tr[data-ship]', (trs) => trs.map((tr) => {
    const hull = [...tr.closest('table').tHead.rows[0].cells].findIndex((th) => th.textContent === 'hull');
    return [tr.querySelector('th').textContent, tr.cells[hull].textContent];
  }));
};
const hullOf = async (page, name, count = 3) => (await shipsOnceDrawn(page, count)).find(([n]) => n === name)[1];
// Waits until the table shows name's hull as hull.
const showsHull = (page, name, hull) => page.waitForFunction((n, h) => {
  const hullAt = [...document.querySelectorAll('#fleet-table thead th')].findIndex((th) => th.textContent === 'hull');
  return [...document.querySelectorAll('#fleet-table tbody tr[data-ship]')]
    .some((tr) => tr.querySelector('th').textContent === n && tr.cells[hullAt].textContent === h);
}, kPolling, name, hull);

async function opened(page, file, pattern = /ships?, ranked by total/) {
  await (await page.$('#fleet-open')).uploadFile(file);
  await says(page, pattern);
}

// A ship's hull typed in place: its cell found, a double click, the text
// (and Enter, unless enter is false).
async function editHull(page, name, hull, enter = true) {
  await page.bringToFront();
  // Found and double-clicked in one go: the rows may be drawn again meanwhile.
  await page.evaluate((n) => {
    const hullAt = [...document.querySelectorAll('#fleet-table thead th')].findIndex((th) => th.textContent === 'hull');
    const row = [...document.querySelectorAll('#fleet-table tbody tr[data-ship]')]
      .find((tr) => tr.querySelector('th').textContent === n);
    row.cells[hullAt].dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));
  }, name);
  await page.waitForSelector('#fleet-table .cell-editor');
  await page.$eval('#fleet-table .cell-editor', (input) => { input.select(); });
  await page.keyboard.type(hull);
  if (enter) await page.keyboard.press('Enter');
}

async function reloaded(page) {
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('#fleet[data-ready="true"]', {timeout: 30000});
}

test('a change is kept the moment it is made: a reload or a close at once finds it', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(browser, server.url, {context});
  await opened(page, join(dir, 'kept.csv'));
  await editHull(page, 'Victory', '1234');
  await says(page, /^Changed/);
  await reloaded(page);  // at once
  assert.equal(await hullOf(page, 'Victory'), '1234');
  // Removed, and the tab closed at once: the next one finds it removed, and can bring it back.
  await page.focus('#fleet-table');
  await page.keyboard.press('Delete');
  await says(page, /Removed 1 ship/);
  await page.close();
  const next = await open(browser, server.url, {context});
  assert.equal((await shipsOnceDrawn(next, 2)).length, 2);
  // The calculator's ship, reloaded at once after its last change.
  await next.click('#txt_kor');
  await next.keyboard.type('900');
  await next.keyboard.press('Tab');
  await reloaded(next);
  assert.equal((await cells(next)).lbl_kor_prcntage, '2.6');
  await context.close();
});

test('two tabs of one browser: each makes the other\'s changes, and no tab\'s change is dropped', async () => {
  const context = await browser.createBrowserContext();
  const first = await open(browser, server.url, {context});
  const second = await open(browser, server.url, {context});
  await opened(first, join(dir, 'kept.csv'));
  await says(second, /^Another tab opened kept\.csv/);
  assert.equal((await shipsOnceDrawn(second, 3)).length, 3);
  await editHull(first, 'Victory', '1111');
  await says(first, /^Changed/);
  await says(second, /^Changed in another tab/);
  await showsHull(second, 'Victory', '1111');
  // Both at once: each kept, the later one after the other's.
  await editHull(first, 'Sloop', '333', false);
  await editHull(second, 'Frigate', '2222', false);
  await Promise.all([first.keyboard.press('Enter'), second.keyboard.press('Enter')]);
  for (const page of [first, second]) {
    await showsHull(page, 'Sloop', '333');
    await showsHull(page, 'Frigate', '2222');
    await showsHull(page, 'Victory', '1111');
  }
  assert.deepEqual(await shipsOnceDrawn(first, 3), await shipsOnceDrawn(second, 3), 'the same fleet in both');
  // One undo history: undone in one tab, undone in both.
  const undo = await first.$eval('#fleet-undo', (b) => b.textContent);
  assert.equal(undo, await second.$eval('#fleet-undo', (b) => b.textContent));
  await second.click('#fleet-undo');
  await says(second, /^Undone/);
  await says(first, /^Changed in another tab/);
  assert.deepEqual(await shipsOnceDrawn(first, 3), await shipsOnceDrawn(second, 3));
  const third = await open(browser, server.url, {context});
  assert.deepEqual(await shipsOnceDrawn(third, 3), await shipsOnceDrawn(first, 3), 'as kept');
  await context.close();
});

test('a fleet with changes not downloaded is not replaced unasked', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(browser, server.url, {context});
  const target = mkdtempSync(join(dir, 'download-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: target, browserContextId: context.id});
  // Opened, not changed: another opens without a question.
  await opened(page, join(dir, 'kept.csv'));
  await opened(page, join(dir, 'other.csv'), /^1 ship, ranked/);
  assert.equal(await page.$eval('#question', (d) => d.open), false);
  await opened(page, join(dir, 'kept.csv'));
  await editHull(page, 'Victory', '1500');
  await says(page, /^Changed/);
  // Another file: asked; Cancel (and Escape) keep the fleet as it is, and the kept one with it.
  await (await page.$('#fleet-open')).uploadFile(join(dir, 'other.csv'));
  await page.waitForSelector('#question[open]');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Download', 'the first answer has the focus');
  await page.$$eval('#question button', (buttons) => buttons.find((b) => b.textContent === 'Cancel').click());
  await says(page, /The fleet's changes are kept/);
  assert.equal(await hullOf(page, 'Victory'), '1500');
  await reloaded(page);
  assert.equal(await hullOf(page, 'Victory'), '1500', 'still the kept fleet');
  // Download, then the other file opens; the download is the fleet as the tool writes it.
  await (await page.$('#fleet-open')).uploadFile(join(dir, 'other.csv'));
  await page.waitForSelector('#question[open]');
  await page.keyboard.press('Enter');
  await says(page, /^1 ship, ranked/);
  let file;
  for (let i = 0; i < 100 && !file; ++i) {
    file = readdirSync(target).find((f) => !f.endsWith('.crdownload'));
    if (!file) await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.equal(file, 'kept.csv');
  const rated = spawnSync(tool, ['-'], {input: FLEET.replace('Victory,900', 'Victory,1500')}).stdout.toString();
  assert.equal(readFileSync(join(target, file)).toString(), rated);
  // Downloaded: nothing to ask before a new fleet.
  await page.click('#fleet-new');
  await says(page, /A new fleet, with no ships/);
  await context.close();
});

// Odd states in the browser's store, written before the page reads them.
const ODD_STATES = [
  {what: 'hidden columns as names', columns: 'hull,speed1', said: /columns hidden last time could not be read/},
  {what: 'hidden columns as an object', columns: '{"1":true}', said: /columns hidden last time could not be read/},
  {what: 'the name\'s column hidden', columns: '[0,2]', said: /columns hidden last time could not be read/},
  {what: 'a ship whose edits are a text', ship: {separator: '.', edits: 'hull', caliber: -1},
   said: /ship kept from the last visit could not be read/},
  {what: 'a ship of three edits', ship: {separator: '.', edits: ['1', '2', '3'], caliber: -1},
   said: /ship kept from the last visit could not be read/},
  {what: 'a ship of no caliber the list has', ship: {separator: '.', edits: Array(9).fill(''), caliber: 77},
   said: /ship kept from the last visit could not be read/},
  {what: 'a ship that is null', ship: null, said: /ship kept from the last visit could not be read/},
  {what: 'a fleet of no name that is no fleet', fleet: {bytes: 'garbage\n'},
   status: /^The fleet kept from the last visit cannot be opened as a fleet/},
  {what: 'a fleet whose bytes are a number', fleet: {name: 'f.csv', bytes: -1}, said: /fleet kept .* could not be read/},
  {what: 'a fleet that is a text', fleet: 'f.csv', said: /fleet kept .* could not be read/},
  {what: 'a fleet of no name', fleet: {bytes: FLEET}, ships: 3},
  {what: 'a fleet as an earlier page kept it', fleet: {name: 'old.csv', bytes: FLEET}, ships: 3},
  {what: 'a change no page makes', fleet: {epoch: 'e', name: 'f.csv', bytes: FLEET, modified: false},
   changes: [{epoch: 'e', number: 1, op: 'edit', args: [0, 8, '1000'], modified: true},
             {epoch: 'e', number: 2, op: 'format', args: [], modified: true}],
   said: /1 change kept could not be read/, ships: 3},
];

test('odd states kept: each said once and dropped, and the rest of the page starts', async () => {
  for (const state of ODD_STATES) {
    const context = await browser.createBrowserContext();
    const page = await open(browser, server.url, {context});
    await page.evaluate((s) => new Promise((resolve, reject) => {
      if (s.columns !== undefined) localStorage.setItem('shipmark.hiddenColumns', s.columns);
      const opening = indexedDB.open('shipmark', 1);
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const shelf = opening.result.transaction('kept', 'readwrite').objectStore('kept');
        const bytes = (value) => (typeof value === 'string' && value.includes('\n') ? new Blob([value]) : value);
        if ('ship' in s) shelf.put(s.ship, 'ship');
        if ('fleet' in s) shelf.put(typeof s.fleet === 'object' ? {...s.fleet, bytes: bytes(s.fleet.bytes)} : s.fleet, 'fleet');
        for (const change of s.changes || []) shelf.put(change, ['fleet-change', change.number]);
        shelf.transaction.oncomplete = () => { opening.result.close(); resolve(); };
      };
    }), state);
    for (const visit of ['first', 'next']) {
      await reloaded(page);
      assert.doesNotMatch(await page.$eval('#stage', (e) => e.textContent), /could not start/, state.what);
      const said = await page.$eval('#fleet-kept', (p) => p.textContent);
      if (visit === 'first' && state.said) assert.match(said, state.said, state.what);
      else assert.equal(said, '', `${state.what}: said once`);
      if (visit === 'first' && state.status) await says(page, state.status);
      if (state.ships) assert.equal((await shipsOnceDrawn(page, state.ships)).length, state.ships, state.what);
      const headers = await page.$$eval('#fleet-columns input', (inputs) => inputs.filter((i) => !i.checked).length);
      if (state.columns !== undefined) assert.equal(headers, 0, `${state.what}: every column shows`);
    }
    if (state.changes) assert.equal(await hullOf(page, 'Victory'), '1000', 'the change before the odd one made');
    await context.close();
  }
});
