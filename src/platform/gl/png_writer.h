// Writes RGBA pixels (top row first) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False with a reason for a wrong pixel count or a file that cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error);
