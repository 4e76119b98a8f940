// The decimal separator follows the browser's language; after a change, a
// recomputation that meets a text written with the old one fails, the box
// shows its message with the application's title and one OK button, and the
// page goes on with the cells written before the failure.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {cells, launch, open, serve} from './harness.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

async function setLanguage(page, locale) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setLocaleOverride', {locale});
  await page.evaluate(() => window.dispatchEvent(new Event('languagechange')));
}

test('a change of language fails the recomputation, shows the box, and the page goes on', async () => {
  const page = await open(browser, server.url);
  await page.click('#txt_tr');
  await page.keyboard.type('500');
  await page.click('#txt_kor');
  assert.equal((await cells(page)).lbl_tr_prcntage, '4.73');

  await setLanguage(page, 'de-DE');  // the decimal comma
  await page.keyboard.type('11411,5');
  await page.keyboard.press('Tab');
  const box = await page.evaluate(() => {
    const dialog = document.getElementById('box');
    return {open: dialog.open, modal: dialog.matches(':modal'), title: document.getElementById('box-title').textContent,
            text: document.getElementById('box-text').textContent,
            buttons: [...dialog.querySelectorAll('button')].map((b) => b.textContent),
            role: dialog.getAttribute('role'), icon: !!dialog.querySelector('svg.icon')};
  });
  assert.deepEqual(box, {open: true, modal: true, title: 'shipmark', text: "'4.73' is not a valid floating point value.",
                         buttons: ['OK'], role: 'alertdialog', icon: true});
  let shown = await cells(page);
  assert.equal(shown.lbl_kor_prcntage, '50');
  assert.equal(shown.lbl_kor_mark, '15');
  assert.equal(shown.lbl_overall_mark, '0.47');  // the earlier total stands

  // Escape closes the box as OK does, and the focus goes where the Tab was
  // taking it.
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#box', (d) => d.open), false);
  await page.waitForFunction(() => document.activeElement.id === 'txt_frdwnd');
  await page.click('#txt_man');  // leaving speed 1 recomputes the total, which fails alike
  assert.equal(await page.$eval('#box', (d) => d.open), true);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement.id === 'txt_man');
  await page.keyboard.type('20');
  await page.click('#txt_or');
  await page.click('#box-ok');
  shown = await cells(page);
  assert.equal(shown.lbl_man_prcntage, '8,96');
});

test('the decimal comma from the start', async () => {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Emulation.setLocaleOverride', {locale: 'fr-FR'});
  await page.goto(server.url);
  await page.waitForSelector('#Form1[data-ready="true"]');
  await page.keyboard.type('37,5');
  await page.click('#txt_or');
  await page.keyboard.type('37,5');
  await page.keyboard.press('Tab');
  assert.equal((await cells(page)).lbl_or_prcntage, '37,5');
  assert.equal((await cells(page)).lbl_kor_prcntage, '0');  // 37.5 is below the hull's range
});

// The box owns the focus as it opens and keeps it: Enter or Space pressed
// at once, as a person types on (a Tab more included), closes it every time,
// and the next keys go where the Tab was going.
test('Enter or Space at once closes the box, every time', async () => {
  const page = await open(browser, server.url);
  await page.click('#txt_tr');
  await page.keyboard.type('500');
  await page.click('#txt_kor');  // a total written with the full stop
  await setLanguage(page, 'de-DE');
  const tab = async (back) => {
    if (back) await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    if (back) await page.keyboard.up('Shift');
  };
  // Back and forth between two inputs: each move leaves one, which fails.
  for (let i = 0; i < 120; ++i) {
    const back = i % 2 === 1;
    await tab(back);
    // Typing on: now and then a Tab or Shift+Tab more before the answer;
    // inside the box it stays on OK, and the page keeps the focus.
    if (i % 3 === 2) {
      await tab(back);
      assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.hasFocus()]), ['box-ok', true],
                       `box ${i}: the extra Tab left OK`);
    }
    await page.keyboard.press(i % 4 < 2 ? 'Enter' : 'Space');
    assert.equal(await page.$eval('#box', (box) => box.open), false, `box ${i} left open`);
    await page.waitForFunction((id) => document.activeElement && document.activeElement.id === id, {timeout: 2000},
                               back ? 'txt_kor' : 'txt_frdwnd');
  }
  await page.keyboard.type('7');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'box-ok');
});
