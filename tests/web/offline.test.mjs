// Offline play and updates, in headless Chromium (node --test tests/web/, after make web):
// - after a first visit, the page starts with the network gone, served by its service
//   worker, and what the first city needed was kept too;
// - a new build's worker takes over with a cache of its own and drops the old one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { launchBrowser, repositoryRoot, serveFolder, waitForGreen, webFolder } from './harness.mjs';

// The main menu: its green Play button, drawn where the layout puts it at 16:9.
const waitForMainMenu = (page, timeout) => waitForGreen(page, 0.2, 0.6, 'the main menu', timeout);

// The game's caches, each with the paths it holds.
function cachesOf(page) {
  return page.evaluate(async () => {
    const held = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      held[name] = (await cache.keys()).map((request) => new URL(request.url).pathname);
    }
    return held;
  });
}

// Opens the page and waits for the main menu and for the service worker to hold `paths`.
async function visit(browser, url, paths) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitForMainMenu(page);
  await page.waitForFunction(async (wanted) => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    const kept = new Set();
    for (const name of names) {
      for (const request of await (await caches.open(name)).keys()) kept.add(new URL(request.url).pathname);
    }
    return wanted.every((p) => kept.has(p));
  }, { timeout: 60000, polling: 250 }, paths);
  return page;
}

test('a second visit starts offline, with the first city kept', async () => {
  const profile = await mkdtemp(path.join(tmpdir(), 'stompolis-offline-'));
  const server = await serveFolder();
  try {
    let browser = await launchBrowser({ userDataDir: profile });
    // The menu fetches the first city's dinosaur behind it; the worker keeps it.
    const page = await visit(browser, server.url, ['/stompolis.wasm', '/stompolis.data', '/content/dino/trex.png']);
    const kept = await cachesOf(page);
    assert.equal(Object.keys(kept).length, 1, `one cache: ${Object.keys(kept)}`);
    await browser.close();
    await server.close();

    browser = await launchBrowser({ userDataDir: profile });
    try {
      const offline = await browser.newPage();
      const network = await offline.createCDPSession();
      await network.send('Network.enable');
      await network.send('Network.emulateNetworkConditions', {
        offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
      });
      await offline.goto(server.url);
      await waitForMainMenu(offline, 60000);
      const sheet = await offline.evaluate(async () => (await fetch('content/dino/trex.png')).ok);
      assert.ok(sheet, 'the first city\'s dinosaur comes from the cache');
    } finally {
      await browser.close();
    }
  } finally {
    await server.close().catch(() => {});
    await rm(profile, { recursive: true, force: true });
  }
});

test('a new build replaces the old cache', async () => {
  const profile = await mkdtemp(path.join(tmpdir(), 'stompolis-update-'));
  const page = await mkdtemp(path.join(tmpdir(), 'stompolis-page-'));
  await cp(webFolder, page, { recursive: true });
  const server = await serveFolder(page);
  try {
    let browser = await launchBrowser({ userDataDir: profile });
    const first = Object.keys(await cachesOf(await visit(browser, server.url, ['/stompolis.data'])));
    await browser.close();

    // The next build: the page changed, so its worker has a new version.
    const index = path.join(page, 'index.html');
    await writeFile(index, (await readFile(index, 'utf8')).replace('</body>', '<!-- the next build --></body>'));
    execFileSync('cmake', [`-DPAGE=${page}`, `-DTEMPLATE=${path.join(repositoryRoot, 'web/sw.js')}`,
      '-P', path.join(repositoryRoot, 'cmake/WriteServiceWorker.cmake')]);

    browser = await launchBrowser({ userDataDir: profile });
    try {
      const next = await visit(browser, server.url, ['/stompolis.data']);
      await next.waitForFunction(async (old) => !(await caches.keys()).includes(old), { timeout: 60000 }, first[0]);
      const now = Object.keys(await cachesOf(next));
      assert.equal(now.length, 1, `one cache: ${now}`);
      assert.notEqual(now[0], first[0]);
      await next.reload();
      await waitForMainMenu(next);
      assert.match(await next.content(), /the next build/);
    } finally {
      await browser.close();
    }
  } finally {
    await server.close();
    await rm(profile, { recursive: true, force: true });
    await rm(page, { recursive: true, force: true });
  }
});
