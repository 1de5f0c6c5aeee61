// What every browser check of the web build stands on: build/web served on 127.0.0.1 (a
// port the system picks), and the system's Chromium, headless, with WebGL through its
// software rasteriser. Nothing is downloaded: the browser is the one installed
// (CHROMIUM, else chromium on PATH).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repositoryRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webFolder = path.join(repositoryRoot, 'build/web');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.css': 'text/css; charset=utf-8',
};

// Serves `folder` on 127.0.0.1; resolves to { url, close }.
export async function serveFolder(folder = webFolder) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('No Chromium found: install it (scripts/web/install-toolchain.sh) or set CHROMIUM');
  }
}

// Headless Chromium drawing WebGL on the CPU. `userDataDir` keeps a profile across launches.
export function launchBrowser({ userDataDir, width = 1280, height = 720, extraArgs = [] } = {}) {
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--autoplay-policy=no-user-gesture-required',
    `--window-size=${width},${height}`,
    ...extraArgs,
  ];
  // Chromium's sandbox refuses to start as root; an ordinary user keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir,
    defaultViewport: { width, height },
    args,
  });
}

// The colour the page shows at a point given as fractions of the viewport, as the
// compositor shows it (a WebGL canvas's own buffer is gone once the frame is shown).
export async function pixelShown(page, fx, fy) {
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

// Waits until the page shows a green button's colour at the point (fractions of the
// viewport): how the tests know a screen is up without reading the game's state.
export async function waitForGreen(page, fx, fy, what, timeoutMs = 120000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const [r, g, b] = await pixelShown(page, fx, fy);
    if (g > 150 && r < 150 && b < 100) return;
    if (Date.now() > deadline) throw new Error(`${what} did not come: the page shows ${r},${g},${b} there`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// Runs `body(page, session)` on a new page of a fresh browser (launchBrowser's options)
// with build/web served to it, then closes both. The page is not yet navigated:
// `session.url` is the game's address; `session.pageErrors` collects the page's uncaught
// errors.
export async function withGamePage(options, body) {
  const server = await serveFolder();
  const browser = await launchBrowser(options);
  try {
    const page = await browser.newPage();
    const session = { url: server.url, pageErrors: [] };
    page.on('pageerror', (error) => session.pageErrors.push(error.message));
    return await body(page, session);
  } finally {
    await browser.close();
    await server.close();
  }
}
