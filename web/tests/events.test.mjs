// When the rules run: an exit rule only when focus moves to another control
// of the page; the list only on a user's pick; Clear all on a click, Space
// and Enter; Enter and Escape in an edit do nothing; Tab follows the window's
// order, then leaves the window for the rest of the page.
import assert from 'node:assert/strict';
import {after, before, beforeEach, test} from 'node:test';

import {cells, focused, launch, open, serve} from './harness.mjs';

let server, browser, page;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });
beforeEach(async () => {
  if (page) await page.close();
  page = await open(browser, server.url);
});

test('focus starts in the hull box, follows the tab order in page order, and can leave the window', async () => {
  // The window's stops, then the advice panel's under it.
  const order = ['txt_kor', 'txt_frdwnd', 'txt_man', 'txt_tr', 'txt_ek_opt', 'txt_ek_max', 'txt_ek_min', 'txt_or',
                 'cbo_kal', 'txt_bdwnd', 'btn_clear_all', 'advice-changes'];
  assert.equal(await page.$$eval('[tabindex]', (all) => all.filter((e) => e.tabIndex > 0).length), 0,
               'no positive tabindex');
  assert.equal(await focused(page), 'txt_kor');
  for (const id of order.slice(1)) {
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), id);
  }
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(page), 'btn_clear_all');
  // On past the advice panel to the fleet's.
  for (const id of ['advice-changes', 'advice-target', 'fleet-open']) {
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), id);
  }
  // Leaving the hull for the next input ran its rule.
  assert.equal((await cells(page)).lbl_kor_prcntage, '0');
});

test('losing the browser window or the tab runs no exit rule', async () => {
  await page.keyboard.type('900');
  await page.evaluate(() => {
    window.focusouts = 0;
    document.getElementById('txt_kor').addEventListener('focusout', () => ++window.focusouts);
  });
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await page.bringToFront();
  await other.close();
  assert.equal(await page.evaluate(() => window.focusouts), 1, 'the edit did lose the focus');
  assert.equal(await focused(page), 'txt_kor');
  assert.equal((await cells(page)).lbl_kor_prcntage, '');
  await page.keyboard.press('Tab');
  assert.equal((await cells(page)).lbl_kor_prcntage, '2.6');
});

test('a press on the picture or a label keeps the focus and runs nothing', async () => {
  await page.keyboard.type('900');
  const form = await (await page.$('#Form1')).boundingBox();
  await page.mouse.click(form.x + 20, form.y + 110);  // the picture, beside the first speed value
  await page.click('#lbl_sk_mark');
  assert.equal(await focused(page), 'txt_kor');
  assert.equal((await cells(page)).lbl_kor_prcntage, '');
});

test('a click on another input, the list or the button leaves the edit first', async () => {
  await page.keyboard.type('900');
  await page.click('#txt_or');
  assert.equal((await cells(page)).lbl_kor_prcntage, '2.6');
  await page.keyboard.type('50');
  await page.focus('#cbo_kal');  // as a tap on the list does
  assert.equal((await cells(page)).lbl_or_prcntage, '50');
  await page.click('#txt_tr');
  await page.keyboard.type('500');
  await page.click('#btn_clear_all');  // the exit rule, then Clear all
  const shown = await cells(page);
  assert.equal(shown.txt_tr, '');
  assert.equal(shown.lbl_tr_prcntage, '');
  assert.equal(shown.lbl_overall_mark, '0');
  assert.equal(await focused(page), 'btn_clear_all');
});

test('the wheel over the list picks nothing; the keyboard does', async () => {
  await page.keyboard.type('900');
  const list = await page.$('#cbo_kal');
  const box = await list.boundingBox();
  await page.mouse.move(box.x + 5, box.y + 5);
  await page.mouse.wheel({deltaY: 120});
  await page.mouse.wheel({deltaY: 120});
  let shown = await cells(page);
  assert.equal(shown.cbo_kal, -1);
  assert.equal(shown.lbl_kal_prcntage, '');
  assert.equal(shown.lbl_kor_prcntage, '');  // the hull was not left
  assert.equal(await focused(page), 'txt_kor');
  for (let i = 0; i < 8; ++i) await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'cbo_kal');
  await page.mouse.wheel({deltaY: 120});
  assert.equal((await cells(page)).cbo_kal, -1);
  await page.keyboard.press('ArrowDown');
  shown = await cells(page);
  assert.equal(shown.cbo_kal, 0);
  assert.equal(shown.lbl_kal_prcntage, '20');
});

test('Enter and Escape in an edit do nothing; Space and Enter on the button clear', async () => {
  await page.keyboard.type('900');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'txt_kor');
  assert.equal((await cells(page)).lbl_kor_prcntage, '');
  for (const key of ['Space', 'Enter']) {
    await page.click('#txt_kor', {clickCount: 3});  // selects what it holds
    await page.keyboard.type('900');
    await page.focus('#btn_clear_all');
    assert.equal((await cells(page)).lbl_overall_mark, '0.78');
    await page.keyboard.press(key);
    const shown = await cells(page);
    assert.equal(shown.txt_kor, '', key);
    assert.equal(shown.lbl_overall_mark, '0', key);
  }
});
