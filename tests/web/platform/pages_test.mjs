// The browser's platform pieces in headless Chromium, each on a page of its own (built by
// scripts/test-web-platform.sh into the folder given as the argument): the page's dialogs, the
// music on FluidSynth's browser build, and the score table kept in the browser's storage.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, serve } from '../support.mjs';

const pages = process.argv[2];
const deadline = { timeout: 60000 };
let server, browser;

// What the site serves as its scores.dat: the text, or nothing.
function siteTable(text) {
  const file = join(pages, 'saved', 'scores.dat');
  if (text === null) rmSync(file, { force: true });
  else writeFileSync(file, text, 'latin1');
}

before(async () => {
  siteTable(null);
  server = await serve(pages);
  // A host name of the test's own, served over plain http: a site without a secure context.
  browser = await launch(['--host-resolver-rules=MAP boomvale.test 127.0.0.1']);
});

after(async () => {
  await browser?.close();
  await server?.close();
  siteTable(null);
});

async function open(page, folder, ready) {
  const tab = page || (await browser.newPage());
  await tab.goto(`${server.url}${folder}/`);
  await tab.waitForFunction(ready, deadline);
  return tab;
}

const latin1 = text => Buffer.from(text, 'latin1').toString('hex');

test('the name box is a dialog of the page that takes the typing; the ticks go on', async () => {
  const tab = await open(null, 'dialog', () => document.querySelector('.bv-dialog'));
  assert.equal(await tab.$eval('.bv-title span', e => e.textContent), 'Enter Your Name');
  assert.equal(await tab.evaluate(() => document.activeElement.className), 'bv-edit');
  const ticks = await tab.evaluate(() => Module.ticks || 0);
  await tab.keyboard.type('Zoë Quillx');
  await tab.keyboard.press('Backspace');
  await tab.waitForFunction(before => Module.ticks >= before + 5, deadline, ticks);
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => Module.results?.length === 1, deadline);
  // Enter gives the default button's 1 and the name as the desktop stores it, in Windows-1252.
  assert.deepEqual(await tab.evaluate(() => Module.results[0]),
                   { command: 1, text: latin1('Zoë Quill') });
  await tab.close();
});

test('Escape cancels the name box and the About box; the keys go back to the page', async () => {
  const tab = await open(null, 'dialog', () => document.querySelector('.bv-dialog'));
  await tab.keyboard.type('Ann');
  await tab.keyboard.press('Escape');
  await tab.waitForSelector('.bv-dialog[aria-label="About Mazeburst"]', deadline);
  assert.equal(await tab.$eval('.bv-text', e => e.textContent), 'Mazeburst Version 1.0');
  assert.equal(await tab.$eval('.bv-default', e => e.textContent), 'OK');
  await tab.keyboard.press('Escape');
  await tab.waitForFunction(() => Module.results?.length === 2, deadline);
  assert.deepEqual(await tab.evaluate(() => Module.results),
                   [{ command: 2, text: '' }, { command: 2, text: '' }]);
  // The next name box is shown; a click on its page around it leaves the keys in the box.
  await tab.waitForSelector('.bv-dialog[aria-label="Enter Your Name"]', deadline);
  await tab.mouse.click(2, 2);
  await tab.keyboard.type('Bo');
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => Module.results?.length === 3, deadline);
  assert.deepEqual(await tab.evaluate(() => Module.results[2]), { command: 1, text: latin1('Bo') });
  // The About box's OK is a button of the page.
  await tab.waitForSelector('.bv-dialog[aria-label="About Mazeburst"]', deadline);
  await tab.click('.bv-button');
  await tab.waitForFunction(() => Module.results?.length === 4, deadline);
  assert.equal(await tab.evaluate(() => Module.results[3].command), 1);
  // A box over the name box takes the keys and gives them back to it; the name typed so far is
  // what the game's end would keep.
  await tab.waitForSelector('.bv-dialog[aria-label="Enter Your Name"]', deadline);
  await tab.keyboard.type('Ann');
  await tab.evaluate(() => { Module.askBox = true; });
  await tab.waitForSelector('.bv-dialog[aria-label="Boomvale"]', deadline);
  assert.equal(await tab.evaluate(() => document.activeElement.className), 'bv-shade');
  await tab.evaluate(() => Module._report_typed());
  assert.equal(await tab.evaluate(() => Module.typed), latin1('Ann'));
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => document.querySelectorAll('.bv-dialog').length === 1, deadline);
  assert.equal(await tab.evaluate(() => document.activeElement.className), 'bv-edit');
  await tab.keyboard.type('e');
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => Module.results?.length === 5, deadline);
  assert.deepEqual(await tab.evaluate(() => Module.results[4]),
                   { command: 1, text: latin1('Anne') });
  await tab.waitForSelector('.bv-dialog[aria-label="About Mazeburst"]', deadline);
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => Module.results?.length === 6, deadline);
  // A gamepad's A is Enter in a dialog, as on the desktop.
  await tab.waitForSelector('.bv-dialog[aria-label="Enter Your Name"]', deadline);
  await tab.keyboard.type('Pad');
  await tab.evaluate(() =>
    Module._pad_enter(Number(document.querySelector('.bv-dialog').dataset.window)));
  await tab.waitForFunction(() => Module.results?.length === 7, deadline);
  assert.deepEqual(await tab.evaluate(() => Module.results[6]),
                   { command: 1, text: latin1('Pad') });
  await tab.close();
});

