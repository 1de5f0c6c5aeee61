// The browser build's numbers: what a first visit downloads and how long it takes on a
// phone's connection, how fast a second visit starts offline, and how the first level plays
// in headless Chromium beside the desktop build on the same cores.
//
//   node bench/web/bench.mjs [--cores 0-3] [--seconds 60] [--no-native] [--web <page folder>]
//                            [--shots <folder>]   (pictures of the menu, the wait, the level)
//
// Needs build/web (make web; the page's test hooks answer with "?test") and, for the
// desktop side, build/release/bench/bench_level. Run by hand; prints key=value lines:
//   first_visit_bytes_to_menu, first_visit_ms_to_menu        (20 Mbit/s, 40 ms round trip)
//   first_visit_bytes_to_level                               (level 1's first frame)
//   offline_visit_ms_to_menu, offline_visit_bytes            (the network gone)
//   web_frame_p50_ms, web_frame_p99_ms, web_frames, web_dropped_frames, web_fps
//   web_tab_peak_mb, web_wasm_heap_mb
//   native_p50_ms, native_p99_ms, native_fps
import { spawn, spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { chmod, mkdtemp, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const options = { cores: '0-3', seconds: 60, native: true, web: path.join(root, 'build/web'), shots: '' };
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (arg === '--cores') options.cores = process.argv[++i];
  else if (arg === '--seconds') options.seconds = Number(process.argv[++i]);
  else if (arg === '--no-native') options.native = false;
  else if (arg === '--web') options.web = path.resolve(process.argv[++i]);
  else if (arg === '--shots') options.shots = path.resolve(process.argv[++i]);
  else throw new Error(`unknown option ${arg}`);
}
const CHROMIUM = process.env.STOMPOLIS_CHROMIUM ?? '/usr/bin/chromium';
const PHONE = { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
const FRAME_MS = 1000 / 60;

function print(key, value) {
  console.log(`${key}=${typeof value === 'number' ? Number(value.toFixed(2)) : value}`);
}

async function shoot(page, name) {
  if (options.shots) await page.screenshot({ path: path.join(options.shots, `${name}.png`) });
}

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// build/web on 127.0.0.1, answering revalidations with 304 as a static server does; counts
// the bytes of every response body it sends.
async function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
  const sockets = new Set();
  const counter = { bytes: 0 };
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.resolve(folder, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (!file.startsWith(folder + path.sep)) return response.writeHead(403).end();
    try {
      const info = await stat(file);
      const tag = `"${info.size}-${info.mtimeMs}"`;
      if (request.headers['if-none-match'] === tag) return response.writeHead(304, { ETag: tag }).end();
      const body = await readFile(file);
      counter.bytes += body.length;
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length, ETag: tag, 'Last-Modified': info.mtime.toUTCString() });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    counter,
    // The network gone: nothing answers any more.
    close: () => new Promise((resolve) => { server.close(resolve); sockets.forEach((s) => s.destroy()); }),
  };
}

// Chromium on the given cores only (a wrapper, so every process it starts inherits them).
async function launch(profile) {
  const wrapper = path.join(profile, 'chromium-on-cores.sh');
  await writeFile(wrapper, `#!/bin/sh\nexec taskset -c ${options.cores} ${CHROMIUM} "$@"\n`);
  await chmod(wrapper, 0o755);
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--window-size=1280,720'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: wrapper, headless: true, userDataDir: profile, args,
    defaultViewport: { width: 1280, height: 720 }, protocolTimeout: 180000 });
}

// Bytes that came over the network to the page and to its service worker, as the browser
// counts them (a response served from a cache counts nothing).
function countNetwork(browser, page) {
  const totals = { bytes: 0 };
  const watch = async (session) => {
    const cached = new Set();
    session.on('Network.responseReceived', (e) => {
      if (e.response.fromServiceWorker || e.response.fromDiskCache) cached.add(e.requestId);
    });
    session.on('Network.loadingFinished', (e) => {
      if (!cached.has(e.requestId)) totals.bytes += e.encodedDataLength;
    });
    await session.send('Network.enable');
    return session;
  };
  const sessions = [];
  browser.on('targetcreated', async (target) => {
    if (target.type() === 'service_worker') sessions.push(await watch(await target.createCDPSession()));
  });
  return page.createCDPSession().then(async (session) => {
    sessions.push(await watch(session));
    totals.throttle = (conditions) => session.send('Network.emulateNetworkConditions', conditions);
    return totals;
  });
}

