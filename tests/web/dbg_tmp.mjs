import { openGame, runTest } from './support.mjs';
await runTest('dbg', process.argv[2], async (browser, url) => {
  const page = await openGame(browser, url, 800, 600);
  await new Promise((d) => setTimeout(d, 8000));
  console.log(await page.evaluate(() => JSON.stringify({ state: document.body.dataset.state,
    ctx: typeof Module.ctx, cw: Module.canvas.width, ch: Module.canvas.height,
    gl: typeof GL !== 'undefined' ? Object.keys(GL.contexts || {}).length : -1 })));
  console.log(page.log.join('\n'));
});
