// The page played as a player on a desktop and on a phone would, with storage as browsers
// give it, refuse it or run out of it (node --test tests/web/, after make web). What the
// page shows on the way is saved in build/web-shots/play-*.png.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { repositoryRoot, serveFolder, webFolder } from './harness.mjs';
import { freshProfile, kill, launch, removeProfile } from './lib/browser.mjs';
import { winLevel } from './lib/bot.mjs';
import {
  DINO_ATTACK,
  END_WIN,
  clickNode,
  nodeOnPage,
  onScreen,
  openGame,
  picture,
  sleep,
  startFirstLevel,
  state,
  waitForMainMenu,
  waitForState,
} from './lib/game.mjs';

const shotsFolder = join(repositoryRoot, 'build/web-shots');
mkdirSync(shotsFolder, { recursive: true });
const shot = (name) => join(shotsFolder, `play-${name}.png`);

let server;
before(async () => {
  assert.ok(existsSync(join(webFolder, 'index.html')), `no page at ${webFolder}: build it with make web`);
  server = await serveFolder(webFolder);
});
after(async () => server && server.close());

// A browser on a profile of its own, closed (and its profile removed) when `body` ends.
// `preferences` are the profile's browser settings to start with.
async function withBrowser(options, body, preferences = null) {
  const profile = await freshProfile();
  if (preferences) {
    mkdirSync(join(profile, 'Default'), { recursive: true });
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
  }
  let browser = await launch(profile, options);
  try {
    await body({
      browser: () => browser,
      profile,
      // Kills the browser process and starts a new one on the same profile.
      restartKilled: async () => {
        await kill(browser);
        browser = await launch(profile, options);
        return browser;
      },
    });
  } finally {
    await browser.close().catch(() => {});
    await removeProfile(profile);
  }
}

async function firstPage(browser) {
  const pages = await browser.pages();
  return pages[0] ?? browser.newPage();
}

// What the page keeps in IndexedDB: the file names and the level records' locks.
function keptFiles(page) {
  return page.evaluate(
    () =>
      new Promise((done, fail) => {
        const opening = indexedDB.open('stompolis', 1);
        opening.onerror = () => fail(new Error('cannot open the storage'));
        opening.onsuccess = () => {
          const files = {};
          const reading = opening.result.transaction('files', 'readonly');
          reading.objectStore('files').openCursor().onsuccess = (event) => {
            const cursor = event.target.result;
            if (!cursor) return;
            files[cursor.key] = new TextDecoder().decode(cursor.value);
            cursor.continue();
          };
          reading.oncomplete = () => {
            opening.result.close();
            done(files);
          };
        };
      }),
  );
}

// The state of the game's sound (its audio context), or 'none'.
function soundState(page) {
  return page.evaluate(() => {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    return context ? context.state : 'none';
  });
}

// A gamepad as the browser's Gamepad API reports one with the standard layout.
const DPAD_RIGHT = 15;
function connectGamepad(page) {
  return page.evaluate(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons };
    window.testGamepad = pad;
    navigator.getGamepads = () => [pad, null, null, null];
    const event = new Event('gamepadconnected');
    event.gamepad = pad;
    window.dispatchEvent(event);
  });
}
function pressGamepadButton(page, button, down) {
  return page.evaluate((index, pressed) => {
    const pad = window.testGamepad;
    pad.buttons[index] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
    pad.timestamp += 1;
  }, button, down);
}

// Waits for a file whose name matches to be complete in `folder`; its stat.
async function waitForFile(folder, pattern, timeout = 15000) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    const names = existsSync(folder) ? readdirSync(folder).filter((name) => pattern.test(name)) : [];
    if (names.length) return statSync(join(folder, names[0]));
    await sleep(100);
  }
  throw new Error(`no file like ${pattern} in ${folder}`);
}

function unlockedIn(saveGame) {
  return (saveGame.match(/Lock="false"|Lock="0"/g) ?? []).length;
}

// The message pop-up's text once it shows.
async function messageShown(page) {
  await page.waitForFunction(() => window.stompolisTest.nodeOnPage('Text_msg'), { polling: 50, timeout: 15000 });
  return page.evaluate(() => window.stompolisTest.nodeText('Text_msg'));
}

