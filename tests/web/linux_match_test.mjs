// The title picture drawn in the browser and by the Linux build at the same size, 800 x 600,
// compared pixel by pixel: WebGL under the GL emulation with our completion layer must draw what
// the desktop's OpenGL draws, within a few levels on average.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync } from 'node:fs';
import {
  meanDifference, openGame, pixels, runTest, titleReference, until, untilState,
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
