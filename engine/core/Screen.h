// The size of the screen (or window) in pixels. Headless runs use the UI's reference size;
// the window front end keeps it up to date.
#pragma once

namespace eng {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
};

}  // namespace eng
