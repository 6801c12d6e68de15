// Playing in a window: opens the window and its devices, makes the world (through `prepare`, which
// seeds it and loads the first scene) and runs frames with measured, clamped frame times until the
// player closes the window, --exit-after's game time has passed or the game asks the run to end. With --screenshot the game
// steps a fixed 1/60 s per frame, so the picture at a game time is the same run after run; with
// --measure it runs the measurement instead (Measurement.h).
#pragma once

#include <chrono>
#include <functional>

#include "app/HeadlessRunner.h"
#include "app/Options.h"

namespace eng {
class World;
}

namespace app {

class RunEnd;

// What the program does with the world the window front end makes.
struct WorldHooks {
  std::function<bool(eng::World&)> prepare;  // seeds it and loads the first scene
  std::function<void(eng::World&)> finish;   // after the last frame, while the world lives
  FrameStep step;                            // empty: the measured, clamped frame times
  bool playerInput = true;                   // false: the window's devices do not reach the game
};

// The program's exit code (the requested one when the game ends the run). Without a display it
// says so, pointing to --headless, and fails.
int PlayInWindow(const Options& options, const WorldHooks& hooks, const RunEnd& end,
                 std::chrono::steady_clock::time_point started);

}  // namespace app
