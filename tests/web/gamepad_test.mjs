// A gamepad in the page, scripted through the browser's Gamepad API as a standard pad: plugged in
// on the title picture, its Start button starts the game as Space does.
import { countColor, pixels, runTest, until, untilState } from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/pad.png`;

// A standard-mapping pad that the test presses through window.pressPad(button, down).
function scriptedPad() {
  const released = () => ({ pressed: false, touched: false, value: 0 });
  const pad = { id: 'Scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, released) };
  navigator.getGamepads = () => [pad, null, null, null];
  window.pressPad = (button, down) => {
    pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp = performance.now();
  };
  window.plugPad = () => {
    const event = new Event('gamepadconnected');
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
}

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
