// What the web tests share: the built site served on localhost, Debian's
// Chromium driven by puppeteer-core, and reading the page's cells.
import {spawnSync} from 'node:child_process';
import {createReadStream, existsSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import {createGzip} from 'node:zlib';

import puppeteer from 'puppeteer-core';

const here = new URL('.', import.meta.url).pathname;
export const root = normalize(join(here, '..', '..'));
export const site = process.env.SHIPMARK_WEB_SITE || join(root, 'build-web', 'site');
export const tool = process.env.SHIPMARK_RATE || join(root, 'build', 'cli', 'shipmark-rate');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
  '.jpg': 'image/jpeg', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.wasm': 'application/wasm',
};

// Serves the site on 127.0.0.1, compressing what is not a picture as a real
// server does; resolves to {url, close, setOffline}: offline, every request
// meets a dropped connection, as with no network (for the page, its
// workers and its service worker alike). By default every
// answer says "Cache-Control: no-cache"; with {plain: true} it says nothing of
// caching and gives each file a date long past, as many servers do (the
// browser may then keep files for a while on its own).
export function serve(directory = site, options = {}) {
  let offline = false;
  const server = createServer((request, response) => {
    if (offline) {
      request.socket.destroy();
      return;
    }
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(directory, path));
    if (!file.startsWith(directory) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream'};
    if (options.plain) headers['Last-Modified'] = new Date(Date.UTC(2020, 0, 1)).toUTCString();
    else headers['Cache-Control'] = 'no-cache';
    const compress = !/\.(png|jpg)$/.test(file) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (compress) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    const body = createReadStream(file);
    (compress ? body.pipe(createGzip()) : body).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    setOffline: (flag) => { offline = flag; if (flag) server.closeAllConnections(); },
  })));
}

// Chromium will not start its sandbox as root; for every other user it
// keeps it.
export const sandboxArgs = process.getuid?.() === 0 ? ['--no-sandbox'] : [];

// Debian's Chromium, headless, with a profile of its own and no network but
// the test's; options.preferences, where given, are the profile's settings
// (a reader's minimum font size, say), options.args more flags.
export async function launch(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'shipmark-chromium-'));
  if (options.preferences) {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(options.preferences));
  }
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: [...sandboxArgs, '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--lang=en-US', '--font-render-hinting=none',
           ...(options.args || [])],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); rmSync(profile, {recursive: true, force: true}); };
  return browser;
}

// A page with the calculator loaded and ready, in a browser context of its
// own (its own storage: what one test keeps, another does not find) unless
// options.context is given; options.locale sets the browser's locale for it
// (its decimal separator among others).
export async function open(browser, url, options = {}) {
  const context = options.context || await browser.createBrowserContext();
  const page = await context.newPage();
  if (!options.context) page.once('close', () => context.close().catch(() => {}));
  if (options.locale) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', {locale: options.locale});
  }
  await page.setViewport({width: options.width || 800, height: options.height || 600,
                          deviceScaleFactor: options.scale || 1, isMobile: !!options.mobile, hasTouch: !!options.mobile});
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForSelector('#Form1[data-ready="true"]');
  await page.waitForSelector('#fleet[data-ready="true"]');
  return page;
}

// Every cell as shipmark-rate's "show" prints it: the 26 texts by control
// name, then "cbo_kal" as the selected index.
export async function cells(page) {
  return page.evaluate(() => {
    // The cells in their order (the page marks each with its number).
    const names = [...document.querySelectorAll('[data-cell]')]
      .sort((a, b) => a.dataset.cell - b.dataset.cell).map((element) => element.id);
    const shown = {};
    for (const name of names) {
      const element = document.getElementById(name);
      shown[name] = element.tagName === 'INPUT' ? element.value : element.textContent;
    }
    shown.cbo_kal = document.getElementById('cbo_kal').selectedIndex;
    return shown;
  });
}

// shipmark-rate's answer to a replay: its "show" lines, parsed.
export function replay(script) {
  const run = spawnSync(tool, ['--replay', '-'], {input: script, maxBuffer: 1 << 28});
  if (run.status !== 0) throw new Error(`shipmark-rate --replay failed (${run.status}): ${run.stderr}`);
  return run.stdout.toString().trim().split('\n').filter((l) => l).map((l) => JSON.parse(l));
}

export const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// What the page keeps in the browser's store, read in the page:
// {ship, fleet (the fleet's base), changes (since the base, in order)}.
export function kept(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('shipmark', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('kept');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const shelf = db.transaction('kept').objectStore('kept');
      const ship = shelf.get('ship');
      const fleet = shelf.get('fleet');
      const changes = shelf.getAll(IDBKeyRange.bound(['fleet-change', 0], ['fleet-change', Infinity]));
      shelf.transaction.oncomplete = () => {
        db.close();
        const base = fleet.result && {...fleet.result, bytes: fleet.result.bytes ? 'kept' : null};
        resolve({ship: ship.result, fleet: base, changes: changes.result});
      };
    };
  }));
}

// Waits until what the page keeps is as wanted(kept) says.
export async function whenKept(page, wanted, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const state = await kept(page);
    if (wanted(state)) return state;
    if (Date.now() > until) throw new Error('not kept as expected: ' + JSON.stringify(state).slice(0, 500));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
