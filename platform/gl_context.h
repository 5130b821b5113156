// The GL context current on this thread, whichever window it belongs to.
#pragma once

namespace plat {

// True when a GL context is current. Plain GL calls do nothing without one, but GLU and the glGet
// calls read state that is then missing (GLU crashes on the absent version string).
bool HasCurrentContext();
// Presents the frame of the current context's window (glFlush, then the swap); nothing happens
// without a current context.
void PresentCurrentContext();

}  // namespace plat
