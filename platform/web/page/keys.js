// The keyboard between the game and the browser. Loaded by the page before the program.
'use strict';

// The keys the game plays with; every other one (F5, F11, F12, Ctrl+R, Ctrl+F, Ctrl+P, ...) stays
// the browser's. SDL keeps from the browser every key it knows, so the others never reach it. A
// dialog's own keys (the name typed into its edit box) are the dialog's.
(() => {
  const gameKeys = new Set([
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'ControlLeft', 'ControlRight',
    'ShiftLeft', 'ShiftRight', 'Space', 'Escape', 'Enter', 'NumpadEnter', 'F1',
  ]);
  const inDialog = (event) => event.target instanceof Element && event.target.closest('.bv-shade');
  for (const type of ['keydown', 'keypress', 'keyup']) {
    window.addEventListener(type, (event) => {
      if (!gameKeys.has(event.code) && !inDialog(event)) event.stopImmediatePropagation();
    }, true);
  }
})();
