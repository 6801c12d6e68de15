/*
 * Steps the world in a loop and tests its stop conditions between frames, so a frame that has
 * begun is completed.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>

#include "app/RunEnd.h"
#include "engine/core/World.h"

namespace app {

namespace {
std::atomic<bool> g_stop{false};

void OnSignal(int) { HeadlessRunner::RequestStop(); }
}  // namespace

void HeadlessRunner::RequestStop() { g_stop.store(true); }

long long HeadlessRunner::Run(eng::World& world, std::optional<double> exitAfterGameSeconds, const RunEnd& end) {
  // Clears a stop left from an earlier run before the handlers go in.
  g_stop.store(false);
  auto previousInt = std::signal(SIGINT, OnSignal);
  auto previousTerm = std::signal(SIGTERM, OnSignal);
  long long frames = 0;
  while (!g_stop.load() && !end.requested()) {
    // The tolerance absorbs rounding in the summed steps; a limit of 0 runs no frame.
    if (exitAfterGameSeconds && world.time().time() + 1e-9 >= *exitAfterGameSeconds) break;
    world.Step(kStep);
    ++frames;
  }
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  return frames;
}

}  // namespace app
