// The browser build end to end, in Debian's Chromium on a phone-sized touch screen: the page loads
// and reaches the menu, a level is won by taps on the screen, the progress is stored in IndexedDB
// (also when the page is hidden or put away and draws no frame) and mirrored to the cloud back end
// through the browser's Fetch API, and a reload finds it again. A lost back end is reported and the
// game plays on; a cloud address on another origin is refused.
//
//   ORCHARDINE_SITE     the built site (default build/web/site, from scripts/web.sh)
//   ORCHARDINE_CLOUD    the orchardine-cloud back end executable (default build/test/apps/...)
//   ORCHARDINE_CHROMIUM the browser (default: chromium on PATH)
//   ORCHARDINE_WEB_SHOT where to write the screenshot of the level (default build/web/level.png)

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = path.resolve(ROOT, process.env.ORCHARDINE_SITE || 'build/web/site');
const CLOUD = path.resolve(ROOT, process.env.ORCHARDINE_CLOUD || 'build/test/apps/orchardine-cloud/orchardine-cloud');
const SHOT = path.resolve(ROOT, process.env.ORCHARDINE_WEB_SHOT || 'build/web/level.png');
const DOWNLOAD_BUDGET = 4_000_000; // bytes of wasm, js and data together
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.ORCHARDINE_CHROMIUM) return process.env.ORCHARDINE_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (scripts/deps.sh web installs it; ORCHARDINE_CHROMIUM names another)');
}

// The back end on a free port of 127.0.0.1, with a database of its own.
async function startCloud(folder) {
  assert.ok(fs.existsSync(CLOUD), `${CLOUD} is missing: build the test preset first (scripts/test.sh)`);
  const server = spawn(CLOUD, ['--listen', '127.0.0.1:0', '--sqlite', path.join(folder, 'cloud.sqlite')],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /listening on (http:\/\/[^\s]+)/.exec(text);
      if (found) resolve(found[1]);
    });
    server.on('exit', (code) => reject(new Error(`orchardine-cloud exited with ${code}: ${text}`)));
  });
  return { server, url };
}

// Serves the site, and passes /cloud/... on to the back end (the page's own origin, so no CORS),
// noting every request that went there.
async function startSite(cloudUrl, cloudLog) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://site');
    if (address.pathname.startsWith('/cloud/')) {
      const target = new URL(address.pathname.slice('/cloud'.length) + address.search, cloudUrl);
      const forward = http.request(target, { method: request.method, headers: request.headers }, (answer) => {
        cloudLog.push({ method: request.method, path: target.pathname, status: answer.statusCode });
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      });
      // A back end that is gone leaves the page without an answer, as a lost connection would.
      forward.on('error', () => request.socket.destroy());
      request.pipe(forward);
      return;
    }
    const file = path.join(SITE, address.pathname === '/' ? 'index.html' : path.normalize(address.pathname));
    if (!file.startsWith(SITE + path.sep)) { response.writeHead(403); response.end(); return; }
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

// Runs `expression` in the page as the page's own code would, without the user gesture that
// Playwright's evaluate grants (which would let sound start without a touch).
async function evaluate(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
  return result.value;
}

async function call(cdp, name, ...args) {
  return JSON.parse(await evaluate(cdp, `Module.ccall(${JSON.stringify(name)}, 'string', ${
    JSON.stringify(args.map((a) => (typeof a === 'number' ? 'number' : 'string')))}, ${JSON.stringify(args)})`));
}

