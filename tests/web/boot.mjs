// Boots the web build in headless Chromium and saves what the page shows: the loading
// page, the game's splash, then the main menu (build/web-shots/). Exits non-zero when the
// page fails or the game never starts its frame loop.
//   node tests/web/boot.mjs
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { launchBrowser, repositoryRoot, serveFolder } from './harness.mjs';

const shots = path.join(repositoryRoot, 'build/web-shots');
await mkdir(shots, { recursive: true });
const server = await serveFolder();
const browser = await launchBrowser();
let failed = false;
try {
  const page = await browser.newPage();
  page.on('console', (message) => console.log(`page: ${message.text()}`));
  page.on('pageerror', (error) => {
    failed = true;
    console.log(`page error: ${error.message}`);
  });
  const started = Date.now();
  await page.goto(server.url, { waitUntil: 'load' });
  await page.screenshot({ path: path.join(shots, 'boot-0-loading.png') });
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', {
    timeout: 120000,
  });
  console.log(`runtime up after ${((Date.now() - started) / 1000).toFixed(1)} s`);
  await page.screenshot({ path: path.join(shots, 'boot-1-splash.png') });
  for (const seconds of [5, 15, 30]) {
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000 - (Date.now() - started)));
    await page.screenshot({ path: path.join(shots, `boot-2-after-${seconds}s.png`) });
  }
} finally {
  await browser.close();
  await server.close();
}
process.exit(failed ? 1 : 0);
