// The page's start, in headless Chromium (node --test tests/web/, after make web):
// - the game boots to its main menu over a connection throttled to a phone's (20 Mbit/s,
//   40 ms round trips), showing the progress bar, then its splash; what the page shows on
//   the way is saved in build/web-shots/;
// - a browser that gives no WebGL gets a page that says so, in place of the game.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { repositoryRoot, waitForGreen, withGamePage } from './harness.mjs';

const shots = path.join(repositoryRoot, 'build/web-shots');
const shot = (name) => path.join(shots, `start-${name}.png`);

test('the game boots to its main menu, with a progress bar while the content downloads', async () => {
  await mkdir(shots, { recursive: true });
  await withGamePage({}, async (page, session) => {
    const network = await page.createCDPSession();
    await network.send('Network.enable');
    await network.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: 40,
      downloadThroughput: 20e6 / 8,
      uploadThroughput: 5e6 / 8,
    });

    const started = Date.now();
    const seconds = () => ((Date.now() - started) / 1000).toFixed(1);
    await page.goto(session.url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => parseFloat(document.getElementById('bar').style.width) >= 30, {
      timeout: 120000,
    });
    await page.screenshot({ path: shot('1-progress') });
    const progress = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(progress, /^Loading… \d+\.\d MB of \d+\.\d MB$/);

    await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', {
      timeout: 120000,
    });
    console.log(`content in, game started after ${seconds()} s`);
    await page.screenshot({ path: shot('2-splash') });

    // The main menu: its green Play button, drawn where the layout puts it at 16:9.
    await waitForGreen(page, 0.2, 0.6, 'the main menu');
    console.log(`main menu drawn after ${seconds()} s`);
    await page.screenshot({ path: shot('3-menu') });
    assert.deepEqual(session.pageErrors, []);
  });
});

test('a browser without WebGL is told why the game does not start', async () => {
  await withGamePage({ extraArgs: ['--disable-3d-apis'] }, async (page, session) => {
    await page.goto(session.url);
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'), {
      timeout: 120000,
    });
    const said = await page.evaluate(() => document.getElementById('loading').innerText);
    assert.match(said, /Stompolis cannot start/);
    assert.match(said, /no WebGL/);
    await page.screenshot({ path: shot('no-webgl') });
  });
});
