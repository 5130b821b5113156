// The game on a touch screen: a direction pad and buttons over the canvas that press the game's
// keys, as key events of the very kind the keyboard gives (SDL reads key events on the window, by
// their keyCode), so the game cannot tell them from a keyboard. A tap on the picture is Space
// (the title starts play); the first touch asks for full screen. Shown on touch screens only.
'use strict';
(() => {
  if (!matchMedia('(pointer: coarse)').matches && !(navigator.maxTouchPoints > 0)) return;
  const canvas = document.getElementById('canvas');

  const keys = {
    up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
    down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
    left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
    right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
    bomb: { key: 'Control', code: 'ControlLeft', keyCode: 17, location: 1, modifier: 'ctrlKey' },
    jump: { key: 'Shift', code: 'ShiftLeft', keyCode: 16, location: 1, modifier: 'shiftKey' },
    start: { key: ' ', code: 'Space', keyCode: 32 },
    leave: { key: 'Escape', code: 'Escape', keyCode: 27 },
    about: { key: 'F1', code: 'F1', keyCode: 112 },
  };

  // keyCode and which cannot be given to the constructor: they are read from the event itself.
  function send(type, name) {
    const k = keys[name];
    const init = { key: k.key, code: k.code, location: k.location || 0, bubbles: true,
                   cancelable: true };
    if (k.modifier) init[k.modifier] = type === 'keydown';
    const event = new KeyboardEvent(type, init);
    for (const property of ['keyCode', 'which']) {
      Object.defineProperty(event, property, { get: () => k.keyCode });
    }
    canvas.dispatchEvent(event);
  }

  // How many fingers hold each key: the game sees one press and one release, as from a key.
  // The control of a held key is lit.
  const holders = new Map();
  const light = (name, on) => {
    for (const element of document.querySelectorAll(`.bv-touch [data-key="${name}"]`)) {
      element.classList.toggle('bv-held', on);
    }
  };
  function press(name) {
    holders.set(name, (holders.get(name) || 0) + 1);
    if (holders.get(name) > 1) return;
    send('keydown', name);
    light(name, true);
  }
  function release(name) {
    const count = (holders.get(name) || 0) - 1;
    if (count > 0) {
      holders.set(name, count);
      return;
    }
    holders.delete(name);
    send('keyup', name);
    light(name, false);
  }
  const tap = (name) => { press(name); release(name); };

  const make = (tag, className, label) => {
    const element = document.createElement(tag);
    element.className = className;
    if (label) {
      element.setAttribute('aria-label', label);
      element.type = 'button';
      element.tabIndex = -1;  // the keyboard stays with the game
    }
    return element;
  };

  // Each finger holds what it points at, followed as it moves (its pointer captured by the
  // control it went down on) until it lifts or the browser takes it away.
  function follow(element, aimed) {
    const fingers = new Map();  // pointerId -> the names it holds
    const aim = (pointerId, names) => {
      const before = fingers.get(pointerId) || [];
      for (const name of names) if (!before.includes(name)) press(name);
      for (const name of before) if (!names.includes(name)) release(name);
      fingers.set(pointerId, names);
    };
    element.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      element.setPointerCapture(event.pointerId);
      aim(event.pointerId, aimed(event));
    });
    element.addEventListener('pointermove', (event) => {
      if (fingers.has(event.pointerId)) aim(event.pointerId, aimed(event));
    });
    const lift = (event) => {
      if (!fingers.has(event.pointerId)) return;
      aim(event.pointerId, []);
      fingers.delete(event.pointerId);
    };
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      element.addEventListener(type, lift);
    }
    return () => { for (const pointerId of [...fingers.keys()]) lift({ pointerId }); };
  }

  const controls = make('div', 'bv-touch');
  controls.setAttribute('role', 'group');
  controls.setAttribute('aria-label', 'Touch controls');

  // The pad: four arrows in a cross. Where the finger is decides, not which arrow it went down
  // on: one of eight sectors around the middle (a diagonal holds two arrows), none in the middle.
  const pad = make('div', 'bv-pad');
  const arrows = [['up', 'Walk forward'], ['down', 'Walk back'], ['left', 'Turn left'],
                  ['right', 'Turn right']];
  for (const [name, label] of arrows) {
    const arrow = make('button', `bv-arrow bv-${name}`, label);
    arrow.dataset.key = name;
    pad.appendChild(arrow);
  }
  const sectors = [['right'], ['down', 'right'], ['down'], ['down', 'left'], ['left'],
                   ['up', 'left'], ['up'], ['up', 'right']];
  const releasePad = follow(pad, (event) => {
    const box = pad.getBoundingClientRect();
    const dx = event.clientX - (box.left + box.width / 2);
    const dy = event.clientY - (box.top + box.height / 2);
    if (Math.hypot(dx, dy) < box.width * 0.12) return [];
    const sector = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));
    return sectors[(sector + 8) % 8];
  });

  const button = (name, label, text) => {
    const element = make('button', `bv-button bv-${name}`, label);
    element.dataset.key = name;
    element.textContent = text;
    return element;
  };
  const bomb = button('bomb', 'Bomb', 'Bomb');
  const jump = button('jump', 'Jump', 'Jump');
  const releaseBomb = follow(bomb, () => ['bomb']);
  const releaseJump = follow(jump, () => ['jump']);

  const start = button('start', 'Start', 'Start');
  const about = button('about', 'About', '?');
  const leave = button('leave', 'Leave the game', 'Leave');
  leave.title = 'Hold to leave the game';
  const releaseStart = follow(start, () => ['start']);
  // A cancelled press keeps the keyboard's focus on the game; the click still comes.
  about.addEventListener('pointerdown', (event) => event.preventDefault());
  about.addEventListener('click', () => tap('about'));

  // Leaving takes a press held for a second, shown filling up: a stray tap does nothing. The
  // click the browser may send when that finger lifts is not the ended page's click to play
  // again (a finger's click always follows its own pointerdown, which ends the wait for it).
  let leaving = null;
  let leftByPress = false;
  window.addEventListener('pointerdown', () => { leftByPress = false; }, true);
  window.addEventListener('click', (event) => {
    if (!leftByPress) return;
    leftByPress = false;
    event.stopImmediatePropagation();
    event.preventDefault();
  }, true);
  const stopLeaving = () => {
    clearTimeout(leaving);
    leaving = null;
    leave.classList.remove('bv-arming');
  };
  leave.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    leave.setPointerCapture(event.pointerId);
    leave.classList.add('bv-arming');
    leaving = setTimeout(() => {
      stopLeaving();
      leftByPress = true;
      tap('leave');
    }, 1000);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    leave.addEventListener(type, stopLeaving);
  }

  const corner = make('div', 'bv-corner');
  corner.append(start, about, leave);
  const actions = make('div', 'bv-actions');
  actions.append(jump, bomb);
  controls.append(pad, actions, corner);
  document.body.appendChild(controls);
  document.body.classList.add('bv-touch-screen');

  // A page put away (another app, the lock screen) gets no lifts: nothing stays held.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    for (const releaseAll of [releasePad, releaseBomb, releaseJump, releaseStart]) releaseAll();
    stopLeaving();
  });

  // A tap on the picture itself: Space, which starts play from the title.
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse' && document.body.dataset.state === 'running') tap('start');
  });

  // The first touch asks for full screen, the whole page so the controls stay, turned to
  // landscape where the browser lets a page turn it. A lift is what the browser counts as the
  // player's own gesture.
  document.addEventListener('pointerup', function first(event) {
    if (event.pointerType === 'mouse') return;
    document.removeEventListener('pointerup', first, true);
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock('landscape'))
      .catch(() => {});
  }, true);
})();
