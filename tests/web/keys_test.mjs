// The keyboard on the game's page: a key let go where the game could not see it (under the About
// box, or while the page was behind another tab) is let go in the game when it has the keys
// again, so the hero stops turning; and the browser's own shortcuts are left to the browser.
import assert from 'node:assert/strict';
import {
  countColor, hud, hudGreen, meanDifference, openGame, pixels, runTest, until, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const about = '.bv-dialog[aria-label="About Mazeburst"]';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function play(page) {
  await untilState(page, 'running');
  await page.keyboard.press('Space');
  await until('the head-up texts', async () => {
    const image = await pixels(page, `${scratch}/keys.png`);
    return countColor(image, hud(image), hudGreen) > 30;
  });
}

// How much the picture changes in a second: the view turns with the hero; the enemies alone
// change little of it.
async function change(page) {
  const before = await pixels(page, `${scratch}/keys-before.png`);
  await sleep(1000);
  return meanDifference(before, await pixels(page, `${scratch}/keys-after.png`));
}

// Each case lets ArrowLeft go where the game does not see it, and gives the game the keys back.
const cases = [
  { name: 'a key let go under the About box', letGo: async (page) => {
    await page.keyboard.press('F1');
    await page.waitForSelector(about, { timeout: 60000 });
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.press('Enter');
    await until('the About box gone', async () => !(await page.$(about)));
  } },
  { name: 'a key let go while the page was behind another tab', letGo: async (page, browser) => {
    const other = await browser.newPage();
    await other.bringToFront();
    await until('the game hidden', () => page.evaluate(() => document.hidden));
    await other.keyboard.up('ArrowLeft');  // let go over the other tab, which has the keys
    await page.bringToFront();
    await other.close();
  } },
];
for (const { name, letGo } of cases) {
  await runTest(name, site, async (browser, url) => {
    const page = await openGame(browser, url);
    await play(page);
    await page.keyboard.down('ArrowLeft');
    const turning = await change(page);
    await letGo(page, browser);
    const still = await change(page);
    assert.ok(still < turning / 4, `the hero stopped: ${still} against ${turning} while turning`);
  });
}

// Whether the browser may act on a key: the page records each key event before anyone else sees
// it, and the test reads afterwards whether it was prevented.
const shortcuts = [
  { keys: ['F5'], browsers: true },
  { keys: ['F11'], browsers: true },
  { keys: ['F12'], browsers: true },
  { keys: ['Control', 'KeyR'], browsers: true },
  { keys: ['Control', 'KeyF'], browsers: true },
  { keys: ['Control', 'KeyP'], browsers: true },
  { keys: ['ArrowUp'], browsers: false },
  { keys: ['F1'], browsers: false },
];
await runTest('browser shortcuts reach the browser', site, async (browser, url) => {
  const page = await openGame(browser, url, 800, 600, (tab) => tab.evaluateOnNewDocument(() => {
    window.keyLog = [];
    window.addEventListener('keydown', (event) => window.keyLog.push(event), true);
  }));
  await play(page);
  for (const { keys, browsers } of shortcuts) {
    await page.evaluate(() => { window.keyLog.length = 0; });
    for (const key of keys) await page.keyboard.down(key);
    for (const key of [...keys].reverse()) await page.keyboard.up(key);
    const last = keys[keys.length - 1];
    const prevented = await page.evaluate((code) =>
      window.keyLog.find((event) => event.code === code)?.defaultPrevented, last);
    assert.equal(prevented, !browsers, `${keys.join('+')} ${browsers ? 'left to' : 'kept from'} ` +
                                       'the browser');
  }
});
