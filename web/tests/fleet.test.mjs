// The fleet panel in Chromium: a file opened with "Open fleet" or dropped on
// the page is read as shipmark-rate reads it (a bad row named, the others
// shown), ranked by total in a table named "Fleet"; sorting, the filter, the
// comparison, "Add to fleet" (after the pending exit rule) and "Download CSV",
// whose bytes are the tool's.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {launch, open, serve, tool} from './harness.mjs';

let server, browser, dir;
before(async () => {
  server = await serve();
  browser = await launch();
  dir = mkdtempSync(join(tmpdir(), 'shipmark-fleet-'));
});
after(async () => {
  await browser.close();
  await server.close();
  rmSync(dir, {recursive: true, force: true});
});

const FLEET = [
  'name;hull;speed1;speed2;manoeuvrability;hold;crew_min;crew_opt;crew_max;guns;caliber;owner',
  'Sloop;300;16;6;30;150;5;40;60;12;12;ann',
  'Victory;1600;11;4;10;900;20;120;180;100;32;bob',
  'Brig;700;14;5;22;400;8;70;110;40;24;"cid; jr"',
  'Broken;1;2;3;4;5;6;7;8;9;99;x',
  'Frigate;1000;13,5;5;18;600;10;90;140;60;24;dan',
].join('\r\n') + '\r\n';

function rate(file) {
  const run = spawnSync(tool, [file], {maxBuffer: 1 << 26});
  return {out: run.stdout, err: run.stderr.toString()};
}

// The table's rows as shown: [name, total] (the total stands beside the name).
const rows = (page) => page.$$eval('#fleet-table tbody tr:not(.spacer)', (trs) =>
  trs.filter((tr) => tr.querySelector('th')).map((tr) => [tr.querySelector('th').textContent,
                                                          tr.querySelector('th').nextElementSibling.textContent]));
// Waits for the status line to say what matches.
const says = (page, pattern) => page.waitForFunction((source) =>
  new RegExp(source).test(document.getElementById('fleet-status').textContent), {}, pattern.source);

// The tool's output with the row it could not rate kept as it was read, where it stood.
const keptBroken = (out) => out.toString().replace(/\n(Frigate;)/, '\nBroken;1;2;3;4;5;6;7;8;9;99;x\n$1');

async function opened(page, file) {
  const input = await page.$('#fleet-open');
  await input.uploadFile(file);
  await says(page, /ships?, ranked by total/);
}

async function downloaded(page, button = '#fleet-download') {
  const target = mkdtempSync(join(dir, 'download-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: target,
                                                     browserContextId: page.browserContext().id});
  await page.click(button);
  for (let i = 0; i < 100; ++i) {
    const files = readdirSync(target).filter((f) => !f.endsWith('.crdownload'));
    if (files.length > 0) return readFileSync(join(target, files[0]));
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('nothing was downloaded');
}

test('a fleet file opens ranked, its bad row named, and downloads as the tool writes it', async () => {
  const file = join(dir, 'fleet.csv');
  writeFileSync(file, FLEET);
  const page = await open(browser, server.url);
  await opened(page, file);
  const expected = rate(file);
  assert.match(await page.$eval('#fleet-problems', (e) => e.textContent), /row 4 \(line 5\)/);
  assert.match(expected.err, /row 4 \(line 5\)/);
  const shown = await rows(page);
  assert.equal(shown.length, 4);
  const totals = shown.map(([, total]) => Number(total.replace(',', '.')));
  assert.deepEqual(totals, [...totals].sort((a, b) => b - a), 'ranked by total, highest first');
  const table = await page.evaluate(() => {
    const t = document.getElementById('fleet-table');
    return {name: t.getAttribute('aria-label'), rows: t.getAttribute('aria-rowcount'),
            headers: [...t.tHead.rows[0].cells].map((c) => c.textContent),
            bars: [...t.tBodies[0].querySelectorAll('.bar')].length};
  });
  assert.equal(table.name, 'Fleet');
  assert.equal(table.rows, '5');
  assert.deepEqual(table.headers.slice(0, 3), ['name', 'total', 'speed (C)']);
  assert.equal(table.headers[8], 'hull');
  assert.equal(table.bars, 4 * 7);
  // Downloaded, every row: the ships as the tool writes them, the one it
  // could not rate as it was read.
  assert.equal((await downloaded(page)).toString(), keptBroken(expected.out));
});

test('sorting, the filter and the comparison', async () => {
  const file = join(dir, 'sort.csv');
  writeFileSync(file, FLEET);
  const page = await open(browser, server.url);
  await opened(page, file);
  // By name, A to Z, then Z to A.
  await page.click('#fleet-table thead th:nth-child(1) button');
  await says(page, /by name, lowest first/);
  assert.deepEqual((await rows(page)).map(([name]) => name), ['Brig', 'Frigate', 'Sloop', 'Victory']);
  assert.equal(await page.$eval('#fleet-table thead th:nth-child(1)', (th) => th.getAttribute('aria-sort')), 'ascending');
  await page.click('#fleet-table thead th:nth-child(1) button');
  await says(page, /by name, highest first/);
  assert.deepEqual((await rows(page)).map(([name]) => name), ['Victory', 'Sloop', 'Frigate', 'Brig']);
  await page.type('#fleet-filter', 'RI');
  await says(page, /^2 of 4 ships/);
  assert.deepEqual((await rows(page)).map(([name]) => name), ['Frigate', 'Brig']);
  // Two ships compared: twelve bars, and the same in words.
  await page.click('#fleet-table tbody tr:nth-child(2) input[type=checkbox]');
  await page.click('#fleet-table tbody tr:nth-child(3) input[type=checkbox]');
  await page.waitForFunction(() => !document.getElementById('comparison').hidden);
  const chart = await page.evaluate(() => ({
    hidden: document.getElementById('comparison').hidden,
    bars: document.querySelectorAll('#comparison svg rect[stroke]').length,
    words: document.querySelector('#comparison figcaption').textContent,
  }));
  assert.equal(chart.hidden, false);
  assert.equal(chart.bars, 12);
  assert.equal(await page.$$eval('#comparison .legend li', (items) => items.length), 6);
  assert.match(chart.words, /^Frigate: speed mark \S+, .*, total \S+; Brig: speed mark /);
});

test('a dropped file opens; Add to fleet runs the pending exit rule first and rates the ship as the tool does', async () => {
  const page = await open(browser, server.url);
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'dropped.csv', {type: 'text/csv'}));
    document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, FLEET.replace(/13,5/, '13').replace(/Broken[^\n]*\n/, ''));
  await says(page, /4 ships, ranked by total/);
  await page.click('#txt_kor');
  await page.keyboard.type('900');  // typed, not left
  await page.click('#fleet-add');
  await says(page, /Added ship 5/);
  assert.equal(await page.$eval('#lbl_kor_prcntage', (e) => e.textContent), '2.6');
  const saved = join(dir, 'added.csv');
  const bytes = await downloaded(page);
  writeFileSync(saved, bytes);
  assert.deepEqual(rate(saved).out, bytes, 'rating the download again gives it back');
  const last = bytes.toString().trim().split('\n').pop();
  assert.match(last, /^ship 5;900;/);
});

