// A copy of the current window's back buffer in an off-screen colour buffer, put back whole by a
// pixel-exact blit: a picture drawn once is shown again for the cost of a copy.
#pragma once

namespace plat {

class FrameCopy {
 public:
  FrameCopy() = default;
  FrameCopy(const FrameCopy&) = delete;
  FrameCopy& operator=(const FrameCopy&) = delete;

  // Copies the back buffer's `width` x `height` pixels. False when the context can't keep a copy
  // (no context, or no framebuffer objects); the caller then draws every frame itself.
  bool Take(int width, int height);
  // Puts the copy back into the back buffer; false when there is none.
  bool Put() const;
  bool Held() const { return held_; }
  void Forget() { held_ = false; }

 private:
  unsigned framebuffer_ = 0;
  unsigned renderbuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool held_ = false;
};

}  // namespace plat
