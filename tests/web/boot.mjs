// Boots the web build in headless Chromium and saves what the page shows in
// build/web-shots/: the progress bar while the content downloads (over a connection
// throttled to a phone's, 20 Mbit/s with 40 ms round trips), the game's splash, then the
// main menu. Exits non-zero when the page fails or the game does not start.
//   node tests/web/boot.mjs
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { launchBrowser, repositoryRoot, serveFolder } from './harness.mjs';

// The colour the page shows at a point given as fractions of the viewport, as the
// compositor shows it (a WebGL canvas's own buffer is gone once the frame is shown).
async function pixelShown(page, fx, fy) {
  const viewport = page.viewport();
  const clip = { x: Math.round(viewport.width * fx), y: Math.round(viewport.height * fy), width: 1, height: 1 };
  const png = await page.screenshot({ clip, encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 1;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data);
  }, png);
}

const shots = path.join(repositoryRoot, 'build/web-shots');
const shot = (name) => path.join(shots, `boot-${name}.png`);
await mkdir(shots, { recursive: true });
const server = await serveFolder();
const browser = await launchBrowser();
let failures = 0;
try {
  const page = await browser.newPage();
  page.on('console', (message) => console.log(`page: ${message.text()}`));
  page.on('pageerror', (error) => {
    failures += 1;
    console.log(`page error: ${error.message}`);
  });
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  await network.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 40,
    downloadThroughput: (20e6 / 8),
    uploadThroughput: (5e6 / 8),
  });

  const started = Date.now();
  const seconds = () => ((Date.now() - started) / 1000).toFixed(1);
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => parseFloat(document.getElementById('bar').style.width) >= 30, {
    timeout: 120000,
  });
  await page.screenshot({ path: shot('1-progress') });
  const progress = await page.evaluate(() => `${document.getElementById('bar').style.width} (${document.getElementById('status').textContent})`);
  console.log(`progress bar at ${progress} after ${seconds()} s`);

  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', {
    timeout: 120000,
  });
  console.log(`content in, game started after ${seconds()} s`);
  await page.screenshot({ path: shot('2-splash') });

  // The main menu: its green Play button, drawn where the layout puts it at 16:9.
  const deadline = Date.now() + 120000;
  while (true) {
    const [r, g, b] = await pixelShown(page, 0.2, 0.6);
    if (g > 150 && r < 150 && b < 100) break;
    if (Date.now() > deadline) throw new Error(`no main menu: the Play button's place shows ${r},${g},${b}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  console.log(`main menu drawn after ${seconds()} s`);
  await page.screenshot({ path: shot('3-menu') });
} catch (error) {
  failures += 1;
  console.log(`boot failed: ${error.message}`);
} finally {
  await browser.close();
  await server.close();
}
process.exit(failures === 0 ? 0 : 1);
