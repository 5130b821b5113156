// The browser build's figures, in headless chromium on SwiftShader: the page opened to the title
// picture (first visit, local server), and a minute of busy play at 1024 x 768: ticks drawn, ticks
// lost, and each frame's time from its first clear to the end of the browser task that drew it.
// Then a phone-sized page (844 x 390, touch, 3 device pixels a CSS pixel): the first visit to the
// title picture, and a later visit's, opened from the site the service worker kept.
// Usage: node bench/web_bench.mjs <site folder> <scratch folder>
import { cpSync, writeFileSync } from 'node:fs';
import {
  cssPixels, meanDifference, middle, phone, pixels, runTest, titleReference, until, untilKept,
} from '../tests/web/support.mjs';

const [shipped, scratch] = process.argv.slice(2);
// A table no score of a minute's play beats: a game over brings the title back, not the name box.
const site = `${scratch}/bench-site`;
cpSync(shipped, site, { recursive: true });
writeFileSync(`${site}/scores.dat`, 'Best\t999999\r\n'.repeat(5), 'latin1');

// Counts the clears that start frames, and times each such task, in the page.
function instrument() {
  const frames = [];
  window.boomvaleFrames = frames;
  const channel = new MessageChannel();
  let start = null;
  channel.port1.onmessage = () => {
    frames.push([start, performance.now() - start]);
    start = null;
  };
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (start === null && (mask & this.COLOR_BUFFER_BIT)) {
      start = performance.now();
      channel.port2.postMessage(0);
    }
    return clear.call(this, mask);
  };
}

const percentile = (sorted, p) =>
  sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

await runTest('web bench', site, async (browser, url) => {
  const opened = Date.now();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(url);
  const title = titleReference(site, 1024, 768, `${scratch}/bench-title.png`);
  await until('the title picture', async () =>
    meanDifference(await pixels(page, `${scratch}/bench.png`), title) < 8);
  console.log(`page opened to the title picture: ${((Date.now() - opened) / 1000).toFixed(2)} s`);

  await page.keyboard.press('Space');
  await new Promise((done) => setTimeout(done, 2000));
  const from = await page.evaluate(() => window.boomvaleFrames.length);
  const began = await page.evaluate(() => performance.now());
  // Busy play: walking and turning, a bomb now and then, for a minute; Space jumps, or starts the
  // next game where a bomb ended one.
  const keys = ['ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'];
  for (let second = 0; second < 60; ++second) {
    const key = keys[second % keys.length];
    await page.keyboard.down(key);
    await page.keyboard.press('Space');
    if (second % 3 === 0) await page.keyboard.press('Control');
    await new Promise((done) => setTimeout(done, 1000));
    await page.keyboard.up(key);
  }
  const { frames, elapsed } = await page.evaluate((first, t0) => ({
    frames: window.boomvaleFrames.slice(first), elapsed: performance.now() - t0 }), from, began);
  const times = frames.map(([, time]) => time).sort((a, b) => a - b);
  const expected = Math.floor(elapsed / 40);
  console.log(`ticks drawn in ${(elapsed / 1000).toFixed(1)} s: ${frames.length}` +
              ` of ${expected} (lost: ${Math.max(0, expected - frames.length)})`);
  console.log(`frame time: median ${percentile(times, 0.5).toFixed(2)} ms,` +
              ` 99th percentile ${percentile(times, 0.99).toFixed(2)} ms`);
});

await runTest('web bench on a phone', site, async (browser, url) => {
  const title = middle(titleReference(site, 844, 390, `${scratch}/bench-phone-title.png`));
  const visit = async () => {
    const opened = Date.now();
    const page = await browser.newPage();
    await page.emulate(phone(844, 390));
    await page.goto(url);
    await until('the title picture', async () =>
      meanDifference(middle(await cssPixels(page, `${scratch}/bench-phone.png`)), title) < 8);
    return { page, seconds: ((Date.now() - opened) / 1000).toFixed(2) };
  };
  const first = await visit();
  console.log(`phone-sized page, first visit, to the title picture: ${first.seconds} s`);
  await untilKept(first.page);
  await first.page.close();
  const again = await visit();
  if (!(await again.page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) {
    throw new Error('the revisit did not come from the kept site');
  }
  console.log(`phone-sized page, revisit from the kept site, to the title picture: ${again.seconds} s`);
});
