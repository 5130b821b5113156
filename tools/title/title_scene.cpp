/*
 * Renders the title scene at kSupersample times the requested size and scales it back down with
 * Downsample. A night-sky gradient with faint stars becomes the raster's background. The
 * landscape, the 15-by-15 maze of floor tiles and walled boxes, the hero, the bomb and two enemies
 * are drawn through a fixed camera with fog. The bomb's spark is then projected into the picture
 * and given two additive glows before the downsampling.
 */
#include "title_scene.h"

#include <cmath>

#include "models.h"
#include "noise.h"
#include "pictures.h"
#include "raster.h"

namespace {

// Rows are x (cell row r spans x from r - 7 to r - 6), characters are y; '#' is a wall.
const char* const kMaze[15] = {
    "###############", "#.....#.......#", "#.###.#.......#", "#.#...#.......#", "#.#.###.......#",
    "#...#...#.#.###", "###.#.#.#.#...#", "#...#.#...#.#.#", "#.###.#####.#.#", "#.#...#...#.#.#",
    "#.#.###.#.#.#.#", "#...#...#...#.#", "#.###.#####.#.#", "#.....#.......#", "###############",
};

// Pixel measures here are scaled by this factor, so star dots and glow radii keep the same size in
// the final picture.
constexpr int kSupersample = 2;

Image NightSky(int width, int height) {
  Image sky(width, height);
  for (int y = 0; y < height; ++y) {
    float t = static_cast<float>(y) / height;
    // Night sky at the top, a violet haze where the distant maze fades, the dark valley below.
    Rgb c = Mix(Hex(6, 8, 24), Hex(34, 30, 74), SmoothStep(0.0f, 0.45f, t));
    // The violet haze blends in at most 60 percent, between 0.3 and 0.5 of the height.
    c = Mix(c, Hex(70, 48, 86), SmoothStep(0.3f, 0.5f, t) * 0.6f);
    c = Mix(c, Hex(16, 22, 30), SmoothStep(0.55f, 0.95f, t));
    for (int x = 0; x < width; ++x) sky.At(x, y) = c;
  }
  // Faint stars, fewer toward the horizon.
  for (int i = 0; i < width * height / 2500; ++i) {
    // There is one star per 2500 pixels; at 2560 by 1440 that gives 1474. Stars sit only in the
    // top half. Brightness falls from 0.75 at the top to 0.25 at half height.
    int x = static_cast<int>(Hash(i, 1, 71) * width), y = static_cast<int>(Hash(i, 2, 71) * height * 0.5f);
    float brightness = 0.25f + 0.5f * Hash(i, 3, 71) * (1 - static_cast<float>(y) / (height * 0.5f));
    for (int d = 0; d < kSupersample * kSupersample; ++d) {
      // The 2-by-2 dot covers one output pixel. The min calls clamp it at the right and bottom
      // edges.
      Rgb& p = sky.At(std::min(width - 1, x + d % kSupersample), std::min(height - 1, y + d / kSupersample));
      p = Mix(p, Rgb{0.9f, 0.92f, 1.0f}, brightness);
    }
  }
  return sky;
}

// The quad is split along the diagonal a-c, so the corners must be given in order around its edge.
void DrawQuad(Raster& raster, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Image& texture) {
  // Corners in the board's order: texture (0, 0), (1, 0), (1, 1), (0, 1).
  Raster::Corner first[3] = {{a, 0, 0}, {b, 1, 0}, {c, 1, 1}};
  Raster::Corner second[3] = {{a, 0, 0}, {c, 1, 1}, {d, 0, 1}};
  raster.DrawTriangle(first, texture);
  raster.DrawTriangle(second, texture);
}

void DrawMaze(Raster& raster) {
  const Image wood = PaintWallSide(256), floor = PaintFloor(256), top = PaintWallTop(256);
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 15; ++c) {
      // Cell row r spans x from r - 7 to r - 6: row 0 spans -7 to -6, and row 14 spans 7 to 8.
      float x0 = r - 7.0f, x1 = r - 6.0f, y0 = c - 7.0f, y1 = c - 6.0f;
      if (kMaze[r][c] != '#') {
        DrawQuad(raster, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, floor);
        continue;
      }
      // A wall is a unit-high box: four wooden sides from z = 1 down to 0 and a top at z = 1. No
      // floor is drawn under it.
      DrawQuad(raster, {x0, y0, 1}, {x1, y0, 1}, {x1, y0, 0}, {x0, y0, 0}, wood);
      DrawQuad(raster, {x1, y0, 1}, {x1, y1, 1}, {x1, y1, 0}, {x1, y0, 0}, wood);
      DrawQuad(raster, {x0, y0, 1}, {x0, y1, 1}, {x0, y1, 0}, {x0, y0, 0}, wood);
      DrawQuad(raster, {x1, y1, 1}, {x0, y1, 1}, {x0, y1, 0}, {x1, y1, 0}, wood);
      DrawQuad(raster, {x0, y0, 1}, {x1, y0, 1}, {x1, y1, 1}, {x0, y1, 1}, top);
    }
  }
}

// A soft additive light around a point of the picture.
void Glow(Image& image, float cx, float cy, float radius, Rgb colour) {
  // The loop scans the square around the centre and skips pixels outside the image. (1 - d)^2.2
  // adds the full colour at the centre, falling to nothing at the radius.
  for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
    for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      float d = std::hypot(x - cx, y - cy) / radius;
      if (d < 1) image.At(x, y) = image.At(x, y) + colour * std::pow(1 - d, 2.2f);
    }
  }
}

}  // namespace

Image RenderTitleScene(int width, int height) {
  Raster raster(NightSky(width * kSupersample, height * kSupersample));
  raster.SetCamera({{-8.3f, 7.6f, 2.9f}, {-3.5f, 4.6f, 0.6f}, 0.9f});
  raster.SetFog(6.0f, 15.0f);

  const Image grass = PaintGrass(256);
  raster.DrawModel(landscape::Build(), grass, false, {0, 0, 0}, 0, 20);
  DrawMaze(raster);

  const Image heroSkin = PaintHeroSkin(256), enemySkin = PaintEnemySkin(256),
              bombSkin = PaintBombSkin(128);
  raster.DrawModel(hero::Build(2), heroSkin, true, {-4.5f, 6.0f, 0.39f}, 2.6f);
  const Vec3 bombAt{-4.1f, 5.2f, 0.17f};
  raster.DrawModel(bomb::Build(), bombSkin, false, bombAt, 0.3f);
  raster.DrawModel(enemy::Build(), enemySkin, false, {-2.6f, 2.6f, 0.3f}, 2.5f);
  raster.DrawModel(enemy::Build(), enemySkin, false, {0.5f, 1.5f, 0.3f}, 2.9f);

  Image picture = raster.Picture();
  float sparkX, sparkY;
  // When the spark cannot be projected, the picture gets no glow.
  if (raster.Project(bombAt + Vec3{0.06f, 0.03f, 0.25f}, sparkX, sparkY)) {
    Glow(picture, sparkX, sparkY, 26.0f * kSupersample, {1.0f, 0.7f, 0.25f});
    Glow(picture, sparkX, sparkY, 8.0f * kSupersample, {0.8f, 0.8f, 0.6f});
  }
  return Downsample(picture, kSupersample);
}
