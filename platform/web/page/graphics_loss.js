// WebGL taken from the page while the game runs (a GPU reset, or the browser dropping the oldest of
// many WebGL pages). The game's pictures, textures and lists live in the lost context and the GL
// emulation cannot make them anew, so the page says what happened, asks the browser for the
// context back, and starts the game again once it is back: the score table is saved as the page
// is left, so only the play in progress is lost. Loaded by the page before the program.
'use strict';

window.addEventListener('webglcontextlost', (event) => {
  if (document.body.dataset.state !== 'running') return;
  event.preventDefault();  // the browser may give it back
  notice('The browser has taken the graphics from the game (a graphics reset). The game starts ' +
         'again as soon as the browser gives them back; the score table is kept.');
  document.body.dataset.state = 'lost';
}, true);

window.addEventListener('webglcontextrestored', () => {
  if (document.body.dataset.state === 'lost') location.reload();
}, true);
