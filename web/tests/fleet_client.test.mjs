// The fleet on the page itself (a page opened from disk starts no worker),
// in node: every call settles, a failing op rejecting with its message as
// the worker's answer does, and the fleet answers on after it.
import assert from 'node:assert/strict';
import {test} from 'node:test';

// What the scripts find of a page opened from disk.
globalThis.location = new URL('file:///site/index.html');
globalThis.self = globalThis;
const {FleetClient} = await import('../site/scripts/fleet_client.js');

// The module's fleet, as far as the ops here ask it; an op that fails
// throws what the module throws.
const failing = (thrown) => () => { throw thrown; };
const pageFleet = {
  size: () => 2, shown: () => 2, columns: () => [], compareMost: () => 4, sortColumn: () => 1, descending: () => true,
  history: () => ({undo: '', redo: ''}),
  rows: (first, count) => [[first, ['Sloop'], [null]]].slice(0, count),
  sort: failing(new RangeError('memory access out of bounds')),
  filter: failing('abort'),  // not an Error: what a module's abort throws
  csv: failing(null),
  open: failing(new Error('the fleet\'s memory is full')),
};

test('an op that fails on the page\'s own fleet rejects with its message', async () => {
  const client = new FleetClient(pageFleet);
  const cases = [
    {call: () => client.call('sort', 1, false), error: 'memory access out of bounds'},
    {call: () => client.call('filter', 'Sl'), error: 'abort'},
    {call: () => client.call('csv'), error: 'null'},
    {call: () => client.call('noSuchOp'), error: /not a function/},
    {call: () => client.open(new Uint8Array([110, 10])), error: 'the fleet\'s memory is full'},
  ];
  for (const {call, error} of cases) {
    await assert.rejects(call(), (e) => e instanceof Error && (error instanceof RegExp ? error.test(e.message)
                                                                                        : e.message === error));
  }
  assert.deepEqual(await client.call('rows', 0, 1), [[0, ['Sloop'], [null]]], 'answers on after a failure');
  assert.equal((await client.call('table')).size, 2);
});

test('the page\'s own fleet answers a turn later, as a worker does, each call in the order asked', async () => {
  const client = new FleetClient(pageFleet);
  const heard = [];
  const answers = [client.call('rows', 0, 1).then(() => heard.push('rows')),
                   client.call('sort', 0, true).catch(() => heard.push('sort failed')),
                   client.call('table').then(() => heard.push('table'))];
  heard.push('asked');
  await Promise.all(answers);
  assert.deepEqual(heard, ['asked', 'rows', 'sort failed', 'table']);
});
