// The browser as these tests use it (tests/web/harness.mjs launches it): a profile folder of
// the test's own, so that every run starts with empty storage, and the process killed the
// hard way when a test needs it.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../harness.mjs';

export async function freshProfile() {
  return mkdtemp(join(tmpdir(), 'stompolis-web-profile-'));
}

export async function removeProfile(folder) {
  await rm(folder, { recursive: true, force: true });
}

// Starts the browser on `profile` with a page of `width` × `height` CSS pixels.
export function launch(profile, { width = 1280, height = 720 } = {}) {
  return launchBrowser({
    userDataDir: profile,
    width,
    height,
    extraArgs: ['--no-default-browser-check'],
  });
}

// Ends the browser as a crash or a killed process would: nothing gets the chance to write
// anything more.
export async function kill(browser) {
  const child = browser.process();
  if (!child) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGKILL');
  await gone;
  browser.disconnect?.();
}
