// Full screen (Alt+Enter) shows the game's element, dialogs included: the About box and the name
// entry are on the screen over the game, and the name typed in full screen reaches the name box.
import assert from 'node:assert/strict';
import { cpSync, writeFileSync } from 'node:fs';
import { countColor, loseLife, openGame, pixels, runTest, until, untilState } from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/fullscreen.png`;
// A table any final score beats: the game opens the name box at the game over.
const played = `${scratch}/fullscreen-site`;
cpSync(site, played, { recursive: true });
writeFileSync(played + '/scores.dat', 'Low\t-5\r\n'.repeat(5), 'latin1');

const about = '.bv-dialog[aria-label="About Mazeburst"]';
const nameBox = '.bv-dialog[aria-label="Enter Your Name"]';
const dialogFace = [0xd4, 0xd0, 0xc8];

// The dialog `selector` is part of what full screen shows, and its face is on the screen.
async function seenInFullScreen(page, selector) {
  const box = await page.waitForSelector(selector, { timeout: 60000 });
  assert.ok(await page.evaluate((e) => document.fullscreenElement?.contains(e), box),
            `${selector} inside the full-screen element`);
  const rect = await box.boundingBox();
  const image = await pixels(page, shot);
  const area = { x: Math.round(rect.x), y: Math.round(rect.y),
                 width: Math.round(rect.width), height: Math.round(rect.height) };
  const face = countColor(image, area, dialogFace, 6);
  assert.ok(face > area.width * area.height / 4,
            `${selector}'s face on the screen: ${face} of ${area.width * area.height} pixels`);
}

await runTest('dialogs in full screen', played, async (browser, url) => {
  const page = await openGame(browser, url);
  await untilState(page, 'running');
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await until('full screen', () => page.evaluate(() => document.fullscreenElement?.id === 'game'));

  await page.keyboard.press('F1');
  await seenInFullScreen(page, about);
  await page.keyboard.press('Enter');
  await until('the About box gone', async () => !(await page.$(about)));

  for (let life = 0; life < 3; ++life) await loseLife(page, shot);
  await seenInFullScreen(page, nameBox);
  await page.keyboard.type('Quill');
  assert.equal(await page.$eval(`${nameBox} .bv-edit`, (e) => e.value), 'Quill');
  await page.keyboard.press('Enter');
  await until('the name box gone', async () => !(await page.$(nameBox)));
  assert.ok(await page.evaluate(() => document.fullscreenElement?.id === 'game'),
            'still in full screen');
});
