// The second's pause after a death holds the game, not the page: a timer of the page keeps firing
// through it, the death sound reaches the browser's audio output during it, and a key pressed
// during it waits and is handled after it, as on the desktop (Space there starts the next game).
import assert from 'node:assert/strict';
import {
  countColor, hud, hudGreen, openGame, pixels, runTest, until, untilState, watchAudioOutput,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/death-pause.png`;

// In the page: every 10 ms, the time, the game's tick count and the loud frames heard so far.
function startSampling() {
  const samples = window.deathSamples = [];
  setInterval(() => samples.push([performance.now(), Module.boomvaleTicks,
                                  window.boomvaleAudioOut.loudFrames]), 10);
}

// The samples' stretch over which the tick count stood still longest: [first, last] indices, the
// last the first sample after the ticks went on.
function longestStill(samples) {
  let best = [0, 0], from = 0;
  for (let i = 1; i < samples.length; ++i) {
    if (samples[i][1] === samples[from][1]) continue;
    if (samples[i][0] - samples[from][0] > samples[best[1]][0] - samples[best[0]][0]) {
      best = [from, i];
    }
    from = i;
  }
  return best;
}

const showsHud = async (page) => {
  const image = await pixels(page, shot);
  return countColor(image, hud(image), hudGreen) > 30;
};

await runTest('death pause', site, async (browser, url) => {
  const page = await openGame(browser, url, 640, 480, (opened) =>
    opened.evaluateOnNewDocument(watchAudioOutput));
  await untilState(page, 'running');
  // The music silenced, so that what is heard is the effects.
  await until('the music ready', () => page.evaluate(() =>
    Module.boomvaleMusic && Module.boomvaleMusic.state === 1));
  await page.evaluate(() => {
    Module.boomvaleMusic.synth.render = ([left, right]) => { left.fill(0); right.fill(0); };
  });
  await page.keyboard.press('Space');
  await until('the head-up texts', () => showsHud(page));
  await page.evaluate(startSampling);
  // A bomb dropped where the hero stands bursts on the hero.
  await page.keyboard.down('Control');
  await new Promise((done) => setTimeout(done, 100));
  await page.keyboard.up('Control');
  // The pause seen from outside: the ticks stand still for 300 ms. Space, pressed then, must
  // still find the pause going on.
  const stillFor = () => page.evaluate(() => {
    const samples = window.deathSamples;
    const last = samples[samples.length - 1];
    let i = samples.length - 1;
    while (i > 0 && samples[i - 1][1] === last[1]) --i;
    return last[0] - samples[i][0];
  });
  await until('the pause after the death', async () => (await stillFor()) >= 300, 30);
  const ticksInPause = await page.evaluate(() => Module.boomvaleTicks);
  await page.keyboard.press('Space');
  assert.equal(await page.evaluate(() => Module.boomvaleTicks), ticksInPause,
               'Space came after the pause');
  // The key waited: the next game starts once the pause is over.
  await until('the next game, started by the Space of the pause', () => showsHud(page), 20);

  const samples = await page.evaluate(() => window.deathSamples);
  const [first, last] = longestStill(samples);
  const pause = samples[last][0] - samples[first][0];
  assert.ok(pause >= 900, `the ticks stood still for ${pause.toFixed(0)} ms only`);
  let gap = 0;
  for (let i = first + 1; i <= last; ++i) gap = Math.max(gap, samples[i][0] - samples[i - 1][0]);
  console.log(`pause ${pause.toFixed(0)} ms, longest gap between the page's timer calls ` +
              `${gap.toFixed(0)} ms`);
  assert.ok(gap <= 100, `the page's timer stopped for ${gap.toFixed(0)} ms in the pause`);
  const { rate } = await page.evaluate(() => window.boomvaleAudioOut);
  const heard = (samples[last][2] - samples[first][2]) / rate;
  console.log(`death sound heard in the pause: ${(heard * 1000).toFixed(0)} ms`);
  // The effect is 450 ms long and loud from its start.
  assert.ok(heard >= 0.3, `only ${(heard * 1000).toFixed(0)} ms of sound in the pause`);
});
