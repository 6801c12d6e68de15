// The game's window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 where only that is
// offered), resizable, high-DPI aware (the drawable size in pixels may exceed the window's size
// in points; eng::Screen and input positions use pixels), with a full-screen toggle.
// Without a display it says so, pointing to the headless mode.
#pragma once

#include <SDL_rect.h>

#include <string>

#include "engine/math/Vec.h"

struct SDL_Window;

namespace app {

struct WindowSettings {
  std::string title = "Supermarket Manager";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False with `error` saying what failed; `noDisplay` tells a missing display from other faults.
  bool Open(const WindowSettings& settings, std::string& error, bool& noDisplay);

  // A borderless window over the whole display and back to the size and place it had.
  void ToggleFullscreen();
  void SetVsync(bool on);
  void Swap();
  // The OpenGL context is current on one thread at a time: let go of it, or take it, here.
  void ReleaseContext();
  void TakeContext();

  // Pixels, and points (what mouse events use).
  eng::Vec2 drawableSize() const;
  eng::Vec2 windowSize() const;
  // The refresh rate of the window's display, 60 when it is not known.
  int refreshRate() const;
  // "OpenGL 3.3 (Core Profile) Mesa ..., llvmpipe (...)".
  const std::string& description() const { return description_; }

 private:
  bool CreateContext(std::string& error);
  void Describe();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool filling_ = false;  // over the whole display
  SDL_Rect windowed_{};   // the window's place before
  std::string description_;
};

}  // namespace app
