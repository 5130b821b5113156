// The page as a player meets it: the title picture filling the window and following its size,
// Space and the head-up texts, a bomb that costs a life and brings the title back, the next game
// with one life fewer, Escape and the ended page, and Space there starting a new game.
import assert from 'node:assert/strict';
import {
  countColor, hud, hudRed, loseLife, meanDifference, openGame, pixels, runTest, titleReference,
  until, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/page.png`;

await runTest('page', site, async (browser, url) => {
  const page = await openGame(browser, url, 800, 600);
  await untilState(page, 'running');
  // The title picture covers the window.
  const title = titleReference(site, 800, 600, `${scratch}/title-reference.png`);
  await until('the title picture', async () =>
    meanDifference(await pixels(page, shot), title) < 8);
  // The canvas takes the window's new size, as the game's window does on the desktop.
  await page.setViewport({ width: 640, height: 480 });
  await until('the canvas at 640 x 480', () => page.evaluate(() =>
    document.getElementById('canvas').width === 640 &&
    document.getElementById('canvas').height === 480));
  const small = titleReference(site, 640, 480, `${scratch}/title-reference-small.png`);
  await until('the title picture at the new size', async () =>
    meanDifference(await pixels(page, shot), small) < 8);

  // A life lost: the title comes back, and the next game shows one life fewer.
  const lifeLines = [];
  const countLives = (image) => lifeLines.push(countColor(image, hud(image), hudRed));
  await loseLife(page, shot, countLives);
  await until('the title picture again', async () =>
    meanDifference(await pixels(page, shot), small) < 8);
  await loseLife(page, shot, countLives);
  assert.ok(lifeLines.every((count) => count > 30), 'the lives line is drawn');
  assert.notEqual(lifeLines[0], lifeLines[1], '"Lifes: 3", then "Lifes: 2"');

  await page.keyboard.press('Escape');
  await untilState(page, 'ended');
  const text = await page.evaluate(() => document.getElementById('notice').innerText);
  assert.match(text, /game has ended/);
  await page.keyboard.press('Space');
  await untilState(page, 'running');
});
