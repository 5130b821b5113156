// The bombs and explosions in flight, and the drop gate that spaces the drops.
#pragma once

class CGame;

extern int g_bBombReady;
extern int g_nBombCooldown;

class CBombList {
 public:
  virtual ~CBombList() = default;

  int Init();
  void Clear();
  void DrawAll();

  CGame* m_pGame = nullptr;
  unsigned m_nTexture = 0;
};
