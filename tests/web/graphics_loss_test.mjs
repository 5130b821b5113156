// WebGL lost under the running game and given back (WEBGL_lose_context does what a GPU reset
// does): the page says so while it is lost, and the game draws its title again once it is back.
import assert from 'node:assert/strict';
import {
  meanDifference, openGame, pixels, runTest, titleReference, until, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/graphics-loss.png`;

await runTest('graphics lost and given back', site, async (browser, url) => {
  const page = await openGame(browser, url);
  const title = titleReference(site, 800, 600, `${scratch}/graphics-loss-title.png`);
  const titleShown = async () => meanDifference(await pixels(page, shot), title) < 8;
  await untilState(page, 'running');
  await until('the title picture', titleShown);
  await page.evaluate(() => {
    window.loss = document.getElementById('canvas').getContext('webgl')
      .getExtension('WEBGL_lose_context');
    window.loss.loseContext();
  });
  await untilState(page, 'lost');
  assert.match(await page.evaluate(() => document.getElementById('notice').innerText),
               /taken the graphics from the game.*starts again as soon as/);
  await page.evaluate(() => window.loss.restoreContext());
  await untilState(page, 'running');
  await until('the title picture again', titleShown);
});
