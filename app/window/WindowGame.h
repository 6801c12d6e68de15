// Playing in a window: opens the window and its devices, makes the world (through `prepare`, which
// seeds it and loads the first scene) and runs frames with measured, clamped frame times until the
// player closes the window or --exit-after's game time has passed. With --screenshot the game
// steps a fixed 1/60 s per frame, so the picture at a game time is the same run after run; with
// --measure it runs the measurement instead (Measurement.h).
#pragma once

#include <chrono>
#include <functional>

#include "app/Options.h"

namespace eng {
class World;
}

namespace app {

using WorldSetup = std::function<bool(eng::World&)>;

// The program's exit code. Without a display it says so, pointing to --headless, and fails.
int PlayInWindow(const Options& options, const WorldSetup& prepare,
                 std::chrono::steady_clock::time_point started);

}  // namespace app
