#pragma once

#include "image.h"

// The title picture's scene, rendered with the game's own models and pictures: the hero in the maze
// beside a burning bomb, enemies closing in, the valley and a night sky above, dark and calm where
// the score table is written over it.
Image RenderTitleScene(int width, int height);
