// The program's icon, in the game's look: a lit bomb on a wooden maze floor tile between two
// wall corners. Drawn from shapes at any size, 4 x 4 samples a pixel.
#pragma once

#include <vector>

// `size` x `size` pixels, 8-bit RGBA (straight alpha), rows top first.
std::vector<unsigned char> DrawIcon(int size);

// The icon for launchers that cut their own shape out of it (a web app's maskable icon): opaque,
// the walls' dark timber all over, the icon shrunk to stay whole inside the middle circle (two
// fifths of the size in radius) that every such mask keeps.
std::vector<unsigned char> DrawMaskableIcon(int size);
