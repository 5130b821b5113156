// The score table in the browser, played through the page: three lives lost with a table the
// final score beats, the name typed into the page's dialog, and the music heard after Space; the
// entry still there after a reload; and two tabs each entering a name, neither lost.
import assert from 'node:assert/strict';
import { cpSync, writeFileSync } from 'node:fs';
import { enterName, openGame, playToNameBox, runTest, untilState } from './support.mjs';

const [site, scratch] = process.argv.slice(2);
// A table any final score beats: the game opens the name box at the game over.
const played = `${scratch}/scores-site`;
cpSync(site, played, { recursive: true });
writeFileSync(played + '/scores.dat', 'Low\t-5\r\n'.repeat(5), 'latin1');

const table = (page) => page.evaluate(() => new TextDecoder('latin1').decode(
  Module.FS.readFile('/game/scores.dat')));


await runTest('scores', played, async (browser, url) => {
  const page = await openGame(browser, url);
  await playToNameBox(page, `${scratch}/scores.png`);
  // The music played from Space on: the synthesizer made samples that are heard.
  assert.ok(await page.evaluate(() => Module.boomvaleMusic.loudFrames > 0), 'music heard');
  await enterName(page, 'Quill');
  // A reload: the page saves as it goes, and the new one starts with the entry.
  await page.reload();
  await untilState(page, 'running');
  assert.match(await table(page), /^Quill\t\d+\r\n(Low\t-5\r\n){4}$/);

  // Two tabs of the same site, each with a new entry: both stay.
  const other = await openGame(browser, url);
  await playToNameBox(other, `${scratch}/scores.png`);
  await playToNameBox(page, `${scratch}/scores.png`);
  await enterName(other, 'Ann');
  await enterName(page, 'Bob');
  await other.close({ runBeforeUnload: true });
  await page.close({ runBeforeUnload: true });
  const last = await openGame(browser, url);
  await untilState(last, 'running');
  const final = await table(last);
  for (const name of ['Quill', 'Ann', 'Bob']) assert.match(final, new RegExp(`^${name}\\t`, 'm'));
});