test('the piece plays on FluidSynth with the SoundFont, as heard samples', async () => {
  const tab = await open(null, 'music', () => Module.result);
  const result = await tab.evaluate(() => Module.result);
  assert.equal(result.connected, 0);
  assert.equal(result.opened, 1);
  assert.equal(result.renderedFrames, 3 * 44100 - (3 * 44100) % 1024);
  assert.ok(result.loudFrames > result.renderedFrames / 2, JSON.stringify(result));
  console.log(`three seconds of music rendered in ${result.renderMs.toFixed(0)} ms`);
  await tab.close();
});

test('the score table: the site\'s first, two tabs losing no entry, kept when hidden or left',
     async () => {
  const context = await browser.createBrowserContext();  // storage of its own
  const ready = () => Module.startTable !== undefined;
  const save = (tab, line) =>
    tab.evaluate(l => Module.ccall('save_line', 'number', ['string'], [l], { async: true }), line);
  siteTable('Site\t5\r\n');
  const first = await open(await context.newPage(), 'saved', ready);
  assert.equal(await first.evaluate(() => Module.startTable), 'Site\t5\r\n');
  const second = await open(await context.newPage(), 'saved', ready);
  const twice = async (tab, a, b) => [await save(tab, a), await save(tab, b)];
  const saved = await Promise.all([twice(first, 'Ann', 'Cid'), twice(second, 'Bob', 'Dee')]);
  assert.deepEqual(saved.flat(), [1, 1, 1, 1]);
  const third = await open(await context.newPage(), 'saved', ready);
  const lines = (await third.evaluate(() => Module.startTable)).split('\r\n');
  assert.deepEqual(lines.slice().sort(), ['', 'Ann', 'Bob', 'Cid', 'Dee', 'Site\t5']);
  assert.equal(lines[0], 'Site\t5');
  // A page hidden behind another saves what its game holds.
  await third.evaluate(() => Module.ccall('save_at_exit', null, ['string'], ['Eve']));
  const fourth = await open(await context.newPage(), 'saved', ready);
  assert.match(await fourth.evaluate(() => Module.startTable), /\r\nEve\r\n$/);
  // A page left (here: reloaded) saves too, and the next start has it.
  await fourth.evaluate(() => Module.ccall('save_at_exit', null, ['string'], ['Fay']));
  await fourth.reload();
  await fourth.waitForFunction(ready, deadline);
  assert.match(await fourth.evaluate(() => Module.startTable), /Eve\r\nFay\r\n$/);
  // The player's own table stands: the site's no longer counts.
  siteTable('Other\t9\r\n');
  const fifth = await open(await context.newPage(), 'saved', ready);
  assert.match(await fifth.evaluate(() => Module.startTable), /^Site\t5\r\n/);
  // Two pages left at once, the first with a line and the second with none: the second's save
  // builds on the first's, not on its own copy of the table.
  const leaving = await open(await context.newPage(), 'saved', ready);
  const idle = await open(await context.newPage(), 'saved', ready);
  await leaving.evaluate(() => Module.ccall('save_at_exit', null, ['string'], ['Gus']));
  await leaving.close({ runBeforeUnload: true });
  await idle.close({ runBeforeUnload: true });
  const sixth = await open(await context.newPage(), 'saved', ready);
  assert.match(await sixth.evaluate(() => Module.startTable), /Fay\r\nGus\r\n$/);
  siteTable(null);
  await context.close();
});

// Storage faults, each injected into every page of a profile of its own before the page's
// scripts run. In each, a page saves a line as the game's end does, a line soon after a change,
// a line when it is left, and a line whose save is still waiting when the page is closed; the next
// page starts with all four, or, where the browser keeps nothing, the saves end at once and the
// page says so.
const key = 'boomvale-saved:scores.dat';
const faults = [
  { what: 'local storage throwing', fault: () => {
    for (const m of ['getItem', 'setItem', 'removeItem']) {
      Storage.prototype[m] = () => { throw new DOMException('refused', 'SecurityError'); };
    }
  } },
  { what: 'local storage full', fault: () => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  } },
  { what: 'local storage holding a stranger\'s value', first: k => {
    localStorage.setItem(k, '{"generation":"9","text":7}');
  } },
  { what: 'IndexedDB missing', fault: () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  } },
  { what: 'IndexedDB refusing', fault: () => {
    IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
  } },
  { what: 'IndexedDB never answering', fault: () => { IDBFactory.prototype.open = () => ({}); } },
  { what: 'IndexedDB failing mid-save', fault: () => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('failed', 'UnknownError'); };
  } },
  // The deletion waits for the page to let its connection go.
  { what: 'IndexedDB deleted while the page runs', during: tab => tab.evaluate(() =>
    new Promise((done, fail) => {
      indexedDB.deleteDatabase('boomvale-saved-files').onsuccess = () => done();
      setTimeout(() => fail(new Error('the page kept the database from being deleted')), 10000);
    })) },
  { what: 'site data cleared while the page runs', during: async (tab) => {
    const session = await tab.createCDPSession();
    await session.send('Storage.clearDataForOrigin',
                       { origin: new URL(tab.url()).origin, storageTypes: 'indexeddb' });
  } },
  { what: 'Web Locks refused', fault: () => {
    Object.defineProperty(Navigator.prototype, 'locks', {
      get() { throw new DOMException('denied', 'SecurityError'); } });
  } },
  { what: 'nothing kept at all', keepsNothing: true, fault: () => {
    for (const m of ['getItem', 'setItem', 'removeItem']) {
      Storage.prototype[m] = () => { throw new DOMException('refused', 'SecurityError'); };
    }
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  } },
];

