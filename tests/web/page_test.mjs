// The page as a player meets it: the title picture filling the window and following its size,
// Space and the head-up texts, a bomb that costs a life, Escape and the ended page, and Space
// there starting a new game.
import assert from 'node:assert/strict';
import { countColor, openGame, pixels, runTest, until, untilState } from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/page.png`;

// The head-up texts stand in the window's right 150 pixels, each line in a colour of its own.
const hud = (image) => ({ x: image.width - 160, y: 0, width: 160, height: image.height });
const green = [0, 255, 0];
const red = [255, 0, 0];

await runTest('page', site, async (browser, url) => {
  const page = await openGame(browser, url, 800, 600);
  await untilState(page, 'running');
  // The title picture covers the window: few of its pixels are black.
  await until('the title picture', async () => {
    const image = await pixels(page, shot);
    const all = { x: 0, y: 0, width: image.width, height: image.height };
    return countColor(image, all, [0, 0, 0], 16) < image.width * image.height / 4;
  });
  // The canvas takes the window's new size, as the game's window does on the desktop.
  await page.setViewport({ width: 640, height: 480 });
  await until('the canvas at 640 x 480', () => page.evaluate(() =>
    document.getElementById('canvas').width === 640 &&
    document.getElementById('canvas').height === 480));

  await page.keyboard.press('Space');
  const playing = await until('the head-up texts', async () => {
    const image = await pixels(page, shot);
    return countColor(image, hud(image), green) > 30 && image;
  });
  // A bomb dropped where the hero stands bursts on the hero: "Lifes: 3" becomes "Lifes: 2".
  const lives = countColor(playing, hud(playing), red);
  assert.ok(lives > 30, 'the lives line is drawn');
  await page.keyboard.down('Control');
  await new Promise((done) => setTimeout(done, 100));
  await page.keyboard.up('Control');
  await until('a life lost', async () => {
    const image = await pixels(page, shot);
    const now = countColor(image, hud(image), red);
    return now > 30 && now !== lives;
  });

  await page.keyboard.press('Escape');
  await untilState(page, 'ended');
  const text = await page.evaluate(() => document.getElementById('notice').innerText);
  assert.match(text, /game has ended/);
  await page.keyboard.press('Space');
  await untilState(page, 'running');
});
