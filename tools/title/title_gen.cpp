// Writes the title picture "First.jpg": the scene, the game's name and the hint to start.
#include <cmath>
#include <cstdio>
#include <string>

#include "jpeg_writer.h"
#include "noise.h"
#include "text.h"
#include "title_scene.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Centred lettering: a soft shadow, a dark outline and a fill coloured by `fill`.
void Letter(Image& picture, const Mask& text, int centreY, int outline,
            const std::function<Rgb(int, int)>& fill, Rgb outlineColour) {
  int left = (picture.width - text.width) / 2, top = centreY - text.height / 2;
  Mask rim = Grow(text, outline);
  Paint(picture, Blur(Grow(text, outline + 2), outline + 2), left + outline / 2, top + outline,
        [](int, int) { return Rgb{0, 0, 0}; }, 0.8f);
  Paint(picture, rim, left, top, [&](int, int) { return outlineColour; });
  Paint(picture, text, left, top, fill);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <First.jpg>\n", argv[0]);
    return 2;
  }
  const std::string font = FindFontFile("Liberation Sans:bold");
  if (font.empty()) {
    std::fprintf(stderr, "no font for \"Liberation Sans:bold\"\n");
    return 1;
  }
  Image picture = RenderTitleScene(kWidth, kHeight);

  // Night falls toward the top, where the score table is written after a game over.
  for (int y = 0; y < kHeight; ++y) {
    float shade = 0.72f * (1 - SmoothStep(200.0f, 400.0f, static_cast<float>(y)));
    for (int x = 0; x < kWidth; ++x) picture.At(x, y) = picture.At(x, y) * (1 - shade);
  }

  // The name, below the score table's area: fire from yellow at the top to red at the bottom.
  const int titleY = 596;
  Mask title = RenderText(font, "Boomvale", 124, 24, 4);
  if (title.width == 0) return 1;
  Paint(picture, Blur(Grow(title, 8), 14), (kWidth - title.width) / 2, titleY - title.height / 2,
        [](int, int) { return Hex(255, 120, 30); }, 0.55f);
  const int titleTop = titleY - title.height / 2 + 24;
  Letter(picture, title, titleY, 7,
         [&](int, int y) {
           float t = SmoothStep(0.1f, 1.0f, static_cast<float>(y - titleTop) / 120.0f);
           return Mix(Mix(Hex(255, 245, 150), Hex(255, 170, 30), SmoothStep(0.0f, 0.5f, t)),
                      Hex(220, 50, 20), SmoothStep(0.5f, 1.0f, t));
         },
         Hex(50, 16, 8));

  // The hint, on a dark band along the bottom.
  for (int y = kHeight - 72; y < kHeight; ++y) {
    float shade = 0.55f * SmoothStep(static_cast<float>(kHeight - 72), kHeight - 40.0f, static_cast<float>(y));
    for (int x = 0; x < kWidth; ++x) picture.At(x, y) = picture.At(x, y) * (1 - shade);
  }
  Mask hint = RenderText(font, "Press SPACE to start", 40, 8, 1);
  Letter(picture, hint, kHeight - 40, 3, [](int, int) { return Hex(255, 255, 255); },
         Hex(20, 20, 40));

  if (!WriteJpeg(argv[1], picture, 92)) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
