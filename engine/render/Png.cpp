// PNG output through stb_image_write.
#include "engine/render/Png.h"

#include <stb_image_write.h>

namespace eng {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // The sign tests come first because a negative size cast to size_t turns huge; multiplying in
  // size_t keeps the product from overflowing int.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "cannot write " + file.string() + ": the picture is empty or its size does not match";
    return false;
  }
  // The last argument is the row stride in bytes: rows are packed without padding.
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + file.string() + " (does its folder exist, and may it be written?)";
    return false;
  }
  return true;
}

}  // namespace eng
