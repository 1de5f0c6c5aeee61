// The game's page as the tests drive it: its state through the test hooks (the page opened
// with "?test"), its nodes found by name and touched or clicked where they are drawn, and
// what it says on the console.
import { decodePng } from './png.mjs';

export const DINO_ATTACK = 10;
export const END_WIN = 2;

const POLL_MS = 50;

// Opens the page; resolves once the game's hooks answer. `errors` collects what the page
// reports as errors (console errors, uncaught exceptions); `errors.lines` every console line
// (the game's log among them).
export async function openGame(page, url, errors = []) {
  errors.lines ??= [];
  page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
  page.on('console', (message) => {
    errors.lines.push(message.text());
    // A page without an icon of its own: the browser's request for one finds nothing.
    if (/\/favicon\.ico$/.test(message.location()?.url ?? '')) return;
    if (message.type() === 'error') errors.push(`console: ${message.text()} (${message.location()?.url ?? ''})`);
  });
  await page.goto(`${url}index.html?test`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.stompolisTest && window.stompolisTest.ready(), {
    timeout: 120000,
    polling: POLL_MS,
  });
  return errors;
}

export function state(page) {
  return page.evaluate(() => window.stompolisTest.state());
}

// Polls the game's state until `check(state)` holds; the state then.
export async function waitForState(page, what, check, timeout = 60000) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeout) {
    last = await state(page);
    if (check(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
  }
  throw new Error(`waited ${timeout} ms for ${what}; the game: ${JSON.stringify(last).slice(0, 600)}`);
}

export function onScreen(name) {
  return (s) => s.screen.includes(name);
}

// Where the named node is drawn on the page, waiting until it is.
export async function nodeOnPage(page, name, timeout = 30000) {
  const handle = await page.waitForFunction((n) => window.stompolisTest.nodeOnPage(n), {
    timeout,
    polling: POLL_MS,
  }, name);
  return handle.jsonValue();
}

export async function clickNode(page, name) {
  const at = await nodeOnPage(page, name);
  await page.mouse.click(at.x, at.y, { delay: 60 });
}

export async function tapNode(page, name) {
  const at = await nodeOnPage(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

// The page as a picture (the canvas as the compositor shows it).
export async function picture(page, path) {
  const png = await page.screenshot(path ? { path } : {});
  return decodePng(Buffer.from(png));
}

// The main menu is up and drawn: its screen runs and its green Play button shows on the
// canvas where the game says it is.
export async function waitForMainMenu(page, timeout = 120000) {
  await waitForState(page, 'the main menu', onScreen('GS_MainMenu'), timeout);
  const start = Date.now();
  for (;;) {
    const at = await nodeOnPage(page, 'Button_Play');
    // Left of the title, on the button's green (the button is 340 design points wide).
    const scale = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width / 1280);
    const [r, g, b] = (await picture(page)).at(at.x - 120 * scale, at.y);
    if (g > 120 && g > r + 30 && g > b + 30) return;
    if (Date.now() - start > timeout) throw new Error(`no green Play button at ${at.x},${at.y}: ${r},${g},${b}`);
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
}

// From the main menu to the first level's control question, answered with the classic
// scheme; with `touch` by taps, else by mouse clicks.
export async function startFirstLevel(page, { touch = false } = {}) {
  const press = touch ? tapNode : clickNode;
  await press(page, 'Button_Play');
  await waitForState(page, 'the level selection', onScreen('GS_ChooseLevel'));
  await press(page, 'Button_Start');
  await waitForState(page, 'the level', (s) => s.screen.includes('GS_GamePlay') && s.dino);
  await press(page, 'Button_4');
  await page.waitForFunction(() => !window.stompolisTest.nodeOnPage('Button_4'), { polling: POLL_MS });
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
