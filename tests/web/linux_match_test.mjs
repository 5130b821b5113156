// The browser and the Linux build drawing the same at the same size, 800 x 600, compared pixel by
// pixel: WebGL under the GL emulation with our completion layer must draw what the desktop's
// OpenGL draws, within a few levels on average. The title picture as each game shows it; and the
// title and a play frame after the same scripted ticks, as the shown-frames test program renders
// them on each (tests/world/shown_frames_test.cpp).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import {
  meanDifference, openGame, pageState, pixels, runTest, titleReference, until, untilState,
} from './support.mjs';

const [site, scratch, nativeGame] = process.argv.slice(2);
const width = 800, height = 600;
const reference = titleReference(site, width, height, `${scratch}/title-reference.png`);

// A shot that shows the title picture and no longer changes: the start-up's frames are over.
async function settled(capture) {
  let last = null;
  return until('a settled title picture', async () => {
    const image = await capture();
    const same = last && meanDifference(last, image) === 0;
    last = image;
    return same && meanDifference(image, reference) < 8 && image;
  }, 120);
}

// The Linux game on a bare X server of the same size, where its window covers the screen.
async function linuxTitle() {
  const folder = `${scratch}/linux-game`;
  cpSync(nativeGame, folder, { recursive: true });
  const server = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', `${width}x${height}x24`,
                                '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((done) => {
    server.stdout.once('data', (number) => done(`:${number}`.trim()));
  });
  const game = spawn('./Boomvale', [], { cwd: folder, stdio: 'ignore',
    env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' } });
  try {
    const file = `${scratch}/linux.png`;
    return await settled(() => {
      execFileSync('import', ['-display', display, '-window', 'root', file]);
      const rgb = execFileSync('convert', [file, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 26 });
      return { width, height, rgb };
    });
  } finally {
    game.kill();
    server.kill();
  }
}

await runTest('linux match', site, async (browser, url) => {
  const linux = await linuxTitle();
  const page = await openGame(browser, url, width, height);
  await untilState(page, 'running');
  const web = await settled(() => pixels(page, `${scratch}/web.png`));
  const difference = meanDifference(linux, web);
  console.log(`title picture: mean difference ${difference.toFixed(2)} levels`);
  assert.ok(difference <= 4, `the title pictures differ by ${difference} levels on average`);
});

// A binary PPM picture as { width, height, rgb }.
function fromPpm(bytes) {
  const header = bytes.subarray(0, 20).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  assert.ok(header, 'a PPM picture');
  return { width: Number(header[1]), height: Number(header[2]),
           rgb: bytes.subarray(header[0].length) };
}

// The test programs' pages beside the site; the Linux build's programs beside its game folder.
const testSite = join(dirname(site), 'test-site');
const nativeFrames = join(dirname(nativeGame), 'tests', 'world', 'shown_frames_test');

await runTest('shown frames match', testSite, async (browser, url) => {
  const linuxFrames = `${scratch}/linux-frames`;
  execFileSync(nativeFrames, [], { stdio: 'ignore', env: { ...process.env,
    SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', BOOMVALE_GAME_DIR: nativeGame,
    BOOMVALE_FRAME_DIR: linuxFrames } });
  const page = await openGame(browser, `${url}shown_frames_test.html?BOOMVALE_FRAME_DIR=/frames`);
  await until('the test program to end', async () =>
    ['ended', 'failed'].includes(await pageState(page)), 600);
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0', 'exit code');
  for (const name of ['title.ppm', 'play.ppm']) {
    // Base64 in slices: the page's string functions take only so many arguments at once.
    const web = fromPpm(Buffer.from(await page.evaluate((file) => {
      const bytes = Module.FS.readFile(file);
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      }
      return btoa(text);
    }, `/frames/${name}`), 'base64'));
    const linux = fromPpm(readFileSync(`${linuxFrames}/${name}`));
    const difference = meanDifference(linux, web);
    console.log(`${name}: mean difference ${difference.toFixed(2)} levels`);
    assert.ok(difference <= 4, `${name} differs by ${difference} levels on average`);
  }
});