describe('the desktop page', () => {
  test('starts on an empty profile, plays with keys, wins the first level and keeps it', async () => {
    await withBrowser({ width: 1280, height: 720 }, async ({ browser, restartKilled }) => {
      let page = await firstPage(browser());
      const errors = await openGame(page, server.url);
      await waitForMainMenu(page);
      await picture(page, shot('desktop-main-menu'));
      const fresh = await state(page);
      assert.equal(fresh.unlocked, 1, 'a first start opens the first level only');
      assert.ok(fresh.storage.kept, 'the browser keeps what is saved');

      // Fullscreen from the page's button (shown at the menus, not over a level).
      await page.click('#fullscreen-button');
      await page.waitForFunction(() => document.fullscreenElement !== null, { polling: 50, timeout: 5000 });
      await page.evaluate(() => document.exitFullscreen());
      await page.waitForFunction(() => document.fullscreenElement === null, { polling: 50, timeout: 5000 });

      await startFirstLevel(page);
      assert.equal(await soundState(page), 'running', 'the first click starts the sound');
      assert.equal(await page.$eval('#fullscreen-button', (button) => button.style.display), 'none');
      await page.waitForFunction(() => window.stompolisTest.keptAwake(), { polling: 50, timeout: 5000 });
      const still = await state(page);
      await sleep(1000);
      const after = await state(page);
      assert.equal(after.dino.x, still.dino.x, 'nothing moves the dinosaur without input');

      await page.keyboard.down('ArrowRight');
      await sleep(700);
      await page.keyboard.up('ArrowRight');
      const walked = await state(page);
      assert.ok(walked.dino.x > still.dino.x + 100, `the right arrow walks: ${still.dino.x} → ${walked.dino.x}`);
      await picture(page, shot('desktop-level'));


      const end = await winLevel(page, 240);
      assert.equal(end.end, END_WIN, `the level is won by play (${JSON.stringify(end).slice(0, 300)})`);
      await waitForState(page, 'the results saved', (s) => s.unlocked === 2 && !s.storage.persisting);
      await picture(page, shot('desktop-level-won'));
      // The results' share button: a download where the browser cannot share files...
      const downloads = join(shotsFolder, 'downloads');
      rmSync(downloads, { recursive: true, force: true });
      const client = await browser().target().createCDPSession();
      await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await clickNode(page, 'Button_Share');
      const picturesDownloaded = await waitForFile(downloads, /^Stompolis .*\.jpg$/);
      assert.ok(picturesDownloaded.size > 5000, 'the downloaded picture is a JPEG of the city');
      // ...and the share sheet with the picture where it can.
      await page.evaluate(() => {
        window.sharedFiles = [];
        navigator.canShare = (data) => !!data.files;
        navigator.share = (data) => {
          window.sharedFiles.push(...data.files.map((file) => ({ name: file.name, type: file.type, size: file.size })));
          return Promise.resolve();
        };
      });
      await clickNode(page, 'Button_Share');
      const shared = await page.waitForFunction(() => window.sharedFiles.length && window.sharedFiles[0], { polling: 50 });
      const file = await shared.jsonValue();
      assert.equal(file.type, 'image/jpeg');
      assert.ok(file.size > 5000);
      await waitForState(page, 'the saves done', (s) => !s.storage.persisting);

      const kept = await keptFiles(page);
      assert.deepEqual(Object.keys(kept).sort(), ['SaveDino.xml', 'SaveGame.xml', 'UserDefault.xml']);
      assert.equal(unlockedIn(kept['SaveGame.xml']), 2, 'storage holds the second level open');

      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.stompolisTest && window.stompolisTest.ready(), { polling: 50 });
      await waitForMainMenu(page);
      assert.equal((await state(page)).unlocked, 2, 'a reload keeps the progress');
      assert.equal(await page.evaluate(() => window.stompolisTest.keptAwake()), false, 'the menu lets the screen sleep');

      page = await firstPage(await restartKilled());
      await openGame(page, server.url, errors);
      await waitForMainMenu(page);
      assert.equal((await state(page)).unlocked, 2, 'a killed browser keeps the progress');
      assert.deepEqual([...errors], [], 'the page reports no error');
    });
  });
});

describe('the desktop page, paused and with a gamepad', () => {
  test('a gamepad walks the dinosaur, and a hidden tab pauses the game', async () => {
    await withBrowser({ width: 1280, height: 720 }, async ({ browser }) => {
      const page = await firstPage(browser());
      const errors = await openGame(page, server.url);
      await waitForMainMenu(page);
      await startFirstLevel(page);
      // A game controller, through the browser's Gamepad API: its D-pad walks too.
      const beforePad = await state(page);
      await connectGamepad(page);
      // The game opens the controller in its next frames; a button already down then is
      // its resting state, not a press.
      await sleep(300);
      await pressGamepadButton(page, DPAD_RIGHT, true);
      await sleep(700);
      await pressGamepadButton(page, DPAD_RIGHT, false);
      const padWalked = await state(page);
      assert.ok(padWalked.dino.x > beforePad.dino.x + 100, `the D-pad walks: ${beforePad.dino.x} → ${padWalked.dino.x}`);

      // Another tab in front hides this one: the game stops its frames until it is back.
      const other = await browser().newPage();
      await other.bringToFront();
      await waitForState(page, 'the game in the background', (s) => !s.animating, 10000);
      assert.equal(await page.evaluate(() => window.stompolisTest.keptAwake()), false, 'hidden, the screen may sleep');
      await page.bringToFront();
      await waitForState(page, 'the game back', (s) => s.animating, 10000);
      await other.close();
      assert.deepEqual([...errors], [], 'the page reports no error');
    });
  });
});

