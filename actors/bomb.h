// One bomb: it shivers while its fuse burns, then bursts into eight fragments that spread for ten
// frames.
#pragma once

#include "game/math3d.h"

class CGame;

class CBomb {
 public:
  virtual ~CBomb() = default;

  void Init(float x, float y, float z, CGame* game);
  // Draws the bomb or its explosion and burns the fuse one frame further.
  void Draw();
  // The explosion's hits on the enemies and the hero. May clear the bomb list, this bomb included:
  // nothing of the bomb may be touched after it returns unless the list still holds bombs.
  void ApplyHits();

  Vector3 m_vPos = {};
  CGame* m_pGame = nullptr;
  int m_nFuse = 30;
  int m_bExploding = 0;
  int m_nBlast = 0;              // explosion frames drawn so far
  Vector3 m_vFragments[8] = {};  // offsets from m_vPos, rewritten every explosion frame
};
