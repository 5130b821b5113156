// A browser without Web Audio, and one whose AudioContext refuses to be made: the game says
// "Error opening Mapper", as the desktop does without a sound card, and plays on silently to a
// name kept in the score table.
import assert from 'node:assert/strict';
import { cpSync, writeFileSync } from 'node:fs';
import { loseLife, openGame, runTest, until, untilState } from './support.mjs';

const [site, scratch] = process.argv.slice(2);
// A table any final score beats: the game opens the name box at the game over.
const played = `${scratch}/no-audio-site`;
cpSync(site, played, { recursive: true });
writeFileSync(played + '/scores.dat', 'Low\t-5\r\n'.repeat(5), 'latin1');

const box = '.bv-dialog .bv-text';
const nameBox = '.bv-dialog[aria-label="Enter Your Name"]';

const cases = [
  { name: 'without Web Audio', prepare: () => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  } },
  { name: 'with an AudioContext that refuses', prepare: () => {
    const refuse = class {
      constructor() { throw new DOMException('refused', 'NotAllowedError'); }
    };
    window.AudioContext = refuse;
    window.webkitAudioContext = refuse;
  } },
];
for (const { name, prepare } of cases) {
  await runTest(name, played, async (browser, url) => {
    const page = await openGame(browser, url, 800, 600,
                                (tab) => tab.evaluateOnNewDocument(prepare));
    await page.waitForSelector(box, { timeout: 60000 });
    assert.equal(await page.$eval(box, (e) => e.textContent), 'Error opening Mapper');
    await page.keyboard.press('Enter');
    await until('the box gone', async () => !(await page.$(box)));
    await untilState(page, 'running');
    for (let life = 0; life < 3; ++life) await loseLife(page, `${scratch}/no-audio.png`);
    await until('the name box', () => page.$(nameBox));
    await page.keyboard.type('Quiet');
    await page.keyboard.press('Enter');
    await until('the name box gone', async () => !(await page.$(nameBox)));
    // The table is saved as the page is left: the next page starts with the entry.
    await page.reload();
    await untilState(page, 'running');
    const table = await page.evaluate(() => new TextDecoder('latin1').decode(
      Module.FS.readFile('/game/scores.dat')));
    assert.match(table, /^Quiet\t\d+\r\n/);
  });
}
