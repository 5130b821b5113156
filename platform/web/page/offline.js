// The site kept for playing offline (service_worker.js), registered once the game runs so that
// the first visit's title is not kept waiting by the caching. A page opened from an old build's
// cache while a new build was being served is replaced by the new one as soon as that is cached,
// if no one has played on it yet (no key, touch or gamepad); otherwise the new build waits for
// the next visit.
'use strict';
(() => {
  if (!('serviceWorker' in navigator)) return;
  const workers = navigator.serviceWorker;
  let played = false;
  for (const type of ['keydown', 'pointerdown']) {
    window.addEventListener(type, (event) => { if (event.isTrusted) played = true; }, true);
  }
  const padUsed = () => Array.from(navigator.getGamepads ? navigator.getGamepads() : [])
    .some((pad) => pad && pad.buttons.some((button) => button.pressed));
  window.addEventListener('gamepadconnected', () => { played = played || padUsed(); });

  const replaceWith = (worker) => {
    if (!workers.controller || played || padUsed()) return;
    workers.addEventListener('controllerchange', () => location.reload());
    worker.postMessage('take over');
  };
  const whenInstalled = (worker) => {
    if (!worker) return;
    if (worker.state === 'installed') {
      replaceWith(worker);
      return;
    }
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') replaceWith(worker);
    });
  };
  const register = () => {
    workers.register('service_worker.js', { updateViaCache: 'none' }).then((registration) => {
      whenInstalled(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', () => whenInstalled(registration.installing));
      // Whether a new build is served; offline, the kept one simply stays.
      registration.update().catch(() => {});
    }).catch(() => {});  // no worker (a private window may refuse one): the page plays online
  };

  const running = () => document.body && document.body.dataset.state === 'running';
  if (running()) {
    register();
    return;
  }
  const watch = new MutationObserver(() => {
    if (!running()) return;
    watch.disconnect();
    register();
  });
  watch.observe(document.documentElement, { subtree: true, attributeFilter: ['data-state'] });
})();