test('with no fleet open, Add to fleet starts one in the tool\'s columns', async () => {
  const page = await open(browser, server.url);
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  await page.click('#fleet-add');
  await says(page, /Added ship 1/);
  const bytes = await downloaded(page);
  const saved = join(dir, 'new.csv');
  writeFileSync(saved, bytes);
  assert.deepEqual(rate(saved).out, bytes);
  assert.match(bytes.toString(), /^name,hull,speed1,/);
  assert.ok(existsSync(saved));
});

// A ship carries its decimal separator into a fleet of another: typed with
// the full stop, added to a fleet of decimal commas, it shows there the
// total the calculator shows.
test('a ship added to a fleet of another separator keeps its numbers', async () => {
  for (const locale of ['en-US', 'de-DE']) {
    const page = await open(browser, server.url, {locale});
    const point = locale === 'en-US' ? '.' : ',';
    const file = join(dir, 'crossing.csv');
    writeFileSync(file, FLEET);  // semicolons and decimal commas
    await opened(page, file);
    await page.click('#txt_kor');
    for (const text of ['900', `13${point}5`, '20', '500', '66', '100', '7', '50']) {
      await page.keyboard.type(text);
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('ArrowDown');  // the caliber: 12
    await page.keyboard.press('Tab');
    await page.keyboard.type('5');
    await page.keyboard.press('Tab');
    const total = await page.$eval('#lbl_overall_mark', (e) => e.textContent);
    assert.notEqual(await page.$eval('#lbl_sk_mark', (e) => e.textContent), '0');
    await page.click('#fleet-add');
    await says(page, /Added ship 5/);
    await page.type('#fleet-filter', 'ship 5');
    await says(page, /^1 of 5 ships/);
    // The rows come a moment after the words: the one row the filter leaves.
    await page.waitForFunction(() => [...document.querySelectorAll('#fleet-table tbody tr[data-ship] th')]
      .map((th) => th.textContent).join() === 'ship 5');
    const [[name, added]] = await rows(page);
    assert.equal(name, 'ship 5');
    assert.equal(added.replace(',', point), total, locale);
    const speed = await page.$eval('#fleet-table tbody tr:not(.spacer)', (tr) =>
      [...tr.cells].find((c, i) => i > 0 && /^13/.test(c.textContent)).textContent);
    assert.equal(speed, '13,5');
    await page.close();
  }
});

test('the comparison saved as SVG is well-formed XML whatever its names hold, and as PNG a picture', async () => {
  const file = join(dir, 'odd-names.csv');
  writeFileSync(file, FLEET.replace('Sloop;', 'Sl\u0001oop;').replace('Victory;', 'Vic\uFFFFtory;'));
  const page = await open(browser, server.url);
  await opened(page, file);
  // The two odd names picked, wherever they rank.
  for (const part of ['oop', 'tory']) {
    const box = await page.evaluateHandle((text) => [...document.querySelectorAll('#fleet-table tbody tr')]
      .find((tr) => tr.querySelector('th')?.textContent.includes(text))?.querySelector('input[type=checkbox]'), part);
    await box.asElement().click();
  }
  await page.waitForFunction(() => !document.getElementById('comparison').hidden);
  const svg = (await downloaded(page, '#save-svg')).toString();
  assert.doesNotMatch(svg, /[\u0001\uFFFF]/);
  assert.equal(await page.evaluate((text) =>
    new DOMParser().parseFromString(text, 'image/svg+xml').querySelector('parsererror') === null, svg), true);
  assert.match(svg, /Sl\uFFFDoop/);
  const png = await downloaded(page, '#save-png');
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
});
