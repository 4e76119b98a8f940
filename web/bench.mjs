// The web edition's speed in Debian's Chromium, on a cold load from
// localhost: first contentful paint, the first exit rule, and one exit rule
// on average over many (the page's own work, from the event to the cells
// shown).
import {launch, serve} from './tests/harness.mjs';

const server = await serve();
const runs = Number(process.env.RUNS || 5);
const results = [];
for (let run = 0; run < runs; ++run) {
  const browser = await launch();  // a fresh profile: nothing cached
  const page = await browser.newPage();
  await page.goto(server.url, {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  const paint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
  const ready = await page.evaluate(() => performance.now());
  const first = await page.evaluate(() => {
    const hull = document.getElementById('txt_kor');
    hull.value = '900';
    document.getElementById('txt_frdwnd').focus();  // leaves the hull: its exit rule runs
    return performance.getEntriesByName('shipmark event')[0].duration;
  });
  const each = await page.evaluate(() => {
    const edits = ['txt_kor', 'txt_frdwnd', 'txt_man', 'txt_tr', 'txt_ek_opt', 'txt_ek_max', 'txt_ek_min', 'txt_or', 'txt_bdwnd']
      .map((id) => document.getElementById(id));
    const texts = ['900', '14', '20', '500', '66', '100', '7', '50', '5'];
    edits.forEach((e, i) => { e.value = texts[i]; });
    const n = 2000;
    let total = 0;
    for (let i = 0; i < n; ++i) {
      edits[(i + 1) % edits.length].focus();
      total += performance.getEntriesByName('shipmark event')[0].duration;
    }
    return total / n;
  });
  results.push({paint, ready, first, each});
  await browser.close();
}
await server.close();
const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`cold load, median of ${runs}: first contentful paint ${median('paint').toFixed(1)} ms, page ready ` +
            `${median('ready').toFixed(1)} ms, first exit rule ${median('first').toFixed(3)} ms`);
console.log(`one exit rule (event to cells shown), mean over 2000: ${(median('each') * 1000).toFixed(1)} µs`);
