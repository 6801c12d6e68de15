// Writing pictures (screenshots) as PNG files with stb_image_write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// `rgba` holds width * height pixels of four bytes, top row first. False with `error` naming the
// file when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace eng
