// A ship by link: the fragment in the tool's column names shows the ship as
// if typed and left in tab order (what shipmark-rate's replay gives for the
// same steps); leaving an input keeps the fragment current without a history
// entry; bad keys are ignored one by one; "Copy link" copies it; texts reach
// the module whole, NUL included.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {cells, launch, open, replay, serve} from './harness.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

const TAB_ORDER = ['txt_kor', 'txt_frdwnd', 'txt_man', 'txt_tr', 'txt_ek_opt', 'txt_ek_max', 'txt_ek_min', 'txt_or',
                   'cbo_kal', 'txt_bdwnd'];
const KEYS = {hull: 'txt_kor', speed1: 'txt_frdwnd', speed2: 'txt_bdwnd', manoeuvrability: 'txt_man', hold: 'txt_tr',
              crew_min: 'txt_ek_min', crew_opt: 'txt_ek_opt', crew_max: 'txt_ek_max', guns: 'txt_or'};
const CALIBERS = ['12', '16', '24', '32', '48'];

// The tool's cells for a ship typed and left in tab order from the start.
function rated(ship) {
  const script = [];
  for (const stop of TAB_ORDER) {
    if (stop === 'cbo_kal') {
      if (ship.caliber !== undefined) script.push(`pick ${CALIBERS.indexOf(ship.caliber)}`);
      continue;
    }
    const key = Object.keys(KEYS).find((k) => KEYS[k] === stop);
    if (ship[key] !== undefined) script.push(`type ${stop} ${ship[key]}`);
    script.push(`leave ${stop}`);
  }
  script.push('show');
  return replay(script.join('\n') + '\n').pop();
}

const fragment = (ship) => '#' + Object.entries(ship).map(([k, v]) => `${k}=${encodeURIComponent(v)}`).join('&');

test('a link shows its ship as the tool rates it, texts kept as given', async () => {
  const ships = [
    {hull: '900', speed1: '14', speed2: '5', manoeuvrability: '20', hold: '500', crew_min: '7', crew_opt: '66',
     crew_max: '100', guns: '50', caliber: '24'},
    {hull: '1600', speed1: 'fast', guns: '12.5', caliber: '48'},
    {hold: '500'},
  ];
  const page = await open(browser, server.url);
  for (const ship of ships) {
    await page.goto(server.url + fragment(ship), {waitUntil: 'load'});
    await page.waitForSelector('#Form1[data-ready="true"]');
    assert.deepEqual(await cells(page), rated(ship), JSON.stringify(ship));
  }
  // A link followed within the page, too.
  await page.evaluate(() => { location.hash = '#hull=900'; });
  await page.waitForFunction(() => document.getElementById('txt_kor').value === '900');
  assert.deepEqual(await cells(page), rated({hull: '900'}));
});

test('bad keys and values are ignored one by one, with no error', async () => {
  const huge = '9'.repeat(70000);
  const page = await open(browser, server.url);
  await page.goto(server.url + `#hull=900&colour=red&speed1=${huge}&speed2=%E0%A4%A&guns=%41%&caliber=99&hold=500&x`,
                  {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  assert.deepEqual(await cells(page), rated({hull: '900', hold: '500'}));
  assert.equal(await page.$eval('#box', (d) => d.open), false);
});

test('leaving an input keeps the link current without a history entry, and Copy link copies it', async () => {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await open(browser, server.url, {context});
  const entries = await page.evaluate(() => history.length);
  assert.equal(await page.evaluate(() => location.hash), '');
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  await page.keyboard.type('1 4');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => location.hash), '#hull=900&speed1=1%204');
  await page.keyboard.type('20');  // not left yet: the link runs its exit rule first
  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('fleet-status').textContent === 'Link copied');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, server.url + '#hull=900&speed1=1%204&manoeuvrability=20');
  assert.equal(await page.evaluate(() => history.length), entries);
  // The copied link shows the same ship, every input left in tab order.
  const again = await open(browser, copied);
  assert.deepEqual(await cells(again), rated({hull: '900', speed1: '1 4', manoeuvrability: '20'}));
});

test('a text holding NUL reaches the rules whole', async () => {
  const page = await open(browser, server.url);
  await page.$eval('#txt_kor', (input) => { input.value = '900\u0000'; });
  await page.keyboard.press('Tab');
  const shown = await cells(page);
  assert.equal(shown.txt_kor, '900\u0000');
  assert.deepEqual(shown, replay('type txt_kor 900\u0000\nleave txt_kor\nshow\n').pop());
});

// A link carries its decimal separator: written in a browser of either
// separator and opened in one of either, it shows the same total; old links,
// which state none, are read with the full stop.
test('a link shows the same numbers in every locale', async () => {
  const locales = {'en-US': '.', 'de-DE': ','};
  for (const [writer, point] of Object.entries(locales)) {
    const page = await open(browser, server.url, {locale: writer});
    for (const text of ['900', `13${point}5`, '20', '500', '66', '100', '7', '50']) {
      await page.keyboard.type(text);
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Tab');
    await page.keyboard.type('5');
    await page.keyboard.press('Tab');
    const link = await page.evaluate(() => location.hash);
    assert.equal(link.includes('decimal_separator=%2C'), point === ',', link);
    const total = await page.$eval('#lbl_overall_mark', (e) => e.textContent);
    assert.notEqual(await page.$eval('#lbl_sk_mark', (e) => e.textContent), '0');
    for (const [reader, readerPoint] of Object.entries(locales)) {
      const opened = await open(browser, server.url + link, {locale: reader});
      const shown = await cells(opened);
      assert.equal(shown.txt_frdwnd, `13${readerPoint}5`, `${writer} -> ${reader}`);
      assert.equal(shown.lbl_overall_mark.replace(readerPoint, point), total, `${writer} -> ${reader}`);
      await opened.close();
    }
    await page.close();
  }
  const old = await open(browser, server.url + '#hull=900&speed1=13.5&speed2=5', {locale: 'de-DE'});
  assert.equal((await cells(old)).txt_frdwnd, '13,5');
});
