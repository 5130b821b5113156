// What the browser tests share: the site served on 127.0.0.1, Debian's chromium driven headless
// through puppeteer-core (WebGL on SwiftShader), the page's state, and its pixels.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.bmp': 'image/bmp', '.jpg': 'image/jpeg', '.wav': 'audio/wav', '.ttf': 'font/ttf',
  '.css': 'text/css', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the folder `root` on 127.0.0.1; resolves to { url, close }. Options: `port`, or a free
// one; `cached` serves without "no-store", as a plain static server does (the back-forward cache
// then keeps pages); `answer` may answer a request itself (a test's own server behaviour, such as
// a file never answered): it returns true when it did.
export function serve(root, { port = 0, cached = false, answer = () => false } = {}) {
  const server = createServer((request, response) => {
    if (answer(request, response)) return;
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    let size = -1;
    try { size = statSync(file).isFile() ? statSync(file).size : -1; } catch { size = -1; }
    if (size < 0 || !file.startsWith(root)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Length': size, ...(cached ? {} : { 'Cache-Control': 'no-store' }),
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

// Debian's chromium, headless; `options` go to puppeteer's launch (`bfcache: true` lets the
// back-forward cache keep pages, which puppeteer turns off by default).
export function launch(extraArgs = [], { bfcache = false } = {}) {
  return puppeteer.launch({
    executablePath: process.env.BOOMVALE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required', ...extraArgs],
    ignoreDefaultArgs: bfcache ? ['--disable-back-forward-cache'] : [],
  });
}

// Polls `probe` (in node) until it returns something true; fails with `what` after `seconds`.
export async function until(what, probe, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// The page's state; none while the page is being replaced (a reload).
export function pageState(page) {
  return page.evaluate(() => document.body.dataset.state).catch(() => null);
}

export async function untilState(page, state, seconds = 60) {
  await until(`the page to be ${state}`, async () => (await pageState(page)) === state, seconds);
}

// The page opened at width x height, with what it logs kept for a failure's report; `prepare`
// may change the page before its scripts run (and the size, a device emulated).
export async function openGame(browser, url, width = 800, height = 600, prepare = async () => {}) {
  const page = await browser.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(message.text()));
  page.on('pageerror', (error) => page.log.push(error.stack || String(error)));
  await page.setViewport({ width, height });
  await prepare(page);
  await page.goto(url);
  return page;
}

// Until the site's service worker has kept the whole build and serves the site.
export async function untilKept(page) {
  await until('the site kept by its service worker', () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration && registration.active &&
                   registration.active.state === 'activated');
  }).catch(() => false), 120);
}

// A standard-mapping pad that the test presses through window.pressPad(button, down).
export function scriptedPad() {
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

// The page as shown: { width, height, rgb } with three bytes a pixel, top row first. `options`
// go to the screenshot (a clip that scales a high-density page down to CSS pixels).
export async function pixels(page, file, options = {}) {
  await page.screenshot({ path: file, type: 'png', ...options });
  const size = execFileSync('identify', ['-format', '%w %h', file]).toString().split(' ');
  const rgb = execFileSync('convert', [file, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 28 });
  return { width: Number(size[0]), height: Number(size[1]), rgb };
}

// A phone for page.emulate: width x height CSS pixels, touch, 3 device pixels a CSS pixel.
export const phone = (width, height) => ({
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/120.0.0.0 Mobile Safari/537.36',
  viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
              isLandscape: width > height },
});

// The page as shown, in CSS pixels whatever its device pixel ratio.
export async function cssPixels(page, file) {
  const { width, height, ratio } = await page.evaluate(() => ({
    width: innerWidth, height: innerHeight, ratio: devicePixelRatio }));
  return pixels(page, file, { clip: { x: 0, y: 0, width, height, scale: 1 / ratio } });
}

// The middle of an image (a half of its width, from a fifth to three fifths of its height): of
// the picture, where a phone's touch controls and the head-up texts are not.
export function middle(image) {
  const rows = [];
  const x0 = Math.round(image.width * 0.25), x1 = Math.round(image.width * 0.75);
  for (let y = Math.round(image.height * 0.2); y < Math.round(image.height * 0.6); ++y) {
    rows.push(image.rgb.subarray(3 * (y * image.width + x0), 3 * (y * image.width + x1)));
  }
  return { width: x1 - x0, height: rows.length, rgb: Buffer.concat(rows) };
}

// The title picture of the site's folder as the game shows it over a window of width x height:
// stretched over the whole of it.
export function titleReference(site, width, height, file) {
  execFileSync('convert', [`${site}/First.jpg`, '-resize', `${width}x${height}!`, file]);
  const rgb = execFileSync('convert', [file, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 28 });
  return { width, height, rgb };
}

// How many pixels of the rectangle are near (r, g, b), channel by channel within `tolerance`.
export function countColor(image, rect, [r, g, b], tolerance = 40) {
  let count = 0;
  for (let y = rect.y; y < rect.y + rect.height; ++y) {
    for (let x = rect.x; x < rect.x + rect.width; ++x) {
      const i = 3 * (y * image.width + x);
      if (Math.abs(image.rgb[i] - r) <= tolerance && Math.abs(image.rgb[i + 1] - g) <= tolerance &&
          Math.abs(image.rgb[i + 2] - b) <= tolerance) ++count;
    }
  }
  return count;
}

// The mean absolute difference of two images of one size, in levels of 255.
export function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('images differ in size');
  let sum = 0;
  for (let i = 0; i < a.rgb.length; ++i) sum += Math.abs(a.rgb[i] - b.rgb[i]);
  return sum / a.rgb.length;
}

