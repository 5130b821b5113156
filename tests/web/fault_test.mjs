// A fault while the game runs, thrown past the runtime as the GL emulation throws its own (a plain
// string): the page says that the game stopped and why, instead of showing a frozen picture.
import assert from 'node:assert/strict';
import { openGame, runTest, untilState } from './support.mjs';

const [site] = process.argv.slice(2);

await runTest('fault while running', site, async (browser, url) => {
  // Drawing fails once the test says so; until then the game runs as always.
  const breakable = (page) => page.evaluateOnNewDocument(() => {
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = WebGLRenderingContext.prototype[name];
      WebGLRenderingContext.prototype[name] = function (...args) {
        if (window.failDrawing) throw 'the drawing failed';
        return draw.apply(this, args);
      };
    }
  });
  const page = await openGame(browser, url, 800, 600, breakable);
  await untilState(page, 'running');
  await page.evaluate(() => { window.failDrawing = true; });
  await untilState(page, 'failed');
  const text = await page.evaluate(() => document.getElementById('notice').innerText);
  assert.match(text, /The game stopped with an error: .*the drawing failed/);
});