test('the score table survives every storage fault the browser allows', async () => {
  const ready = () => Module.startTable !== undefined;
  for (const c of faults) {
    const context = await browser.createBrowserContext();
    const page = async (first) => {
      const tab = await context.newPage();
      if (c.fault) await tab.evaluateOnNewDocument(c.fault);
      if (first && c.first) await tab.evaluateOnNewDocument(c.first, key);
      return open(tab, 'saved', ready);
    };
    const tab = await page(true);
    const saved = await tab.evaluate(() => Module.ccall('save_line', 'number', ['string'], ['Ann'],
                                                        { async: true }));
    assert.equal(saved, c.keepsNothing ? 0 : 1, c.what);
    if (c.during) await c.during(tab);
    await tab.evaluate(() => Module.ccall('change', null, ['string'], ['Bob']));
    if (!c.keepsNothing) {
      await tab.waitForFunction(() => !Module.ccall('pending_line', 'number', [], []), deadline);
    }
    await tab.evaluate(() => Module.ccall('save_at_exit', null, ['string'], ['Cid']));
    // A save of the game's own, still waiting when the page is closed.
    await tab.evaluate(() => { Module.ccall('save_line', 'number', ['string'], ['Dee'],
                                            { async: true }); });
    const said = await tab.evaluate(() => document.body.dataset.storage);
    await tab.close({ runBeforeUnload: true });
    const next = await page(false);
    const start = await next.evaluate(() => Module.startTable);
    if (c.keepsNothing) {
      assert.equal(start, '', c.what);
      assert.equal(said, 'none', `${c.what}: the page says that it keeps nothing`);
    } else {
      assert.deepEqual(start.split('\r\n').sort(), ['', 'Ann', 'Bob', 'Cid', 'Dee'], c.what);
      assert.equal(said, undefined, `${c.what}: a store kept the table`);
    }
    await context.close();
  }
});

// A page behind others draws no frames: waits on it poll by time.
const inBackground = { ...deadline, polling: 100 };

// Four pages of the site, each with a change of its own made at the same moment (a name entered),
// saved in turn and then closed at once, and four pages whose games end at the same moment: every
// line is kept, on 127.0.0.1 and on a host name over plain http (no secure context, so no Web
// Locks).
test('four pages changing at once keep every change, secure context or not', async () => {
  const ready = () => Module.startTable !== undefined;
  for (const host of ['127.0.0.1', 'boomvale.test']) {
    const context = await browser.createBrowserContext();
    const url = `${server.url.replace('127.0.0.1', host)}saved/`;
    const four = () => Promise.all([0, 1, 2, 3].map(async () => {
      const tab = await context.newPage();
      await tab.goto(url);
      await tab.waitForFunction(ready, inBackground);
      return tab;
    }));
    let tabs = await four();
    assert.equal(await tabs[0].evaluate(() => isSecureContext), host === '127.0.0.1');
    await Promise.all(tabs.map((tab, i) =>
      tab.evaluate(line => Module.ccall('change', null, ['string'], [line]), `Change${i}`)));
    await Promise.all(tabs.map(tab =>
      tab.waitForFunction(() => !Module.ccall('pending_line', 'number', [], []), inBackground)));
    await Promise.all(tabs.map(tab => tab.close({ runBeforeUnload: true })));
    tabs = await four();
    const ends = await Promise.all(tabs.map((tab, i) => tab.evaluate(line =>
      Module.ccall('save_line', 'number', ['string'], [line], { async: true }), `End${i}`)));
    assert.deepEqual(ends, [1, 1, 1, 1]);
    await Promise.all(tabs.map(tab => tab.close({ runBeforeUnload: true })));
    const next = await context.newPage();
    await next.goto(url);
    await next.waitForFunction(ready, deadline);
    const lines = (await next.evaluate(() => Module.startTable)).split('\r\n').sort();
    assert.deepEqual(lines, ['', 'Change0', 'Change1', 'Change2', 'Change3',
                             'End0', 'End1', 'End2', 'End3'], host);
    await context.close();
  }
});
