// Headless Chromium as the tests drive it: the machine's own browser (never a downloaded
// one), WebGL through SwiftShader, nothing fetched in the background, and a profile folder
// of the test's own so that every run starts with empty storage.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.STOMPOLIS_CHROMIUM ?? '/usr/bin/chromium';

export async function freshProfile() {
  return mkdtemp(join(tmpdir(), 'stompolis-web-profile-'));
}

export async function removeProfile(folder) {
  await rm(folder, { recursive: true, force: true });
}

// Starts the browser on `profile`; `viewport` is the page's size in CSS pixels.
export async function launch(profile, { width = 1280, height = 720 } = {}) {
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    // A hidden headless page keeps its frames and timers running at full rate.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--autoplay-policy=user-gesture-required',
    `--window-size=${width},${height}`,
  ];
  // Chromium refuses to start its sandbox as root; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: { width, height },
    protocolTimeout: 120000,
  });
}

// Ends the browser the hard way, as a crash or a killed process would: nothing gets the
// chance to write anything more.
export async function kill(browser) {
  const child = browser.process();
  if (!child) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGKILL');
  await gone;
  browser.disconnect?.();
}
