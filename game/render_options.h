// Drawing short cuts. All but the last leave every pixel as it was; switched off, every frame is
// drawn in full, the way the pixel tests and the benchmarks draw their reference.
#pragma once

struct RenderOptions {
  bool reuseTitle = true;     // the title picture is drawn once and copied back every frame
  // A title frame that would present the very picture the window already shows is not drawn:
  // the screen keeps it. A window that lost its pixels gets them back at the next tick.
  bool skipShownTitle = true;
  bool warmUp = true;         // the play frame's shaders are built during the title screen
  bool clearStencil = true;   // depth and stencil share one buffer: clearing both is one fill
  bool flushBoard = true;     // the renderer starts on the board while the actors are set up
  // Wall sides hidden by their own wall or the next one are not drawn. Only hairlines along wall
  // edges change: where two faces met at one depth, the one in front now always shows.
  bool skipHiddenWalls = true;

  // Every frame drawn in full.
  static RenderOptions None() { return {false, false, false, false, false, false}; }
};
