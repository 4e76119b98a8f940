// What the page finds kept, checked in node: each odd value refused whole,
// each usable one taken as it is.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {usableBase, usableChanges, usableHiddenColumns, usableShip} from '../site/scripts/kept_values.js';

const shape = {edits: 2, calibers: 5};

test('a kept ship is used only where every part of it can be', () => {
  const good = {separator: ',', edits: ['900', ''], caliber: 4};
  assert.deepEqual(usableShip(good, shape), good);
  for (const odd of [null, 'ship', [], {...good, edits: 'hull'}, {...good, edits: ['1']}, {...good, edits: ['1', 2]},
                     {...good, separator: ''}, {...good, separator: ',,'}, {...good, caliber: 5}, {...good, caliber: 1.5},
                     {...good, caliber: '2'}]) {
    assert.equal(usableShip(odd, shape), null, JSON.stringify(odd));
  }
});

test('a kept fleet\'s base is used where its file can be, under a file name', () => {
  const bytes = new Uint8Array([110, 10]);
  assert.deepEqual(usableBase({epoch: 'e', name: 'a.csv', bytes, separator: null, modified: false}),
                   {epoch: 'e', name: 'a.csv', bytes, separator: null, modified: false});
  // As an earlier page kept it: asked before it is replaced.
  assert.deepEqual(usableBase({name: 'old.csv', bytes: bytes.buffer}),
                   {epoch: null, name: 'old.csv', bytes, separator: null, modified: true});
  for (const name of [undefined, '', 42, 'a/b.csv']) assert.equal(usableBase({name, bytes}).name, 'fleet.csv');
  for (const odd of [null, 'f.csv', {name: 'a.csv'}, {bytes: -1}, {bytes: 'text'}, {bytes: {}}, {epoch: 7, bytes},
                     {epoch: 'e', bytes, separator: 'ab'}]) {
    assert.equal(usableBase(odd), null, JSON.stringify(odd));
  }
});

test('kept changes are made up to the first that cannot be', () => {
  const change = (number, op, args, epoch = 'e') => ({epoch, number, op, args, modified: true});
  const cases = [
    {changes: [change(1, 'edit', [0, 8, '5']), change(2, 'undo', [])], usable: 2},
    {changes: [change(1, 'remove', [[0, 3]]), change(2, 'add', [{separator: '.', edits: ['', ''], caliber: -1}])], usable: 2},
    {changes: [change(1, 'edit', [0, 8, '5']), change(2, 'format', [])], usable: 1},
    {changes: [change(1, 'edit', [0, -1, '5'])], usable: 0},
    {changes: [change(1, 'remove', ['0'])], usable: 0},
    {changes: [change(1, 'undo', [], 'other')], usable: 0},
    {changes: [change(2, 'undo', [])], usable: 0},
    {changes: [change(1, 'undo', []), 'redo'], usable: 1},
    {changes: [change(1, 'toString', [])], usable: 0},
    {changes: 'changes', usable: 0},
  ];
  for (const {changes, usable} of cases) {
    const found = usableChanges(changes, 'e', shape);
    assert.equal(found.changes.length, usable, JSON.stringify(changes));
    assert.equal(found.dropped, (Array.isArray(changes) ? changes.length : 0) - usable);
  }
});

test('hidden columns kept are a list of column numbers, the name\'s never among them', () => {
  const cases = [
    {text: null, hidden: [], readable: true}, {text: '[2,8]', hidden: [2, 8], readable: true},
    {text: 'hull,speed1', hidden: [], readable: false}, {text: '{"1":true}', hidden: [], readable: false},
    {text: '[0,2]', hidden: [], readable: false}, {text: '["2"]', hidden: [], readable: false},
    {text: '[1.5]', hidden: [], readable: false}, {text: 'null', hidden: [], readable: false},
  ];
  for (const {text, hidden, readable} of cases) assert.deepEqual(usableHiddenColumns(text), {hidden, readable}, text);
});
