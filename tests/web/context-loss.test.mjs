// A page's WebGL context can be lost and given back (a phone reclaiming a background tab's
// graphics memory): the game draws its screen again once it is back, and still takes input.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pixelShown, waitForGreen, withGamePage } from './harness.mjs';

test('the game draws again and takes input after its WebGL context was lost and restored', async () => {
  await withGamePage({}, async (page, session) => {
    await page.goto(session.url);
    await waitForGreen(page, 0.2, 0.6, 'the main menu');

    await page.evaluate(() => {
      window.contextEvents = [];
      const canvas = document.getElementById('canvas');
      canvas.addEventListener('webglcontextlost', () => window.contextEvents.push('lost'));
      canvas.addEventListener('webglcontextrestored', () => window.contextEvents.push('restored'));
      window.loseContext = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForFunction(() => window.contextEvents.includes('lost'));
    // Frames asked for while the context is gone draw nothing and break nothing.
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction(() => window.contextEvents.includes('restored'));

    // The menu again, from textures made anew; then Play opens the city map, whose own
    // green Play button sits at the lower right.
    await waitForGreen(page, 0.2, 0.6, 'the main menu after the restore', 30000);
    await page.mouse.click(370, 430);
    await waitForGreen(page, 0.78, 0.9, 'the city map', 30000);
    const [r, g, b] = await pixelShown(page, 0.2, 0.6);
    assert.ok(!(g > 150 && r < 150 && b < 100), `the main menu's Play button is still shown (${r},${g},${b})`);
    assert.deepEqual(session.pageErrors, []);
  });
});
