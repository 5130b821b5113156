// Writes the game's eight BMP pictures into the folder given as its argument.
#include <cstdio>
#include <string>

#include "pictures.h"

// Returns 2 on a wrong argument count and 1 when a picture cannot be written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  // The initializer paints all eight pictures before any file is written.
  const struct {
    const char* name;
    Image image;
  } pictures[] = {
      {"wood.bmp", PaintWallSide(256)},   {"board.bmp", PaintFloor(256)},
      {"top.bmp", PaintWallTop(256)},     {"LandScape.bmp", PaintGrass(256)},
      {"Shadow.bmp", PaintShadow(128)},   {"Hero.bmp", PaintHeroSkin(256)},
      {"Enemy1.bmp", PaintEnemySkin(256)}, {"bomb.bmp", PaintBombSkin(128)},
  };
  // Writing stops at the first failure; pictures written before it stay on disk.
  for (const auto& picture : pictures) {
    if (!WriteBmp(folder + picture.name, picture.image)) {
      std::perror((folder + picture.name).c_str());
      return 1;
    }
  }
  return 0;
}
