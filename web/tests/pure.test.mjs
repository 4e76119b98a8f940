// The page's plain functions in node, without a browser: a link read and
// written, the comparison chart's and the advice charts' geometry, and the
// fleet table's keys.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {curveGeometry, curveWords} from '../site/scripts/advice_chart.js';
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

test('an advice chart spans its plot, the highest total on top, today and the best on the line', () => {
  const cases = [
    {x: [323, 900, 22500], y: [0.5, 31.58, 167.87], today: {index: 1, value: '900'}, best: {index: 2, value: '22500'},
     title: 'hull', words: 'hull, today 900, best 22500'},
    // The caliber's items stand evenly; a flat curve runs through the middle.
    {x: [0, 1, 2, 3, 4], y: [11.5, 11.5, 11.5, 11.5, 11.5], today: null, best: {index: 0, value: '12'},
     title: 'caliber', words: 'caliber, best 12'},
    {x: [5], y: [2], today: {index: 0, value: '5'}, best: null, title: 'guns', words: 'guns, today 5'},
  ];
  for (const c of cases) {
    const g = curveGeometry(c, 200, 110);
    const {left, top, width, height} = g.plot;
    assert.equal(g.points.length, c.x.length);
    for (const p of g.points) assert.ok(p.x >= left && p.x <= left + width && p.y >= top && p.y <= top + height);
    const ys = g.points.map((p) => p.y);
    if (c.x.length > 1) {
      assert.equal(g.points[0].x, left);
      assert.equal(g.points[g.points.length - 1].x, left + width);
    }
    if (Math.max(...c.y) > Math.min(...c.y)) {
      assert.equal(Math.min(...ys), top, 'the highest total on top');
      assert.equal(Math.max(...ys), top + height);
    } else {
      assert.ok(ys.every((y) => y === top + height / 2), 'flat in the middle');
    }
    assert.deepEqual(g.today, c.today && g.points[c.today.index]);
    assert.deepEqual(g.best, c.best && g.points[c.best.index]);
    assert.equal(curveWords(c), c.words);
  }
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
