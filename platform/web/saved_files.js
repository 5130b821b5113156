// The player's saved files in the browser: the folder /saved kept in the browser's storage
// (IndexedDB, through Emscripten's IDBFS), read back before the game starts. The game's
// scores.dat is a link to its place there. Until the player has a table of their own, a
// scores.dat in the site folder is the table they start with, as the game's folder gives it on
// the desktops.
//
// Every save takes the stored folder as it is now, makes its content from that and stores it
// back, all under one lock that every tab of the site shares: two tabs never tear the table, and
// each builds on what the other saved. The game saves at its end as on the desktops; the page
// also saves when it is hidden, since a browser may end it without notice from then on.
//
// A page that is left has no time for the storage's round trips: it makes the table from its own
// copy of the folder (which the other tabs' saves keep fresh) and leaves it as a note in the
// site's local storage, which is written at once. Whoever takes the lock next (another tab's save,
// the next start) stores the note first.
Module.boomvaleStore = (() => {
  const folder = "/saved";
  const table = folder + "/scores.dat";
  const noteKey = "boomvale-unsaved-scores";
  const news = typeof BroadcastChannel === "function" ? new BroadcastChannel(noteKey) : null;
  let siteTable = null;  // the site's scores.dat, when it has one
  let pageSaving = false;

  const sync = populate => new Promise(done => FS.syncfs(populate, error => done(!error)));
  // Runs `work` (async) holding the lock all tabs share. Without the Web Locks API (a page that
  // is no secure context) a tab saves on its own.
  const locked = work => navigator.locks ? navigator.locks.request(noteKey, work) : work();
  // Bytes as a string of Latin-1 characters, and back, for the local storage.
  const toNote = bytes => Array.from(bytes, b => String.fromCharCode(b)).join("");
  const fromNote = text => Uint8Array.from(text, c => c.charCodeAt(0));
  // After reading the stored folder: the site's table stands in for a table the player does not
  // have yet, and a note a left page wrote takes its place. Returns the note taken in, or null.
  const settle = () => {
    const note = localStorage.getItem(noteKey);
    if (note !== null) {
      FS.writeFile(table, fromNote(note));
    } else if (siteTable && !FS.analyzePath(table).exists) {
      FS.writeFile(table, siteTable);
    }
    return note;
  };
  // Stores the folder; a note it took in is dropped once stored (unless a newer one came), and the
  // other tabs read the folder anew.
  const store = async note => {
    const stored = await sync(false);
    if (stored && note !== null && localStorage.getItem(noteKey) === note) {
      localStorage.removeItem(noteKey);
    }
    if (stored && news) news.postMessage("saved");
    return stored;
  };
  // The game's own save between begin and end: it holds the lock meanwhile.
  let release = null;

  const api = {
    // Takes the lock and the stored folder as it is now; false when the storage cannot be read.
    async begin() {
      await new Promise(held => locked(() => new Promise(done => {
        release = done;
        held();
      })));
      const read = await sync(true);
      api.note = read ? settle() : null;
      return read;
    },
    // Stores the folder and lets the lock go; false when the storage did not take it.
    async end() {
      const stored = await store(api.note);
      const done = release;
      release = null;
      done();
      return stored;
    },
    // True while a save the page asked for runs: the game's own save is inside it then.
    pageSaving: () => pageSaving,
    note: null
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
        return locked(async () => {
          const read = await sync(true);
          const note = settle();
          if (read && note !== null) await store(note);
        });
      })
      .finally(() => removeRunDependency("boomvale-saved-files"));
  });

  // Another tab saved: this tab's copy follows, so that a table it leaves in a note has it.
  if (news) news.onmessage = () => locked(() => sync(true).then(settle));

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState !== "hidden" || !game()) return;
    locked(async () => {
      if (!(await sync(true)) || !game()) return;  // the game may have ended meanwhile
      const note = settle();
      saveForPage(false);
      await store(note);
    });
  });
  addEventListener("pagehide", event => {
    if (!game()) return;
    saveForPage(!event.persisted);
    if (FS.analyzePath(table).exists) localStorage.setItem(noteKey, toNote(FS.readFile(table)));
    locked(async () => {
      if (await sync(true)) await store(settle());
    });
  });
  return api;
})();
