// The hero: position, orientation, resting height and jump, and its drawing with the shadow.
#pragma once

#include "game/math3d.h"

class CBoard;

// The hero's animation state, one instance for the whole program, never reset.
extern int g_bSliding;  // 1 after a free slide: the next wall hit gives no movement at all
extern int g_nJumpDir;  // +1 while the jump rises, -1 while it falls
extern int g_nBob;      // the standing bob: drawn height offset in units of 0.04
extern int g_nBobStep;

class CHero {
 public:
  virtual ~CHero() = default;

  // Start position and facing (+x) on the floor, then the textures; returns LoadTextures' result.
  int Init();
  // Makes the shadow and skin textures; returns 1.
  int LoadTextures();
  // Starts a jump unless one is under way; returns the flag as it was.
  int StartJump();
  // The displacement the hero may make instead of `step`: the step itself, a slide of 0.1 along
  // the wall it hits, or nothing.
  Vector3 CollideStep(Vector3 step);
  // The resting height from the walls under the hero's footprint.
  void UpdateBaseZ();
  // Advances the per-frame motion (board limits, resting height, jump, bob) and draws the hero
  // and its shadow.
  void Draw();

  // A rotation about z; its first three floats are the facing. The identity (facing +x) from the
  // start, as the camera is first built from it before Init runs.
  Matrix4 m_orient = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  Vector3 m_vPos = {-5.5f, -5.5f, 0.5f};
  float m_fBaseZ = 0.5f;  // 0.5 on the floor, 1.5 on a wall top
  CBoard* m_pBoard = nullptr;
  unsigned m_texShadow = 0;
  unsigned m_texHero = 0;
  int m_bJumping = 0;
  int m_nJumpTicks = 0;  // 5 when a jump starts, counting down once per frame

 private:
  void ClampToBoard();
  void AdvanceJump();
};
