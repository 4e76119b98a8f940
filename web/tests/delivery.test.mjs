// How the page arrives: the module compiled from its own file while it
// downloads (and from the script that carries it when opened from disk),
// under a Content-Security-Policy that nothing breaks, with no manifest asked
// for from disk; and a release that reaches a returning user at once, from a
// server that says nothing of caching and dates its files long ago.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {cells, launch, open, serve, site} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Watches a page for refusals by its policy and for failed requests.
function watch(page) {
  const problems = [];
  page.on('console', (message) => { if (/Content Security Policy|Refused/.test(message.text())) problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(error.message));
  return problems;
}

test('served: the module streams from shipmark.wasm, the policy holds, the manifest is linked', async () => {
  const server = await serve();
  const page = await browser.newPage();
  const problems = watch(page);
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname));
  assert.ok(loaded.includes('/shipmark.wasm'));
  assert.ok(!loaded.includes('/shipmark-inline.js'));
  assert.ok(await page.$('link[rel=manifest]'));
  assert.ok(await page.$('meta[http-equiv="Content-Security-Policy"]'));
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  assert.equal((await cells(page)).lbl_kor_prcntage, '2.6');
  assert.deepEqual(problems, []);
  await server.close();
});

test('from disk: the module from its script, no manifest, nothing refused', async () => {
  const page = await browser.newPage();
  const problems = watch(page);
  await page.goto('file://' + site + '/index.html', {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  assert.equal(await page.$('link[rel=manifest]'), null);
  assert.deepEqual(problems, []);
});

test('a new release reaches a returning user at once, whatever the server says of caching', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'shipmark-release-'));
  cpSync(site, copy, {recursive: true});
  const server = await serve(copy, {plain: true});
  try {
    const page = await open(browser, server.url);
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.ready).active, {timeout: 20000});
    await page.reload({waitUntil: 'load'});
    await page.waitForSelector('#Form1[data-ready="true"]');
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller));
    assert.equal(await page.evaluate(() => window.shipmarkRelease), undefined);

    // The next release: a changed script under a new build id, as the build
    // names it, the files' dates still long ago.
    const old = readFileSync(join(copy, 'index.html'), 'utf8').match(/data-build="([0-9a-f]+)"/)[1];
    const next = 'feedc0ffee42';
    for (const file of ['index.html', 'sw.js']) {
      writeFileSync(join(copy, file), readFileSync(join(copy, file), 'utf8').replaceAll(old, next));
    }
    writeFileSync(join(copy, 'app.js'), readFileSync(join(copy, 'app.js'), 'utf8') + '\nwindow.shipmarkRelease = 2;\n');

    await page.reload({waitUntil: 'load'});
    await page.waitForSelector('#Form1[data-ready="true"]');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.build), next);
    assert.equal(await page.evaluate(() => window.shipmarkRelease), 2, 'the new script runs');
  } finally {
    await server.close();
    rmSync(copy, {recursive: true, force: true});
  }
});
