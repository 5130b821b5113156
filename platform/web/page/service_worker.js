// The site's service worker: keeps one whole build of the game for playing offline and opening at
// once. The build (cmake/web_offline.cmake) names every file with its SHA-256; the worker caches
// exactly those files, checked, under the build's version, and serves the site from that cache
// alone, so a page never runs with files of two builds. A new build served is a new worker: it
// caches the new build beside the old one and takes over once no page of the old one is open
// (or at once when the only one is a page still untouched on its title, see offline.js), then
// drops the old cache.
'use strict';
const version = '@BOOMVALE_SITE_VERSION@';
const files = new Map([@BOOMVALE_SITE_FILES@]);
const cacheName = `boomvale-${version}`;
const scope = new URL('./', self.location).pathname;

const hex = (digest) => Array.from(new Uint8Array(digest),
                                   (byte) => byte.toString(16).padStart(2, '0')).join('');

// A file served of another build than this worker's (the server changed builds meanwhile) fails
// the install: the next visit tries again with the worker that names it.
async function keep(cache, name, sha) {
  const response = await fetch(name, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== sha) {
    throw new Error(`${name} is not of build ${version}`);
  }
  await cache.put(name, new Response(body, { headers: response.headers }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      await Promise.all([...files].map(([name, sha]) => keep(cache, name, sha)));
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('boomvale-') && name !== cacheName)
    .map((name) => caches.delete(name)))));
});

// The page asks when it has not been played yet: replaced then, nothing is lost. Another open
// page of the old build keeps it until that page is closed.
self.addEventListener('message', (event) => {
  if (event.data !== 'take over') return;
  event.waitUntil(self.clients.matchAll({ type: 'window' }).then((pages) => {
    if (pages.length <= 1) return self.skipWaiting();
    return undefined;
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin ||
      !url.pathname.startsWith(scope)) {
    return;
  }
  let name = url.pathname.slice(scope.length);
  if (request.mode === 'navigate' && name === '') name = 'index.html';
  if (!files.has(name)) return;  // not the build's (a scores.dat put beside it): the network's
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(name))
    .then((response) => response || fetch(request)));
});
