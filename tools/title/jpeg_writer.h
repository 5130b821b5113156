#pragma once

#include <string>

#include "image.h"

// A baseline colour JPEG through libjpeg.
bool WriteJpeg(const std::string& path, const Image& image, int quality);