// Installed before the page's own scripts: every animation-frame callback timed (the
// game's main loop is one), and the first frame each screen was drawn in noted.
function frameProbe() {
  const probe = (window.stompolisBench = { work: [], starts: [], screens: {}, recording: false });
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    const end = performance.now();
    if (probe.recording) { probe.work.push(end - start); probe.starts.push(start); }
    const hooks = window.stompolisTest;
    if (hooks && hooks.ready() && !probe.screens.done) {
      const state = hooks.state();
      const screen = state.screen.match(/GS_[A-Za-z]+/)?.[0] ?? state.screen;
      if (!(screen in probe.screens)) {
        probe.screens[screen] = end;
        window.stompolisBenchMark?.(screen);
      }
      if (screen === 'GS_GamePlay' && state.dino) probe.screens.level = probe.screens.level ?? end;
    }
  });
}

// A new tab with the frame probe, its network counted; `bytesAt[screen]` is what had come
// when each screen was first drawn.
async function openPage(browser) {
  const page = await browser.newPage();
  const network = await countNetwork(browser, page);
  const bytesAt = {};
  await page.exposeFunction('stompolisBenchMark', (screen) => { bytesAt[screen] = network.bytes; });
  await page.evaluateOnNewDocument(frameProbe);
  return { page, network, bytesAt };
}

async function waitFor(page, predicate, what, timeout = 180000, ...args) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 50 }, ...args);
  } catch (error) {
    throw new Error(`waited for ${what}: ${error.message}`);
  }
}

async function nodeOnPage(page, name) {
  const handle = await page.waitForFunction((n) => window.stompolisTest.nodeOnPage(n), { timeout: 60000, polling: 50 }, name);
  return handle.jsonValue();
}

async function click(page, name) {
  const at = await nodeOnPage(page, name);
  await page.mouse.click(at.x, at.y, { delay: 60 });
}

// The renderer processes' peak resident memory, in MB (the tab's).
function rendererPeakMb(browser) {
  const pid = browser.process()?.pid;
  if (!pid) return NaN;
  const list = spawnSync('sh', ['-c', `pgrep -f -- '--type=renderer' | while read p; do grep VmHWM /proc/$p/status; done`],
    { encoding: 'utf8' }).stdout;
  const peaks = [...list.matchAll(/VmHWM:\s+(\d+)/g)].map((m) => Number(m[1]) / 1024);
  return peaks.length ? Math.max(...peaks) : NaN;
}

