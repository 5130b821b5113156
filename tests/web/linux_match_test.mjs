// The browser and the Linux build drawing the same at the same size, 800 x 600, compared pixel by
// pixel: WebGL under the GL emulation with our completion layer must draw what the desktop's
// OpenGL draws. The title picture as each game shows it; and the title and a play frame after the
// same scripted ticks, as the shown-frames test program renders them on each
// (tests/world/shown_frames_test.cpp). Each comparison caps the share of pixels more than a few
// levels apart, and the play frame's mean difference over each of its small parts, so that a frame
// without its texts, its hero or an enemy fails though the rest of it matches. Every limit stands
// just above what the two builds were measured to differ by.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import {
  differences, meanDifference, openGame, pageState, pixels, runTest, titleReference, until,
  untilState,
} from './support.mjs';

const [site, scratch, nativeGame] = process.argv.slice(2);
const width = 800, height = 600;
const reference = titleReference(site, width, height, `${scratch}/title-reference.png`);

// A pixel differs where a channel is more than `tolerance` levels apart; `share` caps the share of
// such pixels, `mean` the mean difference over the whole, `regions` the mean over each part of
// the play frame (its texts, the hero, the nearest enemy) as the shown-frames program draws it.
// Measured on 2026-12-18 (SwiftShader against llvmpipe): no title pixel over 16 levels apart and
// a mean of 0.38; in the play frame 2.45 % of the pixels apart, a mean of 1.15, and by part
// 1.08, 1.65, 0.96 and 0.63. Without its element a part would differ by far more: the texts by
// at least 15 levels, the banner 31, the hero's red alone 5, the enemy 7.
const tolerance = 16;
const limits = {
  title: { share: 0.001, mean: 0.6, regions: {} },
  'title.ppm': { share: 0.001, mean: 0.6, regions: {} },
  'play.ppm': {
    share: 0.03,
    mean: 1.5,
    regions: {
      'head-up texts': [{ x: 645, y: 75, width: 155, height: 180 }, 1.6],
      'level banner': [{ x: 295, y: 125, width: 105, height: 30 }, 2.5],
      hero: [{ x: 372, y: 240, width: 60, height: 58 }, 1.5],
      enemy: [{ x: 320, y: 32, width: 40, height: 40 }, 1],
    },
  },
};

// Compares the two pictures of `name` within its limits; logs what was measured.
function expectMatch(name, linux, web) {
  const { share, mean, regions } = limits[name];
  const rects = Object.fromEntries(Object.entries(regions).map(([part, [rect]]) => [part, rect]));
  const found = differences(linux, web, tolerance, rects);
  const overall = meanDifference(linux, web);
  const parts = Object.entries(found.means).map(([part, level]) => `${part} ${level.toFixed(2)}`);
  console.log(`${name}: ${(100 * found.share).toFixed(3)} % of the pixels over ${tolerance}` +
              ` levels apart; mean difference ${overall.toFixed(2)} levels` +
              `${parts.length ? `, by part: ${parts.join(', ')}` : ''}`);
  assert.ok(found.share <= share,
            `${name}: ${(100 * found.share).toFixed(3)} % of the pixels differ`);
  assert.ok(overall <= mean,
            `${name}: the pictures differ by ${overall.toFixed(2)} levels on average`);
  for (const [part, [, limit]] of Object.entries(regions)) {
    assert.ok(found.means[part] <= limit,
              `${name}: the ${part} differ by ${found.means[part].toFixed(2)} levels on average`);
  }
}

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
  expectMatch('title', linux, web);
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
    expectMatch(name, linux, web);
  }
});
