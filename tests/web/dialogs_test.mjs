// The page's dialogs in the game: F1 and the About box, which gives the keys back to the game;
// and "Error opening Mapper" on a site without the SoundFont, as on a desktop without one.
import assert from 'node:assert/strict';
import { cpSync, rmSync } from 'node:fs';
import { openGame, runTest, until, untilState } from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const about = '.bv-dialog[aria-label="About Mazeburst"]';

await runTest('about box', site, async (browser, url) => {
  const page = await openGame(browser, url);
  await untilState(page, 'running');
  await page.keyboard.press('F1');
  await page.waitForSelector(about, { timeout: 60000 });
  assert.equal(await page.$eval(`${about} .bv-text`, (e) => e.textContent),
               'Mazeburst Version 1.0');
  assert.equal(await page.$eval(`${about} .bv-default`, (e) => e.textContent), 'OK');
  await page.keyboard.press('Enter');
  await until('the About box gone', async () => !(await page.$(about)));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
  // The keys are the game's again: Escape ends it.
  await page.keyboard.press('Escape');
  await untilState(page, 'ended');
});

const silent = `${scratch}/no-soundfont-site`;
cpSync(site, silent, { recursive: true });
rmSync(`${silent}/TimGM6mb.sf2`);

await runTest('error opening mapper', silent, async (browser, url) => {
  const page = await openGame(browser, url);
  const box = '.bv-dialog .bv-text';
  await page.waitForSelector(box, { timeout: 60000 });
  assert.equal(await page.$eval(box, (e) => e.textContent), 'Error opening Mapper');
  await page.keyboard.press('Enter');
  await until('the box gone', async () => !(await page.$(box)));
  // Its closing gives the keys back to the game: Escape, which the open box would have taken,
  // now ends the game.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
  await page.keyboard.press('Escape');
  await untilState(page, 'ended');
});
