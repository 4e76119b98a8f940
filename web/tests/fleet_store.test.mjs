// The page's keeper of the ship and the fleet, in node, on a store that
// records what it is given: a run of changes kept once, from what is there
// at its end; a fleet just opened kept at once, over any keeping pending;
// a browser that keeps nothing said once.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {createKeeper} from '../site/scripts/fleet_store.js';

// A store that keeps in memory, or refuses every write with refusal.
function memoryStore(refusal = null) {
  const kept = new Map();
  const writes = [];
  return {kept, writes, store: Promise.resolve({
    put: async (key, value) => {
      if (refusal) throw refusal;
      writes.push(key);
      kept.set(key, value);
    },
    get: async (key) => kept.get(key),
  })};
}
// Every promise due settled (the timers are the test's).
const settled = () => new Promise((resolve) => setImmediate(resolve));

test('a run of changes is kept once, a moment after the last, as it then is', async (t) => {
  t.mock.timers.enable({apis: ['setTimeout']});
  const {kept, writes, store} = memoryStore();
  const keeper = createKeeper(() => assert.fail('nothing refused'), store);
  let edits = [];
  for (const text of ['9', '90', '900']) {
    edits = [text];
    keeper.keepShipSoon(() => ({separator: '.', edits, caliber: -1}));
    t.mock.timers.tick(150);
    await settled();
  }
  assert.deepEqual(writes, [], 'nothing while the changes go on');
  let fleet = 'a;1\n';
  keeper.keepFleetSoon(async () => ({name: 'f.csv', bytes: fleet}));
  fleet = 'a;2\n';
  t.mock.timers.tick(300);
  await settled();
  assert.deepEqual(writes, ['ship', 'fleet']);
  assert.deepEqual(await keeper.lastShip(), {separator: '.', edits: ['900'], caliber: -1});
  assert.deepEqual(await keeper.lastFleet(), {name: 'f.csv', bytes: 'a;2\n'});
  keeper.keepFleetSoon(() => undefined);  // no fleet open then: nothing kept
  t.mock.timers.tick(300);
  await settled();
  assert.equal(writes.length, 2);
  assert.equal(kept.get('fleet').bytes, 'a;2\n');
});

test('a fleet opened is kept at once, and a keeping still under way cannot write over it', async (t) => {
  t.mock.timers.enable({apis: ['setTimeout']});
  const {writes, store} = memoryStore();
  const keeper = createKeeper(() => assert.fail('nothing refused'), store);
  keeper.keepFleetSoon(async () => ({name: 'old.csv', bytes: 'pending'}));
  keeper.keepFleet('new.csv', 'opened');
  t.mock.timers.tick(1000);
  await settled();
  assert.deepEqual(await keeper.lastFleet(), {name: 'new.csv', bytes: 'opened'}, 'the pending one dropped');
  // The worker still writing the fleet out when another is opened.
  let written;
  keeper.keepFleetSoon(() => new Promise((resolve) => { written = resolve; }));
  t.mock.timers.tick(300);
  await settled();
  keeper.keepFleet('newer.csv', 'opened again');
  written({name: 'new.csv', bytes: 'changed'});
  await settled();
  assert.deepEqual(await keeper.lastFleet(), {name: 'newer.csv', bytes: 'opened again'});
  assert.deepEqual(writes, ['fleet', 'fleet']);
});

test('where the browser keeps nothing it is said once, and nothing is found kept', async () => {
  const said = [];
  const refused = createKeeper((text) => said.push(text), memoryStore(new Error('the store is full')).store);
  refused.keepFleet('a.csv', 'bytes');
  refused.keepFleet('b.csv', 'bytes');
  await settled();
  assert.equal(said.length, 1);
  assert.match(said[0], /^This browser keeps nothing for this page \(the store is full\)/);
  const none = createKeeper((text) => said.push(text), Promise.reject(new Error('no storage')));
  assert.equal(await none.lastShip(), undefined);
  await settled();
  assert.equal(said.length, 2);
  assert.match(said[1], /\(no storage\)/);
});
