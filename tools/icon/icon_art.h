// The program's icon, in the game's look: a lit bomb on a wooden maze floor tile between two
// wall corners. Drawn from shapes at any size, 4 x 4 samples a pixel.
#pragma once

#include <vector>

// `size` x `size` pixels, 8-bit RGBA (straight alpha), rows top first.
std::vector<unsigned char> DrawIcon(int size);
