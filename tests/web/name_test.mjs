// A name pasted into the page's name box with a tab, a NUL and a line break in it: the table keeps
// the name as one line of text with the score of the play, never a score forged by what follows a
// tab.
import assert from 'node:assert/strict';
import { cpSync, writeFileSync } from 'node:fs';
import {
  nameBox, openGame, playToNameBox, runTest, scoreTable, until, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
// A table any final score beats: the game opens the name box at the game over.
const played = `${scratch}/name-site`;
cpSync(site, played, { recursive: true });
writeFileSync(played + '/scores.dat', 'Low\t-5\r\n'.repeat(5), 'latin1');

await runTest('pasted name', played, async (browser, url) => {
  const page = await openGame(browser, url);
  await playToNameBox(page, `${scratch}/name.png`);
  // Text put in as a paste puts it, not typed key by key.
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.insertText', { text: 'Tab\t99999\u0000\r\nAnn\n' });
  const pasted = await page.$eval(`${nameBox} .bv-edit`, (edit) => edit.value);
  // The box holds the tab and the NUL (its line breaks the browser makes blanks, as a one-line box
  // takes them): what keeps them out of the table is the game's own rule.
  assert.ok(pasted.includes('\t') && pasted.includes('\u0000'), JSON.stringify(pasted));
  await page.keyboard.press('Enter');
  await until('the name box gone', async () => !(await page.$(nameBox)));
  await page.reload();
  await untilState(page, 'running');
  const name = pasted.replace(/[\u0000-\u001f\u007f]/g, '');
  const lines = (await scoreTable(page)).split('\r\n');
  assert.deepEqual(lines.slice(1), [...Array(4).fill('Low\t-5'), ''], JSON.stringify(lines));
  const [entered, score] = lines[0].split('\t');
  assert.equal(entered, name);
  assert.equal(lines[0].split('\t').length, 2, JSON.stringify(lines[0]));
  assert.ok(Number(score) > -5 && Number(score) < 99999, `score ${score}`);
});