async function until(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The menu is up once the loading screen has gone and the play button takes a tap.
async function menuShown(cdp) {
  if (!(await evaluate(cdp, "typeof Module !== 'undefined' && Module.calledRun === true"))) return false;
  const state = await call(cdp, 'OrchardineState');
  return state && state.pages.includes('UIMainMenu') && !state.level.loaded &&
         (await call(cdp, 'OrchardineSuggestedTap')) !== null;
}

const storedCount = (cdp) =>
  evaluate(cdp, 'Module.persistentFolder && !Module.persistentFolder.storing ? Module.persistentFolder.stores : -1');
const audioState = (cdp) => evaluate(cdp, 'Module.SDL2.audioContext.state');

test('the game plays on a phone in Chromium and keeps its progress', { timeout: 300_000 }, async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orchardine-web-'));
  const cloudLog = [];
  const cloud = await startCloud(folder);
  const site = await startSite(cloud.url, cloudLog);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
                '--autoplay-policy=document-user-activation-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // A new, empty profile of its own; sound waits for a gesture, as on a phone (which Playwright's
  // default flags would let start by itself).
  const context = await chromium.launchPersistentContext(path.join(folder, 'profile'), {
    executablePath: findChromium(), args, ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'], ...PHONE,
  });
  t.after(async () => {
    await context.close();
    site.close();
    cloud.server.kill();
    fs.rmSync(folder, { recursive: true, force: true });
  });
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  const origin = `http://127.0.0.1:${site.address().port}`;
  const pageUrl = `${origin}/?cloud=${encodeURIComponent(origin + '/cloud')}`;

  // Loads and reaches the menu; what it downloaded stays within the budget.
  const bodies = [];
  page.on('response', (response) => {
    if (/\.(wasm|js|data)$/.test(new URL(response.url()).pathname)) bodies.push(response.body());
  });
  const opened = Date.now();
  await page.goto(pageUrl);
  await until('the menu', () => menuShown(cdp), 60);
  const menuSeconds = (Date.now() - opened) / 1000;
  const downloaded = (await Promise.all(bodies)).reduce((sum, body) => sum + body.length, 0);
  console.log(`download ${downloaded} bytes; menu ${menuSeconds.toFixed(2)} s after the page was opened`);
  assert.ok(downloaded > 0 && downloaded <= DOWNLOAD_BUDGET, `downloaded ${downloaded} bytes`);
  assert.equal(await audioState(cdp), 'suspended',
               'no sound before the player touches the page');

  // Wins the first level by touching the screen where a player would.
  let taps = 0;
  let shot = false;
  await until('the level to be won', async () => {
    const state = await call(cdp, 'OrchardineState');
    if (state.pages.includes('UIComplete')) return true;
    assert.ok(!state.pages.includes('UIGameOver'), 'the level was lost');
    const point = await call(cdp, 'OrchardineSuggestedTap');
    if (point) {
      await page.touchscreen.tap(point.x, point.y);
      taps++;
      if (!shot && state.board.length > 0 && state.dock.length >= 2) {
        await page.screenshot({ path: SHOT });
        shot = true;
      }
    }
    return false;
  }, 120);
  assert.ok(taps > 3, `won with ${taps} taps`);
  assert.equal(await audioState(cdp), 'running', 'the first touch started the sound');
  const won = await call(cdp, 'OrchardineState');
  assert.ok(won.level.MaxReachedLevelIndex >= 1, JSON.stringify(won.level));

  // A hidden page draws no frame, yet it saves, stores the save in IndexedDB and uploads it.
  await until('the win to be stored', async () => (await storedCount(cdp)) > 0, 30);
  const before = await storedCount(cdp);
  const uploadsBefore = cloudLog.filter((r) => r.method === 'POST').length;
  await evaluate(cdp, `Module.pauseMainLoop();
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));`);
  const frameHidden = (await call(cdp, 'OrchardineState')).frame;
  await until('the hidden page to store its save', async () => (await storedCount(cdp)) > before, 30);
  await until('the upload to the cloud', async () =>
    cloudLog.filter((r) => r.method === 'POST' && r.status < 300).length > uploadsBefore, 30);
  // A page put away (pagehide) is stored at once as well.
  const beforePageHide = await storedCount(cdp);
  await evaluate(cdp, "window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }))");
  await until('the page put away to store its folder', async () => (await storedCount(cdp)) > beforePageHide, 30);
  assert.equal((await call(cdp, 'OrchardineState')).frame, frameHidden, 'no frame ran while hidden');
  assert.ok(log.some((line) => line.includes("[Save Manager]: Saved 'save'.")), 'the save was written');

  // A reload opens the menu with the progress kept.
  const uploaded = cloudLog.filter((r) => r.method === 'POST').map((r) => r.path);
  await page.reload();
  await until('the menu after the reload', () => menuShown(cdp), 60);
  const again = await call(cdp, 'OrchardineState');
  assert.equal(again.level.MaxReachedLevelIndex, won.level.MaxReachedLevelIndex, JSON.stringify(again.level));
  await until('the start-up download from the cloud', async () =>
    cloudLog.some((r) => r.method === 'GET' && r.status === 200 && uploaded.includes(r.path)), 30);
  assert.deepEqual(log.filter((line) => line.startsWith('page error')), []);

  // Without its back end an upload fails as a lost connection, and the game plays on.
  await new Promise((resolve) => { cloud.server.once('exit', resolve); cloud.server.kill(); });
  await page.touchscreen.tap(...Object.values(await call(cdp, 'OrchardineSuggestedTap')));
  await until('the next level to load', async () => (await call(cdp, 'OrchardineState')).level.loaded, 30);
  await evaluate(cdp, `Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));`);
  await until('the failed upload to be reported', async () =>
    log.some((line) => /\[Cloud Save\]: Upload failed - HTTP 0: /.test(line)), 30);
  assert.ok((await call(cdp, 'OrchardineState')).isGameActive, 'the level goes on');

  // A link cannot send the save elsewhere: a cloud address on another origin is refused.
  await page.goto(`${origin}/?cloud=${encodeURIComponent(cloud.url)}`);
  await until('the menu with a foreign cloud address', () => menuShown(cdp), 60);
  assert.ok(log.some((line) => line.includes("the cloud address must be on this page's origin; ignored")));
});
