// What the page says while the game loads, and what it says when it cannot: the files on their
// way and how much of them is in, a file that fails or stops coming named, and faults put in
// words a player can act on. Loaded by the page before the program.
'use strict';

const loading = (() => {
  // A file from which nothing has come for this long is named as stalled (until more comes).
  const stallMs = 8000;
  const files = new Map();  // name -> { loaded, total, music, done }
  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);

  function element(id) {
    return document.getElementById(id);
  }

  // The program and the game folder, which the title waits for; the music loads behind it.
  function showProgress() {
    let loaded = 0;
    let total = 0;
    let pending = 0;
    for (const file of files.values()) {
      if (file.music) continue;
      loaded += file.loaded;
      total += Math.max(file.total, file.loaded);
      if (!file.done) ++pending;
    }
    const text = element('loading-text');
    const bar = element('loading-bar');
    if (!text || !bar) return;
    if (total > 0) {
      text.textContent = `Loading the game: ${megabytes(loaded)} of ${megabytes(total)} MB` +
                         (pending ? `, ${pending} file${pending > 1 ? 's' : ''} on the way` : '');
      bar.max = total;
      bar.value = loaded;
    }
  }

  // Faults that leave the game running (a missing picture, music that does not come) are listed
  // at the foot of the page, one line a file, for as long as they hold.
  function fault(name, text) {
    let list = element('faults');
    if (!list) {
      list = document.createElement('ul');
      list.id = 'faults';
      list.setAttribute('role', 'alert');
      (element('game') || document.body).appendChild(list);
    }
    let line = list.querySelector(`li[data-file="${CSS.escape(name)}"]`);
    if (!text) {
      if (line) line.remove();
      return;
    }
    if (!line) {
      line = document.createElement('li');
      line.dataset.file = name;
      list.appendChild(line);
    }
    line.textContent = text;
  }

  const music = new Set(['libfluidsynth.js', 'js-synthesizer.js', 'TimGM6mb.sf2']);
  const consequence = (name) => {
    if (music.has(name)) return 'the game plays without music';
    return name.endsWith('.wasm') ? 'the game cannot start' : 'the game runs without it';
  };

  // fetch(name), with what comes of it shown on the page: the answer is the site's, its body is
  // counted as it comes, and a file that fails or stops coming is named.
  async function fetchFile(name) {
    const file = { loaded: 0, total: 0, music: music.has(name), done: false };
    files.set(name, file);
    let stall = null;
    const watch = () => {
      clearTimeout(stall);
      fault(name, null);
      stall = setTimeout(() => fault(name, `Still waiting for ${name}: nothing has come for ` +
        `${stallMs / 1000} seconds (${megabytes(file.loaded)} of ` +
        `${file.total ? megabytes(file.total) : '?'} MB).`), stallMs);
    };
    const finish = () => {
      clearTimeout(stall);
      file.done = true;
      showProgress();
    };
    watch();
    let response;
    try {
      response = await fetch(name);
    } catch (error) {
      finish();
      fault(name, `${name} could not be loaded: the connection failed; ${consequence(name)}.`);
      throw error;
    }
    if (!response.ok) {
      finish();
      fault(name, `${name} could not be loaded: the site answered ${response.status} ` +
                  `${response.statusText}; ${consequence(name)}.`);
      return response;
    }
    file.total = Number(response.headers.get('Content-Length')) || 0;
    showProgress();
    // Read as it comes, whether or not its reader is ready for it yet (the SoundFont waits for
    // the synthesizer), so that what is shown is what has come.
    const reader = response.body.getReader();
    const pump = async (controller) => {
      try {
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          file.loaded += value.byteLength;
          watch();
          showProgress();
          controller.enqueue(value);
        }
        finish();
        controller.close();
      } catch (error) {
        finish();
        fault(name, `${name} stopped coming: the connection failed; ${consequence(name)}.`);
        controller.error(error);
      }
    };
    const counted = new ReadableStream({ start(controller) { pump(controller); } });
    return new Response(counted, { status: response.status, statusText: response.statusText,
                                   headers: response.headers });
  }

  // The page says what is wrong and what to do, and the game does not start.
  function stop(text) {
    notice(text);
    document.body.dataset.state = 'failed';
  }

  const reload = 'Reload the page, bypassing the cache (Ctrl+Shift+R, or Cmd+Shift+R on a Mac).';

  // The program's WebAssembly half, counted as it comes; one that does not fit the program's
  // JavaScript half is an old copy the browser kept of one of them.
  async function instantiate(program, imports) {
    const name = program.replace(/\.js$/, '.wasm');
    const response = await fetchFile(name);
    if (!response.ok) {
      throw new Error(`The game's program file ${name} could not be loaded (the site answered ` +
                      `${response.status} ${response.statusText}). The site is incomplete: ` +
                      'copy the whole site folder to the server again.');
    }
    try {
      return response.headers.get('Content-Type') === 'application/wasm'
        ? await WebAssembly.instantiateStreaming(response, imports)
        : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
    } catch (error) {
      if (error instanceof WebAssembly.LinkError || error instanceof WebAssembly.CompileError ||
          /^WebAssembly\.instantiate.*Import #/.test(error.message)) {
        throw new Error("The game's program files do not belong together: the browser has " +
                        `kept an old copy of one of them. ${reload}`);
      }
      throw error;
    }
  }

  // The program's JavaScript half did not run: missing, refused, or not served as a script.
  async function programMissing(program) {
    let why = 'the connection failed';
    try {
      const response = await fetch(program, { cache: 'no-store' });
      const type = (response.headers.get('Content-Type') || 'no type').split(';')[0];
      if (!response.ok) {
        why = `the site answered ${response.status} ${response.statusText}`;
      } else if (!/javascript|ecmascript/i.test(type)) {
        why = `the site serves it as ${type}, which the browser does not run as a script; ` +
              'the server must serve .js files as text/javascript';
      } else {
        why = 'the browser refused it';
      }
    } catch {
      // the connection failed
    }
    stop(`The game's program file ${program} could not be loaded: ${why}. If the site was just ` +
         `updated, ${reload[0].toLowerCase()}${reload.slice(1)}`);
  }

  // What keeps the game from starting at all, found before anything is loaded.
  function obstacle() {
    if (location.protocol === 'file:') {
      return 'Boomvale cannot run from a file opened in the browser: the browser does not let ' +
             'such a page load the game\'s files. Open it through a web server, for example ' +
             'with "python3 -m http.server --directory <the site folder>" and then ' +
             'http://localhost:8000/ in the browser.';
    }
    // A frame sandboxed without the same origin has none of its own: the game's files are closed
    // to it. (Storage refused alone is no obstacle: the game plays on without keeping scores.)
    if (window.origin === 'null') {
      return 'Boomvale cannot run inside this frame: the page around it forbids the game to ' +
             'load its files and keep its scores. Open the game in a tab of its own: ' +
             location.href;
    }
    return null;
  }

  return { fetch: fetchFile, instantiate, programMissing, obstacle, stop };
})();