describe('the page on a phone', () => {
  const shapes = [
    { name: 'landscape', width: 844, height: 390 },
    { name: 'portrait', width: 390, height: 844 },
  ];
  for (const shape of shapes) {
    test(`${shape.name} ${shape.width} × ${shape.height}: the pad walks and a second finger bites`, async () => {
      await withBrowser({ width: shape.width, height: shape.height }, async ({ browser }) => {
        const page = await firstPage(browser());
        await page.emulate({
          viewport: { width: shape.width, height: shape.height, isMobile: true, hasTouch: true },
          userAgent: (await browser().userAgent()) + ' Mobile',
        });
        const errors = await openGame(page, server.url);
        await waitForMainMenu(page);
        const view = await page.evaluate(() => {
          const rect = document.getElementById('canvas').getBoundingClientRect();
          const hint = document.getElementById('turn-hint');
          return { width: rect.width, height: rect.height, hint: !!hint && hint.style.display !== 'none' };
        });
        // The game takes the page's whole shape, upright too.
        assert.ok(Math.abs(view.width - shape.width) <= 1 && Math.abs(view.height - shape.height) <= 1,
          `the view fills the page: ${view.width} × ${view.height}`);
        assert.equal(view.hint, shape.height > shape.width, 'upright, the page suggests turning the phone');

        await startFirstLevel(page, { touch: true });
        await picture(page, shot(`phone-${shape.name}-level`));
        const before = await state(page);
        const pad = await nodeOnPage(page, 'Sprite_Bg_Move');
        const leanRight = (await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width)) / 20;
        const padFinger = await page.touchscreen.touchStart(pad.x, pad.y);
        await padFinger.move(pad.x + leanRight, pad.y);
        await sleep(700);
        const walking = await state(page);
        assert.ok(walking.dino.x > before.dino.x + 50, `the pad walks: ${before.dino.x} → ${walking.dino.x}`);

        const bite = await nodeOnPage(page, 'Button_Bite');
        const biteFinger = await page.touchscreen.touchStart(bite.x, bite.y);
        await waitForState(page, 'a bite', (s) => s.dino.state === DINO_ATTACK, 3000);
        await picture(page, shot(`phone-${shape.name}-walk-and-bite`));
        await biteFinger.end();
        const bitten = await state(page);
        await sleep(500);
        const walkedOn = await state(page);
        assert.ok(walkedOn.dino.x > bitten.dino.x + 20, `the pad finger still walks: ${bitten.dino.x} → ${walkedOn.dino.x}`);
        await padFinger.end();
        assert.deepEqual([...errors], [], 'the page reports no error');
      });
    });
  }
});

describe('storage as browsers may refuse it', () => {
  // Plays a little: the level starts and the right arrow walks.
  async function playsALittle(page) {
    await startFirstLevel(page);
    const start = await state(page);
    await page.keyboard.down('ArrowRight');
    await sleep(600);
    await page.keyboard.up('ArrowRight');
    assert.ok((await state(page)).dino.x > start.dino.x + 50, 'the game plays');
  }

  test('storage refused: the game starts, says progress will not be kept, and plays', async () => {
    // The browser's setting that blocks every site's data: opening the database fails.
    const blockSiteData = { profile: { default_content_setting_values: { cookies: 2 } } };
    await withBrowser({}, async ({ browser }) => {
      const page = await firstPage(browser());
      const errors = await openGame(page, server.url);
      // The menu comes with the message over it.
      const s = await waitForState(page, 'the main menu', onScreen('GS_MainMenu'), 120000);
      assert.ok(s.storage.ready && !s.storage.kept, 'the game runs on a folder in memory');
      assert.match(await messageShown(page), /will not be kept/);
      await picture(page, shot('storage-refused'));
      await clickNode(page, 'Button_ok');
      await waitForMainMenu(page);
      await playsALittle(page);
      assert.deepEqual([...errors], [], 'the page reports no error');
    }, blockSiteData);
  });

  test('storage full: the game starts, says the save was not kept, and plays', async () => {
    await withBrowser({}, async ({ browser }) => {
      const page = await firstPage(browser());
      const client = await page.createCDPSession();
      await client.send('Storage.overrideQuotaForOrigin', {
        origin: server.url.replace(/\/$/, ''),
        quotaSize: 2048,
      });
      const errors = await openGame(page, server.url);
      await waitForState(page, 'the main menu', onScreen('GS_MainMenu'), 120000);
      // The first start saves a fresh profile, which does not fit.
      assert.match(await messageShown(page), /storage is full.*last save is kept/i);
      await picture(page, shot('storage-full'));
      assert.ok((await state(page)).storage.kept, 'storage is there, only full');
      await clickNode(page, 'Button_ok');
      await waitForMainMenu(page);
      await playsALittle(page);
      assert.deepEqual([...errors], [], 'the page reports no error');
      assert.ok(errors.lines.some((line) => /SAVE: .*storage full/.test(line)), 'the game logs the save that did not fit');
    });
  });
});
