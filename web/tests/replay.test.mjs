// Ships typed with the real keyboard, tabbing and clicking, with a fixed
// seed: after every action every cell of the page equals what shipmark-rate
// --replay gives for the same actions.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {cells, focused, launch, open, replay, serve} from './harness.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

// A small generator with a fixed seed (mulberry32).
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {next, pick: (items) => items[Math.floor(next() * items.length)], int: (lo, hi) => lo + Math.floor(next() * (hi - lo + 1))};
}

const EDITS = ['txt_kor', 'txt_frdwnd', 'txt_man', 'txt_tr', 'txt_ek_opt', 'txt_ek_max', 'txt_ek_min', 'txt_or', 'txt_bdwnd'];
const ODD = ['', ' ', 'abc', '-', '.', '1e3', '12,5', '-0', '1e5000', ' 7 ', '0.000001', '99999999999999999999', '9OO'];

function text(random) {
  switch (random.int(0, 5)) {
    case 0: return random.pick(ODD);
    case 1: return String(random.int(-100, 23000));
    case 2: return `${random.int(0, 1600)}.${random.int(0, 99)}`;
    case 3: return String(random.int(30, 1600));  // crew values
    default: return String(random.int(0, 110));
  }
}

test('every cell equals the tool\'s replay after every action', {timeout: 300000}, async () => {
  const page = await open(browser, server.url);
  const random = generator(20261215);
  const script = [];
  const seen = [];
  const isEdit = (id) => EDITS.includes(id);
  // Moving the focus leaves the edit that had it (an exit event).
  async function moved(from) {
    const to = await focused(page);
    if (isEdit(from) && to !== from && to) script.push(`leave ${from}`);
    return to;
  }
  let focus = await focused(page);
  for (let step = 0; step < 400; ++step) {
    const r = random.next();
    if (r < 0.40 && isEdit(focus)) {
      // Typed over what the edit held.
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
      const typed = text(random);
      if (typed === '') await page.keyboard.press('Backspace');
      else await page.keyboard.type(typed);
      const value = await page.$eval(`#${focus}`, (e) => e.value);
      script.push(`type ${focus} ${value}`);
    } else if (r < 0.62) {
      await page.keyboard.press('Tab');
      focus = await moved(focus);
    } else if (r < 0.70) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      focus = await moved(focus);
    } else if (r < 0.85) {
      await page.click(`#${random.pick(EDITS)}`);
      focus = await moved(focus);
    } else if (r < 0.93) {
      if (focus !== 'cbo_kal') {  // to the list: a click on the guns, then Tab
        await page.click('#txt_or');
        focus = await moved(focus);
        await page.keyboard.press('Tab');
        focus = await moved(focus);
      }
      const before = await page.$eval('#cbo_kal', (e) => e.selectedIndex);
      await page.keyboard.press(random.next() < 0.7 ? 'ArrowDown' : 'ArrowUp');
      const index = await page.$eval('#cbo_kal', (e) => e.selectedIndex);
      if (index !== before) script.push(`pick ${index}`);
    } else if (r < 0.96) {
      await page.click('#btn_clear_all');
      focus = await moved(focus);
      script.push('click');
    } else if (focus === 'btn_clear_all') {
      await page.keyboard.press(random.next() < 0.5 ? 'Space' : 'Enter');
      script.push('click');
    } else {
      await page.keyboard.press(random.next() < 0.5 ? 'Enter' : 'Escape');  // nothing happens
    }
    script.push('show');
    seen.push(await cells(page));
  }
  const expected = replay(script.join('\n') + '\n');
  assert.equal(expected.length, seen.length);
  for (let i = 0; i < seen.length; ++i)
    assert.deepEqual(seen[i], expected[i], `after action ${i + 1}; the actions so far:\n` + script.join('\n'));
  assert.ok(script.filter((l) => l.startsWith('leave')).length > 50, 'the exit rules ran many times');
  assert.ok(script.some((l) => l.startsWith('pick')), 'a caliber was picked');
});
