// PNG files of 8-bit RGBA pictures, with no library: the image data goes into stored (not
// compressed) deflate blocks, which every reader accepts; an icon is small enough for that.
#pragma once

#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