// Plays level 1 by keys for `seconds`: walking right, biting, jumping now and then.
async function playByKeys(page, seconds) {
  const end = Date.now() + seconds * 1000;
  await page.keyboard.down('ArrowRight');
  let step = 0;
  while (Date.now() < end) {
    await page.keyboard.press(step % 5 === 4 ? 'z' : 'x', { delay: 50 });
    if (step % 40 === 20) {
      await page.keyboard.up('ArrowRight');
      await page.keyboard.down('ArrowLeft');
    } else if (step % 40 === 0 && step) {
      await page.keyboard.up('ArrowLeft');
      await page.keyboard.down('ArrowRight');
    }
    ++step;
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
  await page.keyboard.up('ArrowRight');
  await page.keyboard.up('ArrowLeft');
}

async function main() {
  const web = options.web;
  await stat(path.join(web, 'index.html'));
  const server = await serve(web);
  const profile = await mkdtemp(path.join(tmpdir(), 'stompolis-bench-'));
  try {
    let browser = await launch(profile);
    const { page, network, bytesAt } = await openPage(browser);
    await network.throttle(PHONE);

    // The first visit, on a phone's connection: to the main menu, then into level 1.
    await page.goto(`${server.url}index.html?test`);
    await waitFor(page, () => window.stompolisBench.screens.GS_MainMenu, 'the main menu');
    print('first_visit_bytes_to_menu', bytesAt.GS_MainMenu);
    print('first_visit_ms_to_menu', await page.evaluate(() => window.stompolisBench.screens.GS_MainMenu));
    await shoot(page, 'menu');
    await click(page, 'Button_Play');
    await waitFor(page, () => window.stompolisTest.state().screen.includes('GS_ChooseLevel'), 'the city map');
    await click(page, 'Button_Start');
    await waitFor(page, () => /GS_(Fetching|GamePlay)/.test(window.stompolisTest.state().screen), 'the next screen');
    await shoot(page, 'after-start');
    await waitFor(page, () => window.stompolisBench.screens.level, 'level 1');
    print('first_visit_bytes_to_level', network.bytes);
    print('first_visit_ms_to_level', await page.evaluate(() => window.stompolisBench.screens.level));
    // A first start asks for the control scheme.
    await click(page, 'Button_4');
    await waitFor(page, () => !window.stompolisTest.nodeOnPage('Button_4'), 'the scheme question to go');

    // Level 1 played, the network no longer limited (the game's frames are measured).
    await network.throttle({ offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.evaluate(() => { window.stompolisBench.recording = true; });
    await playByKeys(page, options.seconds / 2);
    await shoot(page, 'level');
    await playByKeys(page, options.seconds / 2);
    const frames = await page.evaluate(() => {
      const probe = window.stompolisBench;
      probe.recording = false;
      return { work: probe.work, starts: probe.starts,
        heap: (window.Module?.HEAP8?.buffer.byteLength ?? 0) / 1048576 };
    });
    const work = [...frames.work].sort((a, b) => a - b);
    let dropped = 0;
    for (let i = 1; i < frames.starts.length; ++i) {
      dropped += Math.max(0, Math.round((frames.starts[i] - frames.starts[i - 1]) / FRAME_MS) - 1);
    }
    const span = (frames.starts.at(-1) - frames.starts[0]) / 1000;
    print('web_frame_p50_ms', percentile(work, 50));
    print('web_frame_p99_ms', percentile(work, 99));
    print('web_frames', work.length);
    print('web_dropped_frames', dropped);
    print('web_fps', (frames.starts.length - 1) / span);
    print('web_wasm_heap_mb', frames.heap);
    print('web_tab_peak_mb', rendererPeakMb(browser));

    // Let the service worker keep what it was handed, then the second visit, offline.
    await new Promise((resolve) => setTimeout(resolve, 3000));
    await browser.close();
    await server.close();
    browser = await launch(profile);
    const second = await openPage(browser);
    await second.network.throttle({ offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await second.page.goto(`${server.url}index.html?test`);
    await waitFor(second.page, () => window.stompolisBench.screens.GS_MainMenu, 'the main menu, offline', 60000);
    print('offline_visit_ms_to_menu', await second.page.evaluate(() => window.stompolisBench.screens.GS_MainMenu));
    print('offline_visit_bytes', second.network.bytes);
    await shoot(second.page, 'offline-menu');
    await browser.close();
  } finally {
    await server.close().catch(() => {});
    await rm(profile, { recursive: true, force: true });
  }

  if (options.native) {
    const bench = path.join(root, 'build/release/bench/bench_level');
    const cores = options.cores.split(',').reduce((n, part) => {
      const [a, b] = part.split('-').map(Number);
      return n + (b === undefined ? 1 : b - a + 1);
    }, 0);
    const run = spawnSync('taskset', ['-c', options.cores, bench, '--cores', String(cores)],
      { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    const line = run.stdout.split('\n').find((l) => l.includes('draw=on')) ?? '';
    const field = (name) => Number(line.match(new RegExp(`${name}=([0-9.]+)`))?.[1]);
    print('native_p50_ms', field('p50_ms'));
    print('native_p99_ms', field('p99_ms'));
    print('native_fps', field('fps'));
  }
}

main().catch((error) => {
  console.error(error.stack ?? String(error));
  process.exit(1);
});
