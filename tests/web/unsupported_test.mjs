// A browser without WebGL or without WebAssembly: the page says which one the game needs, and
// shows no blank canvas. WebGL is turned off in chromium itself; WebAssembly, which chromium
// always offers, is taken from the page before its scripts run, as a browser without it has none.
import assert from 'node:assert/strict';
import { runTest, untilState } from './support.mjs';

const [site] = process.argv.slice(2);

const cases = [
  { missing: 'WebGL', flags: ['--disable-webgl'], prepare: async () => {} },
  { missing: 'WebAssembly', flags: [],
    prepare: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }) },
];
for (const { missing, flags, prepare } of cases) {
  await runTest(`without ${missing}`, site, async (browser, url) => {
    const page = await browser.newPage();
    await prepare(page);
    await page.goto(url);
    await untilState(page, 'unsupported');
    const text = await page.evaluate(() => document.getElementById('notice').innerText);
    assert.match(text, new RegExp(`needs ${missing},`));
    assert.equal(await page.evaluate(() =>
      getComputedStyle(document.getElementById('canvas')).visibility), 'hidden');
  }, flags);
}
