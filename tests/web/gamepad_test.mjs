// A gamepad in the page, scripted through the browser's Gamepad API as a standard pad: plugged in
// on the title picture, its Start button starts the game as Space does.
import { countColor, pixels, runTest, scriptedPad, until, untilState } from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/pad.png`;

const kStart = 9;

await runTest('gamepad', site, async (browser, url) => {
  const page = await browser.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(message.text()));
  await page.evaluateOnNewDocument(scriptedPad);
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(url);
  await untilState(page, 'running');
  await page.evaluate(() => window.plugPad());
  // Held until the game shows its head-up texts: the pad is opened at the game's next look.
  await until('the head-up texts after Start', async () => {
    await page.evaluate((button) => window.pressPad(button, true), kStart);
    await new Promise((done) => setTimeout(done, 200));
    await page.evaluate((button) => window.pressPad(button, false), kStart);
    const image = await pixels(page, shot);
    const hud = { x: image.width - 160, y: 0, width: 160, height: image.height };
    return countColor(image, hud, [0, 255, 0]) > 30;
  });
});