// How `b` differs from `a` (one size): the share of the pixels with a channel more than `tolerance`
// levels apart, and the mean absolute difference in levels of 255 over each of `regions` (a name
// to a rectangle).
export function differences(a, b, tolerance, regions = {}) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('images differ in size');
  let differing = 0;
  const apart = (i) => Math.abs(a.rgb[i] - b.rgb[i]) > tolerance;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (apart(i) || apart(i + 1) || apart(i + 2)) ++differing;
  }
  const means = {};
  for (const [name, rect] of Object.entries(regions)) {
    let sum = 0;
    for (let y = rect.y; y < rect.y + rect.height; ++y) {
      for (let i = 3 * (y * a.width + rect.x); i < 3 * (y * a.width + rect.x + rect.width); ++i) {
        sum += Math.abs(a.rgb[i] - b.rgb[i]);
      }
    }
    means[name] = sum / (3 * rect.width * rect.height);
  }
  return { share: differing / (a.width * a.height), means };
}

// The head-up texts stand in the window's right 150 pixels, each line in a colour of its own.
export const hud = (image) => ({ x: image.width - 160, y: 0, width: 160, height: image.height });
export const hudGreen = [0, 255, 0];
export const hudRed = [255, 0, 0];

// From the title: Space, the head-up texts, and a bomb dropped where the hero stands, which
// bursts on the hero. Resolves once the play is over, the title or the name box shown instead;
// `playing` gets the frame seen while playing.
export async function loseLife(page, shot, playing = () => {}) {
  await page.keyboard.press('Space');
  playing(await until('the head-up texts', async () => {
    const image = await pixels(page, shot);
    return countColor(image, hud(image), hudGreen) > 30 && image;
  }));
  // Control held until the game has ticked with it (a busy machine ticks late): one bomb.
  const ticks = () => page.evaluate(() => Module.boomvaleTicks || 0);
  const before = await ticks();
  await page.keyboard.down('Control');
  await until('a tick with Control held', async () => (await ticks()) >= before + 2);
  await page.keyboard.up('Control');
  await until('the play over', async () => {
    const image = await pixels(page, shot);
    return countColor(image, hud(image), hudGreen) < 10;
  });
}

// The name box of the page, and playing from the title to it: a bomb dropped where the hero
// stands costs a life, three times (on a site whose table any final score beats).
export const nameBox = '.bv-dialog[aria-label="Enter Your Name"]';
export async function playToNameBox(page, shot) {
  await page.bringToFront();  // a tab behind others has its timers slowed
  await untilState(page, 'running');
  for (let life = 0; life < 3; ++life) await loseLife(page, shot);
  await until('the name box', () => page.$(nameBox));
}

// Types `name` into the page's name box and confirms it with Enter; the keys go back to the game.
export async function enterName(page, name) {
  await page.bringToFront();
  assert.equal(await page.evaluate(() => document.activeElement.className), 'bv-edit');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await until('the name box gone', async () => !(await page.$(nameBox)));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
}

// Runs `body(browser, url)` against the site with a fresh browser; reports and sets the exit code.
// `browserArgs` go to chromium's command line, `serving` to serve().
export async function runTest(name, site, body, browserArgs = [], serving = {}) {
  const server = await serve(site, serving);
  const browser = await launch(browserArgs);
  try {
    await body(browser, server.url);
    console.log(`PASS ${name}`);
  } catch (error) {
    console.log(`FAIL ${name}: ${error.stack || error}`);
    for (const page of await browser.pages()) {
      if (page.log && page.log.length) console.log(`page log:\n  ${page.log.join('\n  ')}`);
    }
    process.exitCode = 1;
  } finally {
    await browser.close();
    await server.close();
  }
}

// The score table as the page's files hold it, one byte a character.
export function scoreTable(page) {
  return page.evaluate(() => new TextDecoder('latin1').decode(
    Module.FS.readFile('/game/scores.dat')));
}

// Run in the page before its scripts (page.evaluateOnNewDocument): watches what the game's audio
// hands the browser, after each of its callbacks, in window.boomvaleAudioOut: the frames given,
// the loud ones (over 64 of 32768 in either channel), and the underruns, where a buffer is played
// later than the one before it ended: the callback came too late and the browser played silence.
export function watchAudioOutput() {
  const out = window.boomvaleAudioOut = { frames: 0, loudFrames: 0, underruns: 0, rate: 0 };
  let next = null;
  const seen = (buffer, playbackTime) => {
    out.rate = buffer.sampleRate;
    out.frames += buffer.length;
    const channels = [];
    for (let c = 0; c < buffer.numberOfChannels; ++c) channels.push(buffer.getChannelData(c));
    for (let i = 0; i < buffer.length; ++i) {
      if (channels.some((samples) => Math.abs(samples[i]) > 64 / 32768)) ++out.loudFrames;
    }
    if (next !== null && playbackTime > next + 0.001) ++out.underruns;
    next = playbackTime + buffer.duration;
  };
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    configurable: true,
    get() { return handler.get.call(this); },
    set(fill) {
      handler.set.call(this, fill && ((event) => {
        fill(event);
        seen(event.outputBuffer, event.playbackTime);
      }));
    },
  });
}
