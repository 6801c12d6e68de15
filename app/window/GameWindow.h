// The window front end's devices for one world: the SDL window, the renderer and its drawing
// thread, the input source, the sound device, the system link opener, the fonts' metrics for the
// UI, the screen size and the screen-sleep setting. Open it before the world and destroy it after
// (the world's services hold the devices until the world ends). The UI atlas (fonts and sprites)
// is made on another thread while the window opens.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/window/RenderThread.h"
#include "app/window/SdlWindow.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/gl/Renderer.h"

namespace eng {
class World;
}

namespace app {

class SdlInput;

class GameWindow {
 public:
  // The window and the renderer; false with `error` (`noDisplay` when there is no display).
  bool Open(const WindowSettings& settings, std::string& error, bool& noDisplay);
  // Hooks the world up to the devices and draws it from now on.
  void Attach(eng::World& world, bool playerInput);
  // Gives the world the sound card. Opening it can take a while, so the window front end does
  // it once the first frame is up; until then the mixer plays on the silent device.
  void StartSound(eng::World& world);

  // Handles what happened since the last call (window changes, F11, the input source's events);
  // false once the player has closed the window.
  bool HandleEvents();
  // After a frame: waits out the rest of a display refresh when showing it did not, so the game
  // does not spin where there is no vertical sync (as under Xvfb).
  void Pace(std::chrono::steady_clock::time_point frameStart) const;

  SdlWindow& window() { return window_; }
  RenderThread& drawing() { return *drawing_; }

 private:
  void UpdateSizes();

  SdlWindow window_;
  std::unique_ptr<eng::UiAtlas> atlas_;
  std::unique_ptr<eng::FrameGatherer> gatherer_;
  eng::gl::Renderer renderer_;
  std::unique_ptr<RenderThread> drawing_;  // last, so it stops first
  SdlInput* input_ = nullptr;              // owned by the world's input state
  int refreshRate_ = 60;
};

}  // namespace app
