// What one typed key costs the name box as its line grows: the caret's place (the width of the
// text before it) and the line drawn into the box, on a software renderer as the dialogs use.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/font_face.h"
#include "platform/glyph_images.h"

namespace {

void BM_NameBoxKey(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 24, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  plat::FontFace face;
  if (!renderer || !face.Load("Sans", false)) {
    state.SkipWithError("no software renderer or no font");
    return;
  }
  face.SetPixelSize(13);
  {
    plat::GlyphImages glyphs(face, renderer);
    std::string line;
    for (int i = 0; i < state.range(0); ++i) line += static_cast<char>('a' + i * 7 % 26);
    const SDL_Rect clip = {2, 2, 236, 20};
    for (auto _ : state) {
      const int caret = glyphs.Width(line);
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
      SDL_RenderFillRect(renderer, &clip);
      glyphs.Draw(3 - (caret > 230 ? caret - 230 : 0), 15, line, clip);
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

BENCHMARK(BM_NameBoxKey)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
