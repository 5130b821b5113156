// The page while the game loads, as a player on a slow connection meets it: words and a progress
// bar from the first paint, the title before the music's files are in, the music after the first
// key once they are; a missing or stalled file named on the page; the page opened at its folder
// without the trailing slash; and the faults that keep the game from starting in words a player
// can act on (opened from a file, inside a sandboxed frame, a stale program).
import assert from 'node:assert/strict';
import { cpSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import {
  meanDifference, openGame, pageState, pixels, runTest, titleReference, until, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/loading.png`;
const title = titleReference(site, 800, 600, `${scratch}/loading-title.png`);
const noticeText = (frame) => frame.evaluate(() => document.getElementById('notice').innerText);
const faultsText = (page) => page.evaluate(() => document.getElementById('faults')?.innerText);

// A copy of the site changed by `change(folder)`.
function siteCopy(name, change) {
  const folder = `${scratch}/${name}`;
  rmSync(folder, { recursive: true, force: true });
  cpSync(site, folder, { recursive: true });
  change(folder);
  return folder;
}

// The SoundFont's answer is held after its first 64 KB until the test lets it go on: what comes
// before it, comes before the music.
let letFontGo;
const fontHeld = new Promise((done) => { letFontGo = done; });
const holdFont = (request, response) => {
  if (request.url !== '/TimGM6mb.sf2') return false;
  const data = readFileSync(`${site}/TimGM6mb.sf2`);
  response.writeHead(200, { 'Content-Length': data.length,
                            'Content-Type': 'application/octet-stream' });
  response.write(data.subarray(0, 65536));
  fontHeld.then(() => response.end(data.subarray(65536)));
  return true;
};

await runTest('slow connection', site, async (browser, url) => {
  const page = await browser.newPage();
  page.log = [];
  page.on('console', (message) => page.log.push(message.text()));
  await page.setViewport({ width: 800, height: 600 });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  const bytesPerSecond = 10e6 / 8;
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 20, downloadThroughput: bytesPerSecond,
    uploadThroughput: bytesPerSecond,
  });

  await page.goto(url, { waitUntil: 'domcontentloaded' });
  // The first paint has words.
  assert.match(await page.evaluate(() => document.getElementById('loading').innerText),
               /Loading the game/);
  // Then how much of it is in, while the program and the pictures come.
  await until('the progress in megabytes', () => page.evaluate(() =>
    document.body.dataset.state === 'loading' &&
    /Loading the game: \d+\.\d of \d+\.\d MB/.test(document.getElementById('loading').innerText)));
  // The title, before the music's files are in.
  await until('the title picture', async () =>
    meanDifference(await pixels(page, shot), title) < 8, 120);
  assert.equal(await page.evaluate(() => Module.boomvaleMusic.state), 0,
               'the title came before the music');
  // The first key starts the sound; the music is heard once its files are in.
  await page.keyboard.press('Space');
  letFontGo();
  await until('the music heard', () => page.evaluate(() =>
    Module.boomvaleMusic.loudFrames > 0), 120);
}, [], { answer: holdFont });

// A file missing from the site: the page names it; the game runs without a picture or the music,
// and cannot run without its program.
const missing = [
  { file: 'Boomvale.js', state: 'failed', where: noticeText,
    text: /program file Boomvale\.js could not be loaded: the site answered 404/ },
  { file: 'Boomvale.wasm', state: 'failed', where: noticeText,
    text: /program file Boomvale\.wasm could not be loaded \(the site answered 404/ },
  { file: 'First.jpg', state: 'running', where: faultsText,
    text: /First\.jpg could not be loaded: the site answered 404 Not Found; the game runs/ },
  { file: 'TimGM6mb.sf2', state: 'running', where: faultsText,
    text: /TimGM6mb\.sf2 could not be loaded: the site answered 404 Not Found; .* without music/ },
];
for (const { file, state, where, text } of missing) {
  const folder = siteCopy('missing-site', (copy) => rmSync(`${copy}/${file}`));
  await runTest(`${file} missing`, folder, async (browser, url) => {
    const page = await openGame(browser, url);
    await untilState(page, state);
    await until(`${file} named`, async () => text.test(await where(page)));
  });
}

// A file whose answer stops coming (none at all, or the first kilobyte only): named as stalled.
// The title waits for its pictures, never for the music.
const stalled = [
  { file: 'First.jpg', state: 'loading', sent: null },
  { file: 'TimGM6mb.sf2', state: 'running', sent: 1024 },
];
for (const { file, state, sent } of stalled) {
  const stall = (request, response) => {
    if (request.url !== `/${file}`) return false;
    if (sent !== null) {
      response.writeHead(200, { 'Content-Length': statSync(`${site}/${file}`).size,
                                'Content-Type': 'application/octet-stream' });
      response.write(readFileSync(`${site}/${file}`).subarray(0, sent));
    }
    return true;  // and nothing more
  };
  await runTest(`${file} stalled`, site, async (browser, url) => {
    const page = await openGame(browser, url);
    await until(`${file} named as stalled`, async () =>
      new RegExp(`Still waiting for ${file.replace('.', '\\.')}`).test(await faultsText(page)));
    assert.equal(await pageState(page), state);
  }, [], { answer: stall });
}

// A server that serves the site at /games/boomvale/ and its page at /games/boomvale as well.
const subPath = (request) => {
  request.url = request.url.replace(/^\/games\/boomvale\/?/, '/');
  return false;
};
await runTest('opened without the trailing slash', site, async (browser, url) => {
  const page = await openGame(browser, `${url}games/boomvale`);
  await untilState(page, 'running');
  await until('the title picture', async () => meanDifference(await pixels(page, shot), title) < 8);
}, [], { answer: subPath });

// What keeps the game from starting, each in words that say what to do.
const stale = siteCopy('stale-site', (copy) => writeFileSync(`${copy}/Boomvale.wasm`,
  // A program that needs a function this page's program half does not have: an older build's.
  Buffer.from('0061736d01000000010401600000020a010161047a7a7a7a0000', 'hex')));
const framed = siteCopy('framed-site', (copy) => writeFileSync(`${copy}/host.html`,
  '<!DOCTYPE html><iframe sandbox="allow-scripts" src="index.html" width="800" height="600">' +
  '</iframe>'));
const faults = [
  { name: 'a stale program', folder: stale, open: (url) => url, frame: (page) => page,
    text: /program files do not belong together.*Reload the page/ },
  { name: 'from a file', folder: site, open: () => `file://${site}/index.html`,
    frame: (page) => page, text: /Open it through a web server/ },
  { name: 'in a sandboxed frame', folder: framed, open: (url) => `${url}host.html`,
    frame: (page) => page.frames().find((f) => f !== page.mainFrame()),
    text: /cannot run inside this frame.*Open the game in a tab of its own/ },
];
for (const { name, folder, open, frame, text } of faults) {
  await runTest(name, folder, async (browser, url) => {
    const page = await openGame(browser, open(url));
    await until('the fault in words', async () => {
      const where = frame(page);
      return where && text.test(await noticeText(where).catch(() => ''));
    });
  });
}
