// The site as an installed app: the browser finds nothing against installing it and its icons
// are what the manifest says; after one visit it opens and plays with no server at all; and a
// new build served in place of the old one is what the next visit gets, whole, never a page of
// one build with files of the other.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, readFileSync, writeFileSync } from 'node:fs';
import {
  countColor, hud, hudGreen, meanDifference, openGame, pixels, runTest, serve, titleReference,
  until, untilKept, untilState,
} from './support.mjs';

const [site, scratch] = process.argv.slice(2);
const shot = `${scratch}/install.png`;

await runTest('installable', site, async (browser, url) => {
  const page = await openGame(browser, url);
  await untilState(page, 'running');
  await untilKept(page);
  const session = await page.target().createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { url: manifestUrl, errors, data } = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.theme_color && manifest.background_color);
  assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'));
  for (const wanted of ['192x192', '512x512']) {
    assert.ok(manifest.icons.some((icon) => icon.sizes === wanted), wanted);
  }
  // Each icon loads and has the size it claims, and is the icon generator's drawing (opaque
  // somewhere, not an empty square).
  const loaded = await page.evaluate(async (icons, base) => Promise.all(icons.map(async (icon) => {
    const image = new Image();
    image.src = new URL(icon.src, base).href;
    await image.decode();
    const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const alpha = context.getImageData(image.naturalWidth / 2, image.naturalHeight / 2, 1, 1).data[3];
    return { sizes: icon.sizes, got: `${image.naturalWidth}x${image.naturalHeight}`, alpha };
  })), manifest.icons, manifestUrl);
  for (const icon of loaded) {
    assert.equal(icon.got, icon.sizes);
    assert.equal(icon.alpha, 255);
  }
});

await runTest('offline', site, async (browser) => {
  const server = await serve(site);
  const page = await openGame(browser, server.url);
  await untilState(page, 'running');
  await untilKept(page);
  // No server, and the browser offline: the reload comes from the kept build.
  await server.close();
  await page.setOfflineMode(true);
  await page.reload();
  await untilState(page, 'running');
  const title = titleReference(site, 800, 600, `${scratch}/install-title.png`);
  await until('the title picture offline', async () =>
    meanDifference(await pixels(page, shot), title) < 8);
  await page.keyboard.press('Space');
  await until('play offline', async () => {
    const image = await pixels(page, shot);
    return countColor(image, hud(image), hudGreen) > 30;
  });
});

// A rebuild of `from` in `to`: the title picture longer by some bytes (after its end, which
// readers ignore), the page marked, and the service worker naming the new files and version, as
// the build would make them.
function rebuild(from, to) {
  cpSync(from, to, { recursive: true });
  appendFileSync(`${to}/First.jpg`, Buffer.alloc(1000));
  const page = readFileSync(`${to}/index.html`, 'utf8');
  writeFileSync(`${to}/index.html`, page.replace('<head>', '<head>\n<meta name="test-build" content="new">'));
  const sha = (name) => createHash('sha256').update(readFileSync(`${to}/${name}`)).digest('hex');
  let worker = readFileSync(`${to}/service_worker.js`, 'utf8');
  for (const name of ['First.jpg', 'index.html']) {
    worker = worker.replace(new RegExp(`\\['${name.replace('.', '\\.')}', '[0-9a-f]+'\\]`),
                            `['${name}', '${sha(name)}']`);
  }
  worker = worker.replace(/const version = '[0-9a-f]+'/, "const version = '00000000000000ff'");
  assert.notEqual(worker, readFileSync(`${from}/service_worker.js`, 'utf8'));
  writeFileSync(`${to}/service_worker.js`, worker);
}

await runTest('update', site, async (browser) => {
  const newSite = `${scratch}/install-new-site`;
  rebuild(site, newSite);
  const oldSize = readFileSync(`${site}/First.jpg`).length;
  // Which build the page runs: its own mark and the title picture's size in the game folder,
  // which must be of the same build.
  const build = (page) => page.evaluate(() => document.body.dataset.state === 'running' && {
    page: document.querySelector('meta[name="test-build"]') ? 'new' : 'old',
    picture: Module.FS.stat('/game/First.jpg').size,
  }).catch(() => null);
  const whole = (seen) => {
    if (seen) assert.equal(seen.picture, seen.page === 'new' ? oldSize + 1000 : oldSize, seen.page);
    return seen;
  };

  let server = await serve(site);
  const url = server.url;
  const first = await openGame(browser, url);
  await untilState(first, 'running');
  await untilKept(first);
  assert.deepEqual(whole(await build(first)).page, 'old');
  await first.close();

  // The new build served at the same address: the next visit opens from the kept old build, which
  // gives way to the new one as soon as that is kept, the page not played yet.
  await server.close();
  server = await serve(newSite, { port: Number(new URL(url).port) });
  try {
    const next = await openGame(browser, url);
    await until('the new build', async () => whole(await build(next))?.page === 'new', 120);
    assert.deepEqual(await next.evaluate(() => caches.keys()), ['boomvale-00000000000000ff']);
    await next.close();
    const last = await openGame(browser, url);
    await until('the new build again', async () => whole(await build(last))?.page === 'new');
  } finally {
    await server.close();
  }
});
