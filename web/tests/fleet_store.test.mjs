// The page's keeper of the ship and the fleet, in node, on a store that
// records what it is given: each change kept as it is made, numbered after
// the last; a change another tab kept first leaves the later one behind; a
// base put in place (a fleet opened) drops the changes of the one before,
// and a fleet written whole cannot write over it; a browser that keeps
// nothing said once.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {createKeeper} from '../site/scripts/fleet_store.js';

// A store that keeps in memory, each transaction whole or not at all, or
// refuses every write with refusal.
function memoryStore(refusal = null) {
  const kept = new Map();
  const writes = [];
  const transact = async (mode, work) => {
    const staged = new Map(kept);
    const written = [];
    const shelf = {
      get: async (key) => staged.get(key),
      put: async (key, value) => {
        if (mode !== 'readwrite') throw new Error('read only');
        if (refusal) throw refusal;
        written.push(key);
        staged.set(key, value);
      },
      remove: async (key) => { staged.delete(key); },
      changes: async () => [...staged].filter(([key]) => Array.isArray(key)).map(([, value]) => value)
        .sort((a, b) => a.number - b.number),
      putChange: (number, value) => shelf.put(['fleet-change', number], value),
      clearChanges: async () => {
        for (const key of [...staged.keys()]) if (Array.isArray(key)) staged.delete(key);
      },
    };
    const result = await work(shelf);
    kept.clear();
    for (const [key, value] of staged) kept.set(key, value);
    writes.push(...written.map((key) => (Array.isArray(key) ? key[1] : key)));
    return result;
  };
  return {kept, writes, store: Promise.resolve({transact})};
}
const noRefusal = () => assert.fail('nothing refused');
const base = (epoch, name = 'f.csv') => ({epoch, name, bytes: 'a;1\n', separator: null, modified: false});
const change = (op, ...args) => ({op, args, modified: true});

test('the ship and each change to the fleet are kept as they are made, in order', async () => {
  const {writes, store} = memoryStore();
  const keeper = createKeeper(noRefusal, store);
  for (const text of ['9', '90', '900']) await keeper.keepShip({separator: '.', edits: [text], caliber: -1});
  assert.deepEqual(writes, ['ship', 'ship', 'ship'], 'each at once');
  assert.deepEqual(await keeper.lastShip(), {separator: '.', edits: ['900'], caliber: -1});
  assert.equal(await keeper.keepBase(base('e1')), true);
  assert.deepEqual(await keeper.keepChange('e1', 0, change('edit', 0, 1, '5')), {epoch: 'e1', number: 1});
  assert.deepEqual(await keeper.keepChange('e1', 1, change('undo')), {epoch: 'e1', number: 2});
  const {base: kept, changes} = await keeper.lastFleet();
  assert.deepEqual(kept, base('e1'));
  assert.deepEqual(changes.map((c) => [c.number, c.op, c.epoch]), [[1, 'edit', 'e1'], [2, 'undo', 'e1']]);
  // A tab with no fleet kept yet: its change starts one.
  const fresh = createKeeper(noRefusal, memoryStore().store);
  assert.deepEqual(await fresh.keepChange(null, 0, change('add', {}), base('e2')), {epoch: 'e2', number: 1});
  assert.equal((await fresh.lastFleet()).base.epoch, 'e2');
});

test('a change another tab kept first leaves the later one behind; a new base drops the old changes', async () => {
  const {store} = memoryStore();
  const keeper = createKeeper(noRefusal, store);
  await keeper.keepBase(base('e1'));
  assert.deepEqual(await keeper.keepChange('e1', 0, change('edit', 0, 1, 'mine')), {epoch: 'e1', number: 1});
  // The other tab, still at change 0, and a tab of another fleet.
  assert.deepEqual(await keeper.keepChange('e1', 0, change('edit', 0, 1, 'theirs')), {behind: true});
  assert.deepEqual(await keeper.keepChange('e0', 1, change('undo')), {behind: true});
  assert.deepEqual(await keeper.keepChange(null, 0, change('add', {}), base('e9')), {behind: true});
  assert.equal((await keeper.lastFleet()).changes.length, 1, 'nothing kept over it');
  // The fleet written whole, only where nothing moved on meanwhile.
  assert.equal(await keeper.compact('e1', 0, base('c0')), false, 'a change since');
  assert.equal(await keeper.compact('e1', 1, base('c1')), true);
  assert.deepEqual(await keeper.lastFleet(), {base: base('c1'), changes: []});
  // Another fleet opened while the fleet was being written whole: the writing drops.
  await keeper.keepChange('c1', 0, change('remove', [0]));
  await keeper.keepBase(base('e2', 'new.csv'));
  assert.equal(await keeper.compact('c1', 1, base('late')), false);
  assert.deepEqual(await keeper.lastFleet(), {base: base('e2', 'new.csv'), changes: []});
  await keeper.forgetFleet();
  assert.deepEqual(await keeper.lastFleet(), {base: undefined, changes: []});
});

test('where the browser keeps nothing it is said once, and nothing is found kept', async () => {
  const said = [];
  const refused = createKeeper((text) => said.push(text), memoryStore(new Error('the store is full')).store);
  assert.equal(await refused.keepBase(base('a')), undefined);
  assert.equal(await refused.keepChange(null, 0, change('undo'), base('b')), undefined);
  await refused.keepShip({separator: '.', edits: [], caliber: -1});
  assert.equal(said.length, 1);
  assert.match(said[0], /^This browser keeps nothing for this page \(the store is full\)/);
  const none = createKeeper((text) => said.push(text), Promise.reject(new Error('no storage')));
  assert.equal(await none.lastShip(), undefined);
  assert.equal(await none.lastFleet(), undefined);
  await new Promise((resolve) => setImmediate(resolve));
  assert.equal(said.length, 2);
  assert.match(said[1], /\(no storage\)/);
});
