// PNG files of 8-bit RGBA pictures, with no library: the rows filtered as PNG allows and
// compressed by a small deflate of our own (fixed codes, greedy matches), which every reader
// accepts; the site's app icons would weigh a megabyte each uncompressed.
#pragma once

#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
