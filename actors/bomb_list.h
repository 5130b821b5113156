// The bombs and explosions in flight, and the drop gate that spaces the drops.
#pragma once

#include "actors/actor_list.h"
#include "actors/bomb.h"

class CGame;

// The drop gate: a drop closes it, and the frame routine reopens it eleven frames later.
extern int g_bBombReady;
extern int g_nBombCooldown;

class CBombList {
 public:
  virtual ~CBombList() = default;

  // Makes the bombs' texture; 0 when the picture did not load.
  int Init();
  void Add(float x, float y, float z);
  void Clear();
  // Once per play frame: draws and burns every bomb, then lets the explosions hit.
  void DrawAll();
  int Count() const { return m_list.Count(); }

  CActorList<CBomb> m_list;
  CGame* m_pGame = nullptr;
  unsigned m_nTexture = 0;
};
