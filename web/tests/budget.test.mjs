// The whole site, compressed as a server sends it, within 300 KB.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {gzipSync} from 'node:zlib';

import {site} from './harness.mjs';

// Everything a visitor of the served site receives (the service worker keeps
// every file); the module inside its script is for pages opened from disk.
test('the compressed transfer of the whole site is at most 300 KB', () => {
  let total = 0;
  const sizes = [];
  for (const file of readdirSync(site)) {
    if (file === 'shipmark-inline.js') continue;
    const bytes = readFileSync(join(site, file));
    const sent = gzipSync(bytes, {level: 9}).length;
    total += Math.min(sent, bytes.length);  // pictures go as they are
    sizes.push(`${file} ${bytes.length} -> ${Math.min(sent, bytes.length)}`);
  }
  console.log(sizes.join('\n') + `\ntotal ${total} bytes`);
  assert.ok(total <= 300 * 1024, `${total} bytes`);
});
