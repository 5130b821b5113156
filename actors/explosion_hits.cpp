#include "actors/bomb.h"
#include "audio/sound_effects.h"
#include "game/game.h"

namespace {

constexpr float kReachSquared = 0.1225f;  // a reach of 0.35, over all three axes

bool Reaches(const Vector3& fragment, const Vector3& point) {
  const float dx = fragment.x - point.x, dy = fragment.y - point.y, dz = fragment.z - point.z;
  return dx * dx + dy * dy + dz * dz < kReachSquared;
}

}  // namespace

// Both LoseLife and CompleteLevel clear the bomb list and so destroy this bomb: each is the last
// thing done here.
void CBomb::ApplyHits() {
  CGame* game = m_pGame;
  Vector3 fragments[8];
  for (int j = 0; j < 8; ++j) VecAdd(&fragments[j], &m_vPos, &m_vFragments[j]);

  CActorList<CEnemy>& enemies = game->m_enemies.m_list;
  for (int i = 0; i < enemies.Count();) {
    const Vector3& enemy = enemies.Get(i)->m_vPos;
    bool hit = false;
    for (const Vector3& fragment : fragments) {
      if (Reaches(fragment, enemy)) {
        hit = true;
        break;
      }
    }
    if (hit) {
      // The next enemy moves into index i.
      enemies.RemoveAt(i);
      game->PlayEffect(SOUND_DEATH);
      game->m_nScore += 15;
    } else {
      ++i;
    }
  }

  // The blast that clears the maze spares the hero.
  if (enemies.Count() == 0) {
    game->CompleteLevel();
    return;
  }
  for (const Vector3& fragment : fragments) {
    if (Reaches(fragment, game->m_hero.m_vPos)) {
      game->LoseLife();
      return;
    }
  }
}
