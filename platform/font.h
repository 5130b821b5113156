// Fonts: the system finds the face, FreeType renders it.
#pragma once

namespace plat {

// Builds `count` display lists from `listBase` on, one per character code from `first`, each
// drawing that code's glyph (bytes read as Windows-1252) with glBitmap and advancing the raster
// position. Needs a current GL context. False when no face could be loaded.
bool BuildBitmapFontLists(const char* family, int cellHeight, bool bold, int first, int count,
                          unsigned listBase);

}  // namespace plat
