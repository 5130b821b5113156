// The game's pictures, painted procedurally. Every function gives the same picture on every run.
#pragma once

#include "image.h"

// Board surfaces; each face shows its picture once.
Image PaintWallSide(int size);  // "wood.bmp": planks between two posts
Image PaintFloor(int size);     // "board.bmp": four flagstones
Image PaintWallTop(int size);   // "top.bmp": a mossy stone slab
Image PaintGrass(int size);     // "LandScape.bmp": grass that tiles seamlessly

// "Shadow.bmp": the game turns grey levels into opacity (256 - mean, black fully transparent), so
// the blob is black outside, dark grey (most opaque) in its middle and white (faintest) at its rim.
Image PaintShadow(int size);

// Skins baked onto the models' texture layouts.
Image PaintHeroSkin(int size);   // "Hero.bmp", read with t = 0 at the bottom row
Image PaintEnemySkin(int size);  // "Enemy1.bmp", t = 0 at the top row
Image PaintBombSkin(int size);   // "bomb.bmp", t = 0 at the top row
