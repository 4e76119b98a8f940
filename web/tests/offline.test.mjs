// Once loaded, the site works offline (its service worker caches it), and it
// is installable (a manifest with the icons).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {cells, launch, open, serve, site} from './harness.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

test('a reload without network still calculates', async () => {
  const page = await open(browser, server.url);
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.ready).active, {timeout: 20000});
  await page.reload({waitUntil: 'load'});  // now under the worker's control
  await page.waitForSelector('#Form1[data-ready="true"]');
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller));
  server.setOffline(true);
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  assert.equal((await cells(page)).lbl_kor_prcntage, '2.6');
  const crisp = await page.$eval('#Image1', (img) => img.complete && img.naturalWidth > 0);
  assert.ok(crisp, 'the picture came from the cache');
  server.setOffline(false);
});

test('the manifest names the calculator and its icons', async () => {
  const page = await open(browser, server.url);
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
  assert.equal(manifest.name, 'ship mark calculator');
  assert.equal(manifest.display, 'standalone');
  const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose || 'any'}`);
  assert.deepEqual(sizes, ['192x192 any', '512x512 any', '512x512 maskable']);
  for (const icon of manifest.icons) {
    const size = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      return `${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    assert.equal(size, icon.sizes);
  }
});

test('opened from disk, the page calculates too', async () => {
  const page = await browser.newPage();
  await page.goto('file://' + site + '/index.html', {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  assert.equal((await cells(page)).lbl_kor_prcntage, '2.6');
});
