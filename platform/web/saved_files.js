// The player's saved files in the browser: the folder /saved kept in the browser's storage
// (IndexedDB, through Emscripten's IDBFS), read back before the game starts. The game's
// scores.dat is a link to its place there. Until the player has a table of their own, a
// scores.dat in the site folder is the table they start with, as the game's folder gives it on
// the desktops.
//
// A save makes its content from the file as the site has it newest and stores the folder back,
// under one lock that every tab of the site shares: two tabs never tear the table, and each builds
// on what the other saved. The game saves at its end as on the desktops; the page also saves when
// it is hidden, since a browser may end it without notice from then on.
//
// A page that is left has no time for the storage's round trips or the lock. So each saved file's
// newest content is also kept in the site's local storage, which every tab reads and writes at
// once: a save takes it as the file it builds on and leaves its own result there, in the same
// step. A left page's save thus builds on every other tab's, and reaches the stored folder with
// the next save or start of any tab.
Module.boomvaleStore = (() => {
  const folder = "/saved";
  const table = folder + "/scores.dat";
  const lockName = "boomvale-saved-files";
  let siteTable = null;  // the site's scores.dat, when it has one
  let pageSaving = false;

  const sync = populate => new Promise(done => FS.syncfs(populate, error => done(!error)));
  // Runs `work` (async) holding the lock all tabs share. Without the Web Locks API (a page that
  // is no secure context) a tab saves on its own.
  const locked = work => navigator.locks ? navigator.locks.request(lockName, work) : work();
  // Bytes as a string of Latin-1 characters, and back, for the local storage.
  const toText = bytes => Array.from(bytes, b => String.fromCharCode(b)).join("");
  const fromText = text => Uint8Array.from(text, c => c.charCodeAt(0));
  const newestKey = file => "boomvale-newest:" + file;
  // The game's own save between begin and end: it holds the lock meanwhile.
  let release = null;
  const taken = {};  // each file's content as this tab's last save took it, to see a change

  const api = {
    // Takes the newest content of `file` that any tab left into this tab's copy; true if there
    // was one. Without local storage (turned off by the player) each tab builds on the stored
    // folder as it read it. The site's table stands in for a table the player does not have yet.
    take(file) {
      let newest = null;
      try {
        newest = localStorage.getItem(newestKey(file));
      } catch (error) { /* no local storage */ }
      if (newest !== null) {
        FS.writeFile(file, fromText(newest));
      } else if (file === table && siteTable && !FS.analyzePath(table).exists) {
        FS.writeFile(table, siteTable);
      }
      taken[file] = FS.analyzePath(file).exists ? toText(FS.readFile(file)) : null;
      return newest !== null;
    },
    // Leaves this tab's `file` as the newest, unless the save changed nothing: then it would only
    // stand over what another tab left meanwhile. Where the local storage takes it not, none is
    // left: an older one would stand over what this save stores.
    leave(file) {
      const key = newestKey(file);
      const text = toText(FS.readFile(file));
      if (text === taken[file]) return;
      try {
        localStorage.setItem(key, text);
      } catch (error) {
        try { localStorage.removeItem(key); } catch (ignored) { /* no local storage at all */ }
      }
    },
    // Takes the lock and the stored folder as it is now; false when the storage cannot be read.
    async begin() {
      await new Promise(held => locked(() => new Promise(done => {
        release = done;
        held();
      })));
      return sync(true);
    },
    // Stores the folder and lets the lock go; false when the storage did not take it.
    async end() {
      const stored = await sync(false);
      const done = release;
      release = null;
      done();
      return stored;
    },
    // True while a save the page asked for runs: the game's own save is inside it then.
    pageSaving: () => pageSaving
  };

  // The game runs and has not ended (its end saved the table already).
  let ended = false;
  const game = () => Module.calledRun && !ended && Module["_boomvale_save_for_page"];
  const saveForPage = leaving => {
    pageSaving = true;
    try {
      Module["_boomvale_save_for_page"](leaving ? 1 : 0);
    } finally {
      pageSaving = false;
    }
  };
  // Stores the newest table (this page's own without local storage).
  const store = () => locked(async () => {
    api.take(table);
    await sync(false);
  });

  Module.preRun = [].concat(Module.preRun || [], () => {
    addOnExit(() => { ended = true; });
    addRunDependency("boomvale-saved-files");
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    fetch("scores.dat").then(r => r.ok ? r.arrayBuffer() : null).catch(() => null)
      .then(bytes => {
        if (bytes) siteTable = new Uint8Array(bytes);
        // The game's folder is the working folder the page made by now.
        const link = FS.cwd().replace(/\/$/, "") + "/scores.dat";
        if (FS.analyzePath(link).exists) FS.unlink(link);
        FS.symlink(table, link);
        // A table a left page did not store yet is stored now.
        return locked(async () => {
          const read = await sync(true);
          if (api.take(table) && read) await sync(false);
        });
      })
      .finally(() => removeRunDependency("boomvale-saved-files"));
  });

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState !== "hidden" || !game()) return;
    locked(async () => {
      if (!(await sync(true)) || !game()) return;  // the game may have ended meanwhile
      saveForPage(false);
      await sync(false);
    });
  });
  addEventListener("pagehide", event => {
    if (!game()) return;
    saveForPage(!event.persisted);
    store();
  });
  return api;
})();
