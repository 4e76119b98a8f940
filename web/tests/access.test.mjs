// The page for every reader: results announced politely after an exit rule,
// the Marks panel a table read row by row, the caliber list named by its
// meaning with its pick as value; texts whole at a minimum font size of 16
// and at 200% and 400% zoom; the list's arrow in forced colours.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {cells, launch, open, serve} from './harness.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

const tree = async (page) => {
  const nodes = [];
  const walk = (node) => { if (!node) return; nodes.push(node); for (const child of node.children || []) walk(child); };
  walk(await page.accessibility.snapshot({interestingOnly: false}));
  return nodes;
};

test('leaving an input announces its percentage and the total', async () => {
  const page = await open(browser, server.url);
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.getElementById('announcer').textContent !== '');
  const shown = await cells(page);
  const said = await page.$eval('#announcer', (e) => [e.textContent, e.getAttribute('aria-live'), e.getAttribute('role')]);
  assert.deepEqual(said, [`hull percentage 2.6, total ${shown.lbl_overall_mark}`, 'polite', 'status']);
});

test('the Marks panel is read row by row, each mark after its heading', async () => {
  const page = await open(browser, server.url);
  const nodes = await tree(page);
  const table = nodes.find((n) => n.role === 'table' && n.name === 'Marks');
  assert.ok(table, 'a table named Marks');
  const rows = [];
  const collect = (node) => {
    if (node.role === 'row') rows.push(node.children.map((c) => `${c.role}:${c.name}`));
    for (const child of node.children || []) collect(child);
  };
  collect(table);
  assert.deepEqual(rows.map((r) => r.map((c) => c.split(':')[0])), Array(7).fill(['rowheader', 'cell']));
  assert.deepEqual(rows.map((r) => r[0].split(':')[1]), ['C', 'M', 'K', 'T', 'E', 'O', 'All']);
});

test('the caliber list keeps its name when a caliber is picked', async () => {
  const page = await open(browser, server.url);
  await page.focus('#cbo_kal');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  const list = (await tree(page)).find((n) => n.role === 'combobox');
  assert.equal(list.name, 'caliber');
  assert.equal(list.value, '16');
});

// Every text of the window fits the box it is drawn in.
const clipped = (page) => page.$$eval('#Form1 .label, #Form1 input, #Form1 button, #Form1 select', (all) =>
  all.filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1).map((e) => e.id));

test('texts stay whole at a minimum font size of 16', async () => {
  const big = await launch({preferences: {webkit: {webprefs: {minimum_font_size: 16, minimum_logical_font_size: 16}}}});
  try {
    const page = await open(big, server.url, {width: 1200, height: 900});
    await page.keyboard.type('22500');
    assert.ok(await page.$eval('#lbl_kor_prcntage', (e) => parseFloat(getComputedStyle(e).fontSize) >= 16));
    assert.deepEqual(await clipped(page), []);
  } finally {
    await big.close();
  }
});

test('texts stay whole and the window in view at 200% and 400% zoom', async () => {
  for (const zoom of [2, 4]) {
    // A 1280 x 800 screen at that zoom: fewer, larger CSS pixels.
    const page = await open(browser, server.url, {width: 1280 / zoom, height: 800 / zoom, scale: zoom});
    await page.keyboard.type('22500');
    assert.deepEqual(await clipped(page), [], `at ${zoom * 100}%`);
    const fits = await page.evaluate(() => document.getElementById('Form1').getBoundingClientRect().right <=
                                           document.documentElement.clientWidth);
    assert.ok(fits, `in view at ${zoom * 100}%`);
    await page.close();
  }
});

test('in forced colours the list keeps an arrow', async () => {
  const page = await open(browser, server.url);
  const session = await page.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', {features: [{name: 'forced-colors', value: 'active'}]});
  assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
  const look = await page.$eval('#cbo_kal', (e) => getComputedStyle(e).appearance);
  assert.notEqual(look, 'none', 'the system draws the list, arrow and all');
});
