// The player's saved files in the browser (the game's scores.dat), each kept twice in the site's
// storage: in local storage, written at once in the step of the page's script that made the
// content, and in IndexedDB, written after it as a best effort. Every copy carries a generation
// number, and the newest copy wins whichever store holds it: a store that is refused, full or
// failing leaves the table to the other, and a stale copy never stands over a newer one. Until the
// player has a table of their own, a scores.dat in the site folder is the table they start with,
// as the game's folder gives it on the desktops.
//
// Several tabs: the game's save makes its content from the newest copy and stores the result
// with the next generation inside one IndexedDB transaction, which the browser runs for one tab
// at a time, secure context or not; so each tab makes its changes on the other's table, as two
// desktop games in one folder do. The same happens soon after the game changed the table (a name
// entered, the table cleared), since a browser may discard a page or lose it in a crash without
// telling it. A page that is hidden or left has no time to wait: it saves on the newest copy it
// can see at once.
//
// Nothing waits for ever: a store that does not answer within two seconds is given up for that
// step, and the game goes on with what the other holds, as the desktop's save gives up a lock.
Module.boomvaleStore = (() => {
  const table = boomvaleNames.scoreFile;
  const boundMs = 2000;
  const maxText = 1 << 20;  // the game reads no more of a table than its first MiB
  const databaseName = 'boomvale-saved-files';
  const storeName = 'files';
  const localKey = file => 'boomvale-saved:' + file;
  // Where the game kept the table before copies had generations.
  const oldLocalKey = file => 'boomvale-newest:' + file;
  const oldDatabase = { name: '/saved', store: 'FILE_DATA', key: file => '/saved/' + file };

  const fileOf = path => path.replace(/^.*\//, '');
  // Bytes as a string of Latin-1 characters, and back.
  const toText = bytes => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return text;
  };
  const fromText = text => Uint8Array.from(text, c => c.charCodeAt(0));
  // A copy as stored, { generation, text }; anything else (a stranger's value) is none.
  const copyOf = value =>
    value && Number.isSafeInteger(value.generation) && value.generation >= 0 &&
    typeof value.text === 'string' && value.text.length <= maxText
      ? { generation: value.generation, text: value.text } : null;
  // The newer of two copies (either may be missing); the first of two alike.
  const newer = (a, b) => (b && (!a || b.generation > a.generation) ? b : a);
  // What `promise` gives, or `fallback` when it takes longer than a store may.
  const bounded = (promise, fallback) => Promise.race(
    [promise, new Promise(done => setTimeout(() => done(fallback), boundMs))]);

  function readLocal(file) {
    try {
      return copyOf(JSON.parse(localStorage.getItem(localKey(file))));
    } catch (refused) {
      return null;
    }
  }
  function writeLocal(file, copy) {
    try {
      localStorage.setItem(localKey(file), JSON.stringify(copy));
      return true;
    } catch (refusedOrFull) {
      return false;
    }
  }

  // The database, opened once and again after the browser closed it (site data cleared, another
  // tab deleting it); null when refused or when it does not answer in time.
  let opening = null;
  let openDatabase = null;  // the connection, once open
  function database() {
    if (!opening) {
      const attempt = new Promise(done => {
        let request;
        try {
          request = indexedDB.open(databaseName, 1);
        } catch (missingOrRefused) {
          done(null);
          return;
        }
        request.onupgradeneeded = () => request.result.createObjectStore(storeName);
        request.onsuccess = () => {
          const db = request.result;
          const forget = () => {
            db.close();
            if (openDatabase === db) openDatabase = null;
            if (opening === attempt) opening = null;
          };
          db.onversionchange = forget;
          db.onclose = forget;
          openDatabase = db;
          done(db);
        };
        request.onerror = event => {
          event.preventDefault();
          if (opening === attempt) opening = null;
          done(null);
        };
      });
      opening = attempt;
    }
    return bounded(opening, null);
  }

  // A page being left has no time to read before it writes: it leaves its copy under a key of its
  // own beside the file's, which the next transaction on the file takes in if it is the newest.
  const pageKey = Date.now().toString(36) + Math.random().toString(36).slice(2);
  const leftCopies = file => IDBKeyRange.bound(file + '#', file + '#\uffff');
  function leaveCopy(file, copy) {
    try {
      const transaction = openDatabase.transaction(storeName, 'readwrite');
      transaction.objectStore(storeName).put(copy, file + '#' + pageKey);
      if (transaction.commit) transaction.commit();
    } catch (closedOrFailing) { /* local storage holds it, if anything does */ }
  }

  // One transaction on `file`'s stored copy (the newest of its own and those pages left):
  // `make(stored)` is called with it and gives the copy to store in its place (null for none),
  // which is stored only when it is newer. Resolves to whether the database answered.
  async function transact(file, make) {
    for (let attempt = 0; attempt < 2; ++attempt) {
      const db = await database();
      if (!db) return false;
      let store;
      try {
        store = db.transaction(storeName, 'readwrite').objectStore(storeName);
      } catch (closed) {
        // A connection the browser closed under the page: the next attempt opens a new one.
        if (openDatabase === db) {
          openDatabase = null;
          opening = null;
        }
        continue;
      }
      return bounded(new Promise(done => {
        const copies = store.getAll(IDBKeyRange.bound(file, file + '#\uffff'));
        copies.onsuccess = () => {
          const stored = copies.result.map(copyOf).reduce(newer, null);
          const keep = newer(stored, make(stored));
          if (keep && (keep !== stored || copies.result.length > 1)) {
            try {
              store.delete(leftCopies(file));
              store.put(keep, file);
            } catch (failed) { /* the transaction ends with nothing stored */ }
          }
        };
        store.transaction.oncomplete = () => done(true);
        store.transaction.onabort = () => done(false);
      }), false);
    }
    return false;
  }

  // The newest copy this tab has seen of each file, from any store: a page that must save at once
  // builds on it where local storage is refused.
  const known = {};
  // The save being made: the stored copy it builds on, whether IndexedDB takes its result in the
  // same step, and what it kept.
  let current = null;
  const base = {};  // per file, the copy the save being made builds on
  let pageSaving = false;

  // Makes a save now with `run` (the game's own code, which calls takeNewest and keepAsNewest).
  function make(run, stored, storable) {
    current = { stored, storable, kept: null, local: false };
    try {
      return Object.assign(current, { made: !!run() });
    } finally {
      current = null;
    }
  }

  // Whether a store keeps what a save made (or it changed nothing).
  const kept = made => !made.kept || made.local || made.storable;
  // Saves in flight, each able to be made at once should the page be left meanwhile.
  const waiting = new Map();
  // A save that may wait: made inside the transaction that stores it, or on local storage's copy
  // where IndexedDB is refused or does not answer. Resolves to whether a store keeps it.
  async function saveInTurn(file, run) {
    let made = null;
    const makeOnce = (stored, storable) => {
      if (!made) made = make(run, stored, storable);
      return made.made ? made.kept : null;
    };
    const now = () => makeOnce(null, openDatabase !== null);
    waiting.set(now, file);
    try {
      await transact(file, stored => makeOnce(stored, true));
      if (!made) makeOnce(null, false);
      const done = made.made && kept(made);
      if (!done) noStorage();
      return done;
    } finally {
      waiting.delete(now);
    }
  }
  // A save that cannot wait: made on the newest copy at hand, kept in local storage and left to
  // IndexedDB.
  function saveAtOnce(file, run) {
    const made = make(run, null, openDatabase !== null);
    if (made.kept && openDatabase) leaveCopy(file, made.kept);
    if (!kept(made)) noStorage();
  }

  // Runs the game's exit hook for the page (a save of each file it keeps).
  function runHook(leaving) {
    pageSaving = true;
    try {
      Module['_boomvale_save_for_page'](leaving ? 1 : 0);
      return true;
    } finally {
      pageSaving = false;
    }
  }
  let ended = false;
  const gameRunning = () => Module.calledRun && !ended;

  // Said once, quietly, where the browser keeps nothing for the site.
  let told = false;
  function noStorage() {
    if (told) return;
    told = true;
    document.body.dataset.storage = 'none';
    const note = document.createElement('div');
    note.setAttribute('role', 'status');
    note.textContent = 'This browser keeps no data for this site: the scores last only while ' +
                       'the page is open.';
    note.style.cssText = 'position:fixed;left:0;right:0;bottom:0;padding:.4em;font:14px sans-serif;' +
                         'color:#ddd;background:rgba(0,0,0,.6);text-align:center;' +
                         'pointer-events:none;transition:opacity 2s';
    document.body.appendChild(note);
    setTimeout(() => { note.style.opacity = '0'; }, 10000);
  }

  const api = {
    // Puts the newest copy of the file at `path` for the save being made to build on.
    takeNewest(path) {
      const file = fileOf(path);
      const newest = newer(newer(current.stored, readLocal(file)), known[file]);
      base[file] = newest;
      known[file] = newest;
      if (newest) {
        FS.writeFile(path, fromText(newest.text));
      } else if (FS.analyzePath(path).exists) {
        FS.unlink(path);
      }
    },
    // Keeps what the save made at `path` as the newest copy: in local storage at once, and for
    // IndexedDB. A save that changed nothing keeps nothing. False when no store will hold it.
    keepAsNewest(path) {
      const file = fileOf(path);
      const text = toText(FS.readFile(path));
      const from = base[file];
      if (from && from.text === text) return true;
      current.kept = { generation: (from ? from.generation : 0) + 1, text };
      current.local = writeLocal(file, current.kept);
      // What no store takes is not built on: the game makes its changes again at its next save.
      if (!kept(current)) return false;
      known[file] = current.kept;
      return true;
    },
    // The game's own save: resolves to whether a store kept it.
    save: path => saveInTurn(fileOf(path), () => Module['_boomvale_compose_saved_file']()),
    // Soon after the game changed what it saves.
    saveSoon() {
      setTimeout(() => { if (gameRunning()) saveInTurn(table, () => runHook(false)); });
    },
    // True while a save the page asked for runs: the game's own save is inside it then.
    pageSaving: () => pageSaving,
  };

  // The copy the player had before copies had generations, as the oldest generation.
  async function oldCopy(file) {
    let text = null;
    try {
      text = localStorage.getItem(oldLocalKey(file));
    } catch (refused) { /* none */ }
    // The old database is tried only where the new one answers: one that hangs hangs both.
    if (text === null && openDatabase) {
      text = await bounded(new Promise(done => {
        let request;
        try {
          request = indexedDB.open(oldDatabase.name);
        } catch (missing) {
          done(null);
          return;
        }
        // Never made: nothing to take, and nothing to leave behind.
        request.onupgradeneeded = () => request.transaction.abort();
        request.onerror = event => { event.preventDefault(); done(null); };
        request.onsuccess = () => {
          const db = request.result;
          try {
            const get = db.transaction(oldDatabase.store).objectStore(oldDatabase.store)
              .get(oldDatabase.key(file));
            get.onsuccess = () => done(get.result && get.result.contents
              ? toText(new Uint8Array(get.result.contents).subarray(0, maxText)) : null);
            get.onerror = () => done(null);
          } catch (noStore) {
            done(null);
          }
          db.close();
        };
      }), null);
    }
    return text === null ? null : copyOf({ generation: 0, text });
  }

  // The site's own scores.dat, as far as the game reads it; null when it has none or it does not
  // come in time.
  async function siteCopy(file) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), boundMs);
    try {
      const response = await fetch(file, { signal: abort.signal });
      if (!response.ok || !response.body) return null;
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      while (length < maxText) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        length += value.length;
      }
      reader.cancel();
      const bytes = new Uint8Array(Math.min(length, maxText));
      let at = 0;
      for (const part of parts) {
        bytes.set(part.subarray(0, bytes.length - at), at);
        at += Math.min(part.length, bytes.length - at);
      }
      return { generation: 0, text: toText(bytes) };
    } catch (missingOrLate) {
      return null;
    } finally {
      clearTimeout(timer);
    }
  }

  // The start: the newest copy of the table becomes the game folder's scores.dat, and each store
  // gets it where it lacks it.
  async function start() {
    const local = readLocal(table);
    let stored = null;
    await transact(table, copy => { stored = copy; return null; });
    const newest = newer(local, stored) || (await oldCopy(table)) || (await siteCopy(table));
    known[table] = newest;
    if (!openDatabase && !writeLocal(table + '.probe', {})) noStorage();
    try {
      localStorage.removeItem(localKey(table + '.probe'));
    } catch (refused) { /* told above */ }
    if (!newest) return;
    FS.writeFile(table, fromText(newest.text));
    if (newest !== local) writeLocal(table, newest);
    if (newest !== stored) transact(table, () => newest);
  }

  Module.preRun = [].concat(Module.preRun || [], () => {
    addOnExit(() => { ended = true; });
    addRunDependency('boomvale-saved-files');
    start().catch(error => console.error(error))
      .finally(() => removeRunDependency('boomvale-saved-files'));
  });

  // Hidden (another tab, the phone's home screen): the game saves, and may be discarded from then
  // on without a word. Left (closed, reloaded, or kept in the back-forward cache, from which it
  // may come back and go on): there is no time to wait, so the game saves at once, and so does a
  // save of its own that was waiting.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && gameRunning()) {
      saveInTurn(table, () => runHook(false));
    }
  });
  addEventListener('pagehide', event => {
    // (No destructuring in for-of here: the build's minifier drops it.)
    waiting.forEach((file, now) => {
      const copy = now();
      if (copy && openDatabase) leaveCopy(file, copy);
    });
    if (gameRunning()) saveAtOnce(table, () => runHook(!event.persisted));
  });
  return api;
})();
