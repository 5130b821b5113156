#include "platform/program_icon.h"

#include <SDL.h>

namespace plat {
namespace {

// A surface over the icon's own pixels (not copied): valid as long as it is used at once.
SDL_Surface* Surface(const ProgramIcon& icon) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon.rgba), icon.size,
                                            icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

// The desktop scales the large picture down wherever it wants the small one.
void SetProgramIcon(SDL_Window* window) {
  SDL_Surface* surface = Surface(kProgramIconLarge);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// The small picture for small places, the large one for anything bigger than it.
void DrawProgramIcon(SDL_Renderer* renderer, int x, int y, int width, int height) {
  const ProgramIcon& icon = width <= kProgramIconSmall.size ? kProgramIconSmall : kProgramIconLarge;
  SDL_Surface* surface = Surface(icon);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_Rect target = {x, y, width, height};
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_DestroyTexture(texture);
}

}  // namespace plat
