// Writes mono 16-bit PCM RIFF/WAVE files from float samples in [-1, 1].
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);
