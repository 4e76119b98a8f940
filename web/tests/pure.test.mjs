// The page's plain functions in node, without a browser: a link read and
// written, the comparison chart's geometry, and the fleet table's keys.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {comparisonGeometry, scaleTicks} from '../site/scripts/chart.js';
import {keyAction} from '../site/scripts/fleet_keys.js';
import {linkFragment, readLink} from '../site/scripts/link.js';

// The window's description, as the built page carries it.
const site = process.env.SHIPMARK_WEB_SITE || new URL('../../build-web/site', import.meta.url).pathname;
const page = readFileSync(join(site, 'index.html'), 'utf8');
const layout = JSON.parse(page.match(/<script type="application\/json" id="layout">(.*?)<\/script>/s)[1]);
const cell = (name) => layout.cells.indexOf(name);

function ship(texts, caliber = -1, separator = '.') {
  return {separator, caliber, text: (c) => texts[layout.cells[c]] || ''};
}

test('a link is written and read back, its separator stated where it is not the full stop', () => {
  const cases = [
    {texts: {txt_kor: '900', txt_frdwnd: '13.5'}, caliber: 2, separator: '.',
     fragment: '#hull=900&speed1=13.5&caliber=24'},
    {texts: {txt_kor: '900', txt_frdwnd: '13,5'}, caliber: -1, separator: ',',
     fragment: '#hull=900&speed1=13%2C5&decimal_separator=%2C'},
    {texts: {txt_or: 'a&b=c #1'}, caliber: -1, separator: '.', fragment: '#guns=a%26b%3Dc%20%231'},
    {texts: {}, caliber: -1, separator: ',', fragment: ''},
  ];
  for (const c of cases) {
    const fragment = linkFragment(ship(c.texts, c.caliber, c.separator), layout);
    assert.equal(fragment, c.fragment);
    const read = readLink(fragment, layout);
    if (c.fragment === '') {
      assert.equal(read, null);
      continue;
    }
    assert.equal(read.separator, c.separator);
    assert.equal(read.caliber, c.caliber);
    assert.deepEqual(Object.fromEntries([...read.edits].map(([k, v]) => [layout.cells[k], v])), c.texts);
  }
});

test('a link\'s bad keys and values are ignored one by one', () => {
  const read = readLink('#hull=900&speed1=%E0%A4%A&decimal_separator=ab&caliber=99&x&colour=red&hold=' +
                        '9'.repeat(layout.form.maxInputCharacters + 1), layout);
  assert.equal(read.separator, '.');
  assert.equal(read.caliber, -1);
  assert.deepEqual([...read.edits], [[cell('txt_kor'), '900']]);
  assert.equal(readLink('#decimal_separator=%2C', layout), null);
});

test('the chart\'s scale covers the largest mark in round steps', () => {
  assert.deepEqual(scaleTicks(225), [0, 50, 100, 150, 200, 250]);
  assert.deepEqual(scaleTicks(2.6), [0, 1, 2, 3]);
  assert.deepEqual(scaleTicks(0), [0, 1]);
  for (const largest of [0.01, 0.7, 3, 31.58, 99.99, 1e6]) {
    const ticks = scaleTicks(largest);
    assert.ok(ticks[ticks.length - 1] >= largest && ticks.length <= 12, `${largest}: ${ticks}`);
  }
});

test('the chart\'s bars stand on the axis, in proportion, each ship in its own group', () => {
  const marks = Array.from({length: 6}, (_, m) => ({colour: '#000', meaning: 'mark ' + m}));
  const ships = [{name: 'a', values: [2.6, 0.26, 0.78, 0.47, 2.47, 25]}, {name: 'b', values: [0, -1, 1, 1, 1, 225]}];
  const g = comparisonGeometry(ships, marks, 640, 260);
  const axis = g.top + g.plotHeight;
  const full = g.ticks[g.ticks.length - 1];
  assert.equal(g.bars.length, 12);
  for (const bar of g.bars) {
    const value = Math.max(0, ships[bar.ship].values[bar.mark]);
    assert.ok(Math.abs(bar.y + bar.height - axis) < 1e-9, 'on the axis');
    assert.ok(Math.abs(bar.height - g.plotHeight * value / full.value) < 1e-9, 'in proportion');
    assert.ok(bar.x >= g.left && bar.x + bar.width <= g.left + g.plotWidth, 'inside the plot');
    assert.ok(bar.y >= g.top);
  }
  const group = (s) => g.bars.filter((b) => b.ship === s);
  assert.ok(Math.max(...group(0).map((b) => b.x + b.width)) < Math.min(...group(1).map((b) => b.x)));
  assert.ok(g.names[0].x < g.names[1].x);
});

test('the fleet table\'s keys move the current cell within the rows and columns shown, or name a command', () => {
  const place = {current: {row: 3, column: 2}, columns: [0, 1, 2, 5], rows: 10, page: 4};
  const key = (k, held = {}) => keyAction({key: k, ctrlKey: false, metaKey: false, shiftKey: false, ...held}, place);
  const cases = [
    ['ArrowDown', {row: 4}], ['ArrowUp', {row: 2}], ['PageDown', {row: 7}], ['PageUp', {row: 0}],
    ['Home', {row: 0}], ['End', {row: 9}], ['ArrowRight', {column: 5}], ['ArrowLeft', {column: 1}],
    [' ', {command: 'pick'}], ['Enter', {command: 'openShip'}], ['F2', {command: 'edit'}],
    ['Delete', {command: 'remove'}], ['c', null], ['z', null], ['a', null], ['Tab', null],
  ];
  for (const [k, action] of cases) assert.deepEqual(key(k), action, JSON.stringify(k));
  assert.deepEqual(key('C', {ctrlKey: true}), {command: 'copy'});
  assert.deepEqual(key('z', {metaKey: true}), {command: 'undo'});
  assert.deepEqual(key('Z', {ctrlKey: true, shiftKey: true}), {command: 'redo'});
  assert.deepEqual(key('y', {ctrlKey: true}), {command: 'redo'});
  // At the edges the current cell stays; a hidden current column moves to a shown one.
  const edge = {current: {row: 9, column: 5}, columns: [0, 1, 2, 5], rows: 10, page: 4};
  assert.deepEqual(keyAction({key: 'PageDown'}, edge), {row: 9});
  assert.deepEqual(keyAction({key: 'ArrowRight'}, edge), {column: 5});
  assert.deepEqual(keyAction({key: 'ArrowLeft'}, {...edge, current: {row: 0, column: 0}}), {column: 0});
  assert.deepEqual(keyAction({key: 'ArrowRight'}, {...edge, current: {row: 0, column: 3}}), {column: 0});
});
