// The game on a phone, emulated: touch, 3 device pixels a CSS pixel, in landscape and portrait.
// The touch controls (named, thumb-sized, clear of the head-up texts and the maze's middle) play
// it with fingers: a tap on the title starts, "Walk forward" held walks, a second finger's Bomb
// works while the first holds a direction, and the game over's name entry is a focused text field
// the phone types into. The canvas draws in device pixels, two at most a CSS pixel. A desktop
// page without touch has no controls.
import assert from 'node:assert/strict';
import { cpSync, writeFileSync } from 'node:fs';
import {
  countColor, cssPixels, hudGreen, meanDifference, middle, openGame, phone, runTest, scriptedPad,
  until, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/phone.png`;
const controlNames = ['Walk forward', 'Walk back', 'Turn left', 'Turn right', 'Bomb', 'Jump',
                      'Start', 'Leave the game', 'About'];

// The head-up texts: the game's window draws them 150 of its pixels from its right edge, two of
// them a CSS pixel here.
const hudArea = (image) => ({ x: image.width - 80, y: 0, width: 80, height: image.height / 2 });
const playing = async (page) => {
  const image = await cssPixels(page, shot);
  return countColor(image, hudArea(image), hudGreen) > 10;
};

// Fingers on the screen through the browser's touch input: `points` are all the fingers down
// after the change (ids keep fingers apart), none to lift every finger.
async function fingers(session, type, points) {
  await session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y, id]) => ({ x, y, id, radiusX: 5, radiusY: 5, force: 1 })),
  });
}

async function controls(page) {
  return page.evaluate((names) => names.map((name) => {
    const element = document.querySelector(`[aria-label="${name}"]`);
    if (!element || element.getClientRects().length === 0) return { name, shown: false };
    const box = element.getBoundingClientRect();
    return { name, shown: true, tag: element.tagName, x: box.x, y: box.y, width: box.width,
             height: box.height, cx: box.x + box.width / 2, cy: box.y + box.height / 2 };
  }), controlNames);
}

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
                          a.y < b.y + b.height && b.y < a.y + a.height;

// Each control a named button of at least 44 CSS pixels inside the page, none over another, over
// the head-up texts' corner or over the middle of the picture.
function checkLayout(found, width, height) {
  const hudCorner = { x: width - 80, y: 0, width: 80, height: 150 };
  const middle = { x: width * 0.3, y: height * 0.3, width: width * 0.4, height: height * 0.4 };
  for (const control of found) {
    assert.ok(control.shown, `${control.name} shown`);
    assert.equal(control.tag, 'BUTTON', control.name);
    assert.ok(control.width >= 44 && control.height >= 44, `${control.name} thumb-sized`);
    assert.ok(control.x >= 0 && control.y >= 0 && control.x + control.width <= width &&
              control.y + control.height <= height, `${control.name} inside the page`);
    assert.ok(!overlap(control, hudCorner), `${control.name} clear of the head-up texts`);
    assert.ok(!overlap(control, middle), `${control.name} clear of the middle`);
    for (const other of found) {
      if (other !== control) assert.ok(!overlap(control, other), `${control.name}, ${other.name}`);
    }
  }
}

// How much the middle of the picture changes in `ms`.
async function change(page, ms) {
  const before = middle(await cssPixels(page, shot));
  await new Promise((done) => setTimeout(done, ms));
  return meanDifference(before, middle(await cssPixels(page, shot)));
}

// The page on a phone of width x height, on the title; `prepare` as openGame's.
async function openPhone(browser, url, width, height, prepare = async () => {}) {
  const page = await openGame(browser, url, width, height, async (fresh) => {
    await fresh.emulate(phone(width, height));
    await prepare(fresh);
  });
  await untilState(page, 'running');
  return { page, session: await page.target().createCDPSession() };
}

const touch = async (session, control, ms) => {
  await fingers(session, 'touchStart', [[control.cx, control.cy, 1]]);
  await new Promise((done) => setTimeout(done, ms));
  await fingers(session, 'touchEnd', []);
};

// Opens the phone page on the title, with its controls laid out; starts play with a tap on the
// picture.
async function startByTap(browser, url, width, height) {
  const { page, session } = await openPhone(browser, url, width, height);
  const found = await controls(page);
  checkLayout(found, width, height);
  // The canvas in device pixels, at most two a CSS pixel.
  await until('the canvas in device pixels', () => page.evaluate((w, h) =>
    document.getElementById('canvas').width === 2 * w &&
    document.getElementById('canvas').height === 2 * h, width, height));
  await until('play after a tap on the title', async () => {
    if (await playing(page)) return true;
    await fingers(session, 'touchStart', [[width / 2, height / 2, 1]]);
    await fingers(session, 'touchEnd', []);
    await new Promise((done) => setTimeout(done, 300));
    return false;
  });
  const at = Object.fromEntries(found.map((control) => [control.name, control]));
  return { page, session, at };
}

// Walk forward held with a finger changes the view; standing still it stays as it is.
async function walks(page, session, at) {
  // The level's banner goes away first: it shows for the first 100 frames of play.
  await new Promise((done) => setTimeout(done, 5000));
  const still = await change(page, 1500);
  const forward = at['Walk forward'];
  await fingers(session, 'touchStart', [[forward.cx, forward.cy, 1]]);
  const walking = await change(page, 1500);
  await fingers(session, 'touchEnd', []);
  assert.ok(walking > 4 * still + 1, `the view changes while walking: ${walking}, ${still} still`);
}

const keysSeen = (page) => page.evaluate(() => window.keyLog.splice(0));
const logKeys = () => {
  window.keyLog = [];
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, (event) => window.keyLog.push(
      `${type} ${event.key} ${event.code} ${event.keyCode}`), true);
  }
};

// A table any final score beats: the game opens the name box at the game over.
const played = `${scratch}/phone-site`;
cpSync(site, played, { recursive: true });
writeFileSync(played + '/scores.dat', 'Low\t-5\r\n'.repeat(5), 'latin1');

await runTest('phone landscape', played, async (browser, url) => {
  const { page, session, at } = await startByTap(browser, url, 844, 390);
  await walks(page, session, at);
  await page.evaluate(logKeys);

  // One finger turns, the other holds Bomb: both keys held at once, as a keyboard gives them.
  // Slid across to the left arrow, the first finger turns the other way.
  const [turn, bomb, left] = [at['Turn right'], at.Bomb, at['Turn left']];
  await fingers(session, 'touchStart', [[turn.cx, turn.cy, 1]]);
  await fingers(session, 'touchStart', [[turn.cx, turn.cy, 1], [bomb.cx, bomb.cy, 2]]);
  await new Promise((done) => setTimeout(done, 150));
  await fingers(session, 'touchMove', [[left.cx, left.cy, 1], [bomb.cx, bomb.cy, 2]]);
  await fingers(session, 'touchEnd', []);
  assert.deepEqual(await keysSeen(page), [
    'keydown ArrowRight ArrowRight 39', 'keydown Control ControlLeft 17',
    'keydown ArrowLeft ArrowLeft 37', 'keyup ArrowRight ArrowRight 39',
    'keyup ArrowLeft ArrowLeft 37', 'keyup Control ControlLeft 17']);

  // The bomb bursts where the hero stood; two more lives lost the same way end the game, and the
  // name entry is a text field with the typing in it.
  const nameBox = '.bv-dialog[aria-label="Enter Your Name"]';
  await until('the name box', async () => {
    if (await page.$(nameBox)) return true;
    if (await playing(page)) {
      await fingers(session, 'touchStart', [[bomb.cx, bomb.cy, 2]]);
      await new Promise((done) => setTimeout(done, 100));
      await fingers(session, 'touchEnd', []);
    } else {
      await fingers(session, 'touchStart', [[422, 195, 1]]);
      await fingers(session, 'touchEnd', []);
    }
    await new Promise((done) => setTimeout(done, 500));
    return false;
  }, 180);
  assert.deepEqual(await page.evaluate(() => [document.activeElement.tagName,
    document.activeElement.type, document.activeElement.enterKeyHint]), ['INPUT', 'text', 'done']);
  assert.ok((await controls(page)).every((control) => !control.shown), 'no controls over the box');
  await page.keyboard.type('Thumb');
  await page.keyboard.press('Enter');
  await until('the name box gone', async () => !(await page.$(nameBox)));
  await until('the name on the table', async () => /^Thumb\t\d+\r\n/.test(await page.evaluate(
    () => new TextDecoder('latin1').decode(Module.FS.readFile('/game/scores.dat')))));
  await until('the controls back', async () => (await controls(page)).every((c) => c.shown));
});

// In portrait the game plays in that shape: the canvas fills the page, the controls fit in it.
await runTest('phone portrait', site, async (browser, url) => {
  const { page, session, at } = await startByTap(browser, url, 390, 844);
  await walks(page, session, at);

  // About shows the About box; a tap on Leave does not leave, a second's press does.
  await touch(session, at.About, 100);
  await until('the About box', () => page.$('.bv-dialog[aria-label^="About"]'));
  await page.keyboard.press('Enter');
  await until('the About box gone', async () => !(await page.$('.bv-dialog')));
  await touch(session, at['Leave the game'], 300);
  await new Promise((done) => setTimeout(done, 1500));
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  await touch(session, at['Leave the game'], 1300);
  await untilState(page, 'ended');
});

// A gamepad beside the touch controls: its Start starts play, a touch on Bomb then costs a life.
await runTest('phone with a gamepad', site, async (browser, url) => {
  const { page, session } = await openPhone(browser, url, 844, 390,
                                            (fresh) => fresh.evaluateOnNewDocument(scriptedPad));
  await page.evaluate(() => window.plugPad());
  const kStart = 9;
  await until('play after the pad\'s Start', async () => {
    await page.evaluate((button) => window.pressPad(button, true), kStart);
    await new Promise((done) => setTimeout(done, 200));
    await page.evaluate((button) => window.pressPad(button, false), kStart);
    return playing(page);
  });
  const bomb = (await controls(page)).find((control) => control.name === 'Bomb');
  await touch(session, bomb, 100);
  await until('the life lost to the bomb', async () => !(await playing(page)));
});

await runTest('desktop without touch controls', site, async (browser, url) => {
  const page = await openGame(browser, url, 800, 600);
  await untilState(page, 'running');
  assert.ok((await controls(page)).every((control) => !control.shown));
  assert.equal(await page.evaluate(() => document.getElementById('canvas').width), 800);
});
