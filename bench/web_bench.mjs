// The browser build's figures, in headless chromium on SwiftShader, in one browser run: the page
// opened to the title picture (first visit, local server); then at 1024 x 768 and at 1920 x 1080
// the page's own floors (an empty frame, and one full-screen quad textured as the game filters,
// mipmapped and linear, each drawn at requestAnimationFrame and finished) beside busy play: frames
// drawn a second, each frame's time from its first clear to the end of the browser task that drew
// it (median and 99th percentile), and to the browser's next animation frame (the median, also as
// a multiple of the quad's), the ticks lost by the game's own tick counter, the page's tasks over
// 50 ms, and the audio's underruns. Then a phone-sized page (844 x 390, touch, 3 device pixels a
// CSS pixel): the first visit to the title picture, and a later visit's, opened from the site the
// service worker kept.
// Usage: node bench/web_bench.mjs <site folder> <scratch folder> [seconds of busy play, default 60]
import { cpSync, writeFileSync } from 'node:fs';
import {
  cssPixels, meanDifference, middle, phone, pixels, runTest, titleReference, until, untilKept,
  watchAudioOutput,
} from '../tests/web/support.mjs';

const [shipped, scratch, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 60);
const sizes = [[1024, 768], [1920, 1080]];
// A table no score of a minute's play beats: a game over brings the title back, not the name box.
const site = `${scratch}/bench-site`;
cpSync(shipped, site, { recursive: true });
writeFileSync(`${site}/scores.dat`, 'Best\t999999\r\n'.repeat(5), 'latin1');

// In the page before its scripts: times each frame from the clear that starts it, to the end of
// its task and to the browser's next animation frame (the frame taken), and keeps the tasks over
// 50 ms.
function instrument() {
  const frames = [];
  window.boomvaleFrames = frames;
  const channel = new MessageChannel();
  let frame = null;
  channel.port1.onmessage = () => {
    frame.task = performance.now() - frame.start;
    frame = null;
  };
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (frame === null && (mask & this.COLOR_BUFFER_BIT)) {
      const started = frame = { start: performance.now() };
      frames.push(started);
      channel.port2.postMessage(0);
      requestAnimationFrame(() => { started.taken = performance.now() - started.start; });
    }
    return clear.call(this, mask);
  };
  const tasks = window.boomvaleLongTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) tasks.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
}

// In a page of its own at width x height: `count` frames at requestAnimationFrame, each cleared,
// with the quad drawn when `quad`, and finished. Resolves to the frame's time from one animation
// frame to the next (the median) and the frames a second.
async function floor(width, height, quad, count) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.style = 'position: fixed; left: 0; top: 0; width: 100vw; height: 100vh';
  document.body.appendChild(canvas);
  const gl = canvas.getContext('webgl', { antialias: false, depth: true, stencil: true });
  const shader = (type, source) => {
    const made = gl.createShader(type);
    gl.shaderSource(made, source);
    gl.compileShader(made);
    return made;
  };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, `attribute vec2 p; varying vec2 t;
    void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }`));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, `precision mediump float; varying vec2 t;
    uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }`));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  // A 1024 x 1024 picture of noise, as large as the title's texture.
  const texels = new Uint8Array(1024 * 1024 * 4);
  for (let i = 0; i < texels.length; ++i) texels[i] = (i * 2654435761) >>> 24;
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1024, 1024, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
  gl.generateMipmap(gl.TEXTURE_2D);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  const times = [];
  const first = await new Promise((done) => requestAnimationFrame(done));
  let last = first;
  for (let i = 0; i < count; ++i) {
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    if (quad) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    gl.finish();
    const next = await new Promise((done) => requestAnimationFrame(done));
    times.push(next - last);
    last = next;
  }
  canvas.remove();
  times.sort((a, b) => a - b);
  return { ms: times[times.length >> 1], perSecond: count * 1000 / (last - first) };
}

const percentile = (values, p) =>
  values.length ? values[Math.min(values.length - 1, Math.floor(p * values.length))] : NaN;

// Busy play for `seconds`: walking and turning, a bomb now and then; Space jumps, or starts the
// next game where a bomb ended one.
async function busyPlay(page) {
  const keys = ['ArrowUp', 'ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'];
  for (let second = 0; second < seconds; ++second) {
    const key = keys[second % keys.length];
    await page.keyboard.down(key);
    await page.keyboard.press('Space');
    if (second % 3 === 0) await page.keyboard.press('Control');
    await new Promise((done) => setTimeout(done, 1000));
    await page.keyboard.up(key);
  }
}

