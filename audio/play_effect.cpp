#include "audio/sound_effects.h"
#include "game/game.h"
#include "platform/sound.h"

// Starts the effect's wave file and returns at once; the platform plays one sound at a time, so
// this cuts off any effect still playing. Numbers without a file play nothing.
void CGame::PlayEffect(int effect) {
  static const char* const kFiles[] = {"bomb.wav", "death.wav", "over.wav"};
  if (effect >= SOUND_BOMB && effect <= SOUND_OVER) plat::PlaySound(kFiles[effect - SOUND_BOMB]);
}
