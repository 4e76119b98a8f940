// The page is the window: every component where the Qt window has it, the
// same picture at 1x and sharper ones at 2x and 3x, a phone's width without
// scrolling, and what a screen reader is told.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {launch, open, root, serve} from './harness.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

const geometryTool = process.env.SHIPMARK_WINDOW_GEOMETRY || join(root, 'build', 'tests', 'window_geometry');

test('every component stands where it stands in the Qt window', async () => {
  const window = JSON.parse(execFileSync(geometryTool, {env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}}));
  const page = await open(browser, server.url);
  const web = await page.evaluate((names) => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    return Object.fromEntries(names.map((name) => {
      const r = document.getElementById(name).getBoundingClientRect();
      return [name, [r.left - form.left, r.top - form.top, r.width, r.height]];
    }));
  }, Object.keys(window));
  assert.equal(Object.keys(window).length, 39);
  for (const [name, [x, y, width, height]] of Object.entries(window)) {
    const [wx, wy, ww, wh] = web[name];
    assert.equal(wx, x, `${name} left`);
    assert.equal(wy, y, `${name} top`);
    if (name.startsWith('lbl_') || name.startsWith('Label')) {
      // Labels size themselves to their text, in either font renderer.
      assert.ok(Math.abs(ww - width) <= 2 && wh === height, `${name} size ${ww}x${wh}, window ${width}x${height}`);
    } else {
      assert.deepEqual([ww, wh], [width, height], `${name} size`);
    }
  }
});

test('the picture at 1x, 2x and 3x', async () => {
  for (const scale of [1, 2, 3]) {
    const page = await open(browser, server.url, {scale});
    const picture = await page.$eval('#Image1', async (img) => {
      const decoded = await createImageBitmap(img);  // the pixels the chosen file holds
      return [img.currentSrc.split('/').pop().split('?')[0], decoded.width, img.width];
    });
    assert.deepEqual(picture, [scale === 1 ? 'background.jpg' : `background@${scale}x.jpg`, 303 * scale, 303]);
    await page.close();
  }
});

test('on a phone the page fits the width and inputs open the decimal keypad', async () => {
  for (const width of [280, 360, 412]) {
    const page = await open(browser, server.url, {width, height: 800, mobile: true, scale: 3});
    const fit = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth, viewport: document.documentElement.clientWidth,
      form: document.getElementById('Form1').getBoundingClientRect().right,
      modes: [...document.querySelectorAll('#Form1 input')].map((i) => i.inputMode),
    }));
    assert.ok(fit.scroll <= fit.viewport, `no horizontal scrolling at ${width}`);
    assert.ok(fit.form <= fit.viewport, `the whole window is in view at ${width}`);
    assert.deepEqual(new Set(fit.modes), new Set(['decimal']));
    await page.close();
  }
});

test('screen readers hear inputs by name with their percentage, results described, no decorations', async () => {
  const page = await open(browser, server.url);
  await page.keyboard.type('900');
  await page.keyboard.press('Tab');
  const nodes = [];
  const walk = (node) => { if (!node) return; nodes.push(node); for (const child of node.children || []) walk(child); };
  walk(await page.accessibility.snapshot({interestingOnly: false}));
  const hull = nodes.find((n) => n.role === 'textbox' && n.name === 'hull');
  assert.ok(hull, 'the hull input is named');
  assert.equal(hull.value, '900');
  assert.equal(hull.description, 'hull percentage 2.6');
  const list = nodes.find((n) => n.role === 'combobox' && n.name === 'caliber');
  assert.ok(list, 'the caliber list is named');
  assert.equal(list.description, 'caliber factor');
  for (const [text, meaning] of [['C', 'speed mark'], ['All', 'total'], ['0.78', 'hull mark']]) {
    const node = nodes.find((n) => n.name === text && n.description === meaning);
    assert.ok(node, `${text} is described as ${meaning}`);
  }
  assert.equal(nodes.filter((n) => n.role === 'image' || n.role === 'img' || n.role === 'separator').length, 0,
               'decorations are hidden');
});
