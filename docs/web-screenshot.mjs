// Takes docs/web-screenshot.png: the web edition in Debian's Chromium with a
// ship typed in as a user does; and docs/web-fleet-screenshot.png: its fleet
// panel with docs/example-fleet.csv open and two ships compared (make web and
// the web tests' node modules first: cd web/tests && npm ci).
import {join} from 'node:path';

import {launch, open, root, serve} from '../web/tests/harness.mjs';

const server = await serve();
const browser = await launch();
const page = await open(browser, server.url, {width: 320, height: 350, scale: 2});
for (const text of ['900', '14', '20', '500', '66', '100', '7', '50']) {
  await page.keyboard.type(text);
  await page.keyboard.press('Tab');
}
for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Tab']) await page.keyboard.press(key);
await page.keyboard.type('5');
await page.keyboard.press('Tab');
const form = await page.$('#Form1');
await form.screenshot({path: join(root, 'docs', 'web-screenshot.png')});
console.log('wrote docs/web-screenshot.png');

const fleetPage = await open(browser, server.url, {width: 1400, height: 900});
await (await fleetPage.$('#fleet-open')).uploadFile(join(root, 'docs', 'example-fleet.csv'));
await fleetPage.waitForFunction(() => /ranked by total/.test(document.getElementById('fleet-status').textContent));
// Two ships picked (each pick draws the rows again: the box is found anew).
for (const row of [3, 4]) {
  const pick = `#fleet-table tbody tr:nth-child(${row}) input[type=checkbox]`;
  await fleetPage.waitForSelector(pick);
  await fleetPage.click(pick);
  await fleetPage.waitForFunction((p) => document.querySelector(p) && document.querySelector(p).checked, {}, pick);
}
await fleetPage.waitForFunction(() => !document.getElementById('comparison').hidden);
await (await fleetPage.$('#fleet')).screenshot({path: join(root, 'docs', 'web-fleet-screenshot.png')});
console.log('wrote docs/web-fleet-screenshot.png');
await browser.close();
await server.close();
