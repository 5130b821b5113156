// The score table through the page as a player meets the browser's storage: IndexedDB refused,
// the browser's own "sites can't save data", the browser ended without a word to the page (a
// crash) after a name entry and while a hidden page had a name typed, the back-forward cache with
// the name box open, and a site whose scores.dat never answers. Each ends with every entry there
// after a fresh start, or, where nothing can be kept, with the game ending as usual and the page
// saying so.
import assert from 'node:assert/strict';
import { once } from 'node:events';
import { cpSync, mkdirSync, writeFileSync } from 'node:fs';
import {
  enterName, launch, nameBox, openGame, playToNameBox, runTest, until, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
// A table any final score beats: the game opens the name box at the game over.
const played = `${scratch}/storage-site`;
cpSync(site, played, { recursive: true });
writeFileSync(played + '/scores.dat', 'Low\t-5\r\n'.repeat(5), 'latin1');
const shot = `${scratch}/storage.png`;

const names = (page) => page.evaluate(() => new TextDecoder('latin1')
  .decode(Module.FS.readFile('/game/scores.dat')).split('\r\n').map((line) => line.split('\t')[0]));
const saved = (page, name) => page.evaluate((n) =>
  (localStorage.getItem('boomvale-saved:scores.dat') || '').includes(n), name);

// A browser on a profile folder of its own that outlives it, with the preferences given.
let profiles = 0;
function profile(preferences = {}, options = {}) {
  const folder = `${scratch}/profile-${++profiles}`;
  mkdirSync(`${folder}/Default`, { recursive: true });
  writeFileSync(`${folder}/Default/Preferences`, JSON.stringify(preferences));
  return () => launch([`--user-data-dir=${folder}`], options);
}
// Ends the browser as a crash or the system does: no page hears of it.
async function kill(browser) {
  const process = browser.process();
  process.kill('SIGKILL');
  if (process.exitCode === null && process.signalCode === null) await once(process, 'exit');
}
// The browser started again on the same profile: `check` looks at the game's page.
async function lookAgain(start, url, check) {
  const browser = await start();
  try {
    const page = await openGame(browser, url);
    await untilState(page, 'running');
    await check(page);
  } finally {
    await browser.close();
  }
}

await runTest('storage: IndexedDB refused, the game ended with Escape', played,
              async (browser, url) => {
  const refuse = () => {
    IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
  };
  const page = await openGame(browser, url, 800, 600, (p) => p.evaluateOnNewDocument(refuse));
  await playToNameBox(page, shot);
  await enterName(page, 'Ann');
  await page.keyboard.press('Escape');
  await untilState(page, 'ended');
  const next = await openGame(browser, url, 800, 600, (p) => p.evaluateOnNewDocument(refuse));
  await untilState(next, 'running');
  assert.equal((await names(next))[0], 'Ann');
});

await runTest('storage: the browser keeps no data for sites, the game plays on', played,
              async (_, url) => {
  const browser = await profile(
    { profile: { default_content_setting_values: { cookies: 2 } } })();
  try {
    const page = await openGame(browser, url);
    await playToNameBox(page, shot);
    await enterName(page, 'Ann');
    assert.equal((await names(page))[0], 'Ann', 'the table shown holds the entry');
    await until('the page\'s word', async () =>
      (await page.evaluate(() => document.body.dataset.storage)) === 'none');
    await page.keyboard.press('Escape');
    await untilState(page, 'ended');
  } finally {
    await browser.close();
  }
});

await runTest('storage: the browser ended without notice after a name entry', played,
              async (_, url) => {
  const start = profile();
  const browser = await start();
  const page = await openGame(browser, url);
  await playToNameBox(page, shot);
  await enterName(page, 'Bob');
  await until('the entry saved', () => saved(page, 'Bob'));
  await kill(browser);
  await lookAgain(start, url, async (page) => assert.equal((await names(page))[0], 'Bob'));
});

await runTest('storage: a hidden page with a name typed, then ended without notice', played,
              async (_, url) => {
  const start = profile();
  const browser = await start();
  const page = await openGame(browser, url);
  await playToNameBox(page, shot);
  await page.keyboard.type('Kil');
  const other = await browser.newPage();
  await other.bringToFront();
  await until('the typed name saved', () => saved(page, 'Kil'));
  await kill(browser);
  await lookAgain(start, url, async (page) => assert.equal((await names(page))[0], 'Kil'));
});

await runTest('storage: the back-forward cache with the name box open', played,
              async (_, url) => {
  const browser = await profile({}, { bfcache: true })();
  try {
    const page = await openGame(browser, url, 800, 600, (p) => p.evaluateOnNewDocument(() => {
      addEventListener('pageshow', (event) => { window.restored = event.persisted; });
    }));
    await playToNameBox(page, shot);
    await page.keyboard.type('Kil');
    await page.goto(url + 'First.jpg');
    await page.goBack();
    assert.equal(await page.evaluate(() => window.restored), true, 'the page came back whole');
    await until('the name box', () => page.$(nameBox));
    await enterName(page, 'roy');
    await until('the entry saved', () => saved(page, 'Kilroy'));
    const table = await names(page);
    assert.equal(table[0], 'Kilroy');
    assert.ok(!table.includes('Kil'), 'the name typed before leaving is replaced, not kept twice');
  } finally {
    await browser.close();
  }
}, [], { cached: true });

await runTest('storage: the site\'s scores.dat never answered', played, async (browser, url) => {
  const page = await openGame(browser, url);
  await untilState(page, 'running', 20);
}, [], { answer: (request) => request.url === '/scores.dat' });