// What the page counts now.
const counts = (page) => page.evaluate(() => ({
  now: performance.now(), frames: window.boomvaleFrames.length, ticks: Module.boomvaleTicks,
  tasks: window.boomvaleLongTasks.length, underruns: window.boomvaleAudioOut.underruns,
}));

await runTest('web bench', site, async (browser, url) => {
  const opened = Date.now();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.evaluateOnNewDocument(watchAudioOutput);
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(url);
  const title = titleReference(site, 1024, 768, `${scratch}/bench-title.png`);
  await until('the title picture', async () =>
    meanDifference(await pixels(page, `${scratch}/bench.png`), title) < 8);
  console.log(`page opened to the title picture: ${((Date.now() - opened) / 1000).toFixed(2)} s`);
  await page.keyboard.press('Space');

  const floors = await browser.newPage();
  for (const [width, height] of sizes) {
    await floors.setViewport({ width, height });
    await floors.bringToFront();
    const empty = await floors.evaluate(floor, width, height, false, 120);
    const quad = await floors.evaluate(floor, width, height, true, 120);
    console.log(`floors at ${width} x ${height}, each frame to the next:` +
                ` empty ${empty.ms.toFixed(2)} ms` +
                ` (${empty.perSecond.toFixed(1)} a second), full-screen textured quad` +
                ` ${quad.ms.toFixed(2)} ms (${quad.perSecond.toFixed(1)} a second)`);

    await page.bringToFront();  // a tab behind others has its timers slowed
    await page.setViewport({ width, height });
    await new Promise((done) => setTimeout(done, 2000));
    const before = await counts(page);
    await busyPlay(page);
    const after = await counts(page);
    const elapsed = after.now - before.now;
    const { frames, tasks } = await page.evaluate((from, firstTask) => ({
      frames: window.boomvaleFrames.slice(from), tasks: window.boomvaleLongTasks.slice(firstTask),
    }), before.frames, before.tasks);
    const sorted = (key) => frames.filter((frame) => key in frame).map((frame) => frame[key])
      .sort((a, b) => a - b);
    const times = sorted('task');
    const taken = sorted('taken');
    const ticks = after.ticks - before.ticks;
    const expected = Math.floor(elapsed / 40);
    console.log(`busy play at ${width} x ${height} for ${(elapsed / 1000).toFixed(1)} s:` +
                ` ${(frames.length * 1000 / elapsed).toFixed(1)} frames a second`);
    console.log(`  ticks: ${ticks} of ${expected} (lost: ${Math.max(0, expected - ticks)})`);
    console.log(`  frame time (its task): median ${percentile(times, 0.5).toFixed(2)} ms,` +
                ` 99th percentile ${percentile(times, 0.99).toFixed(2)} ms`);
    const median = percentile(taken, 0.5);
    console.log(`  frame taken by the browser: median ${median.toFixed(2)} ms` +
                ` (${(median / quad.ms).toFixed(2)} x the quad)`);
    const longest = tasks.reduce((most, [, duration]) => Math.max(most, duration), 0);
    console.log(`  tasks over 50 ms: ${tasks.length} (longest ${longest.toFixed(0)} ms)`);
    console.log(`  audio underruns: ${after.underruns - before.underruns}`);
  }
});

await runTest('web bench on a phone', site, async (browser, url) => {
  const title = middle(titleReference(site, 844, 390, `${scratch}/bench-phone-title.png`));
  const visit = async () => {
    const opened = Date.now();
    const page = await browser.newPage();
    await page.emulate(phone(844, 390));
    await page.goto(url);
    await until('the title picture', async () =>
      meanDifference(middle(await cssPixels(page, `${scratch}/bench-phone.png`)), title) < 8);
    return { page, seconds: ((Date.now() - opened) / 1000).toFixed(2) };
  };
  const first = await visit();
  console.log(`phone-sized page, first visit, to the title picture: ${first.seconds} s`);
  await untilKept(first.page);
  await first.page.close();
  const again = await visit();
  if (!(await again.page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) {
    throw new Error('the revisit did not come from the kept site');
  }
  console.log(`phone-sized page, revisit from the kept site, to the title picture: ${again.seconds} s`);
});
