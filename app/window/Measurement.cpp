#include "app/window/Measurement.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/window/FrameClock.h"
#include "app/window/GameWindow.h"
#include "app/window/ProcessMemory.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace app {

namespace {

constexpr int kWarmUpFrames = 10;

// Milliseconds per frame of `frame`, run `count` times after the warm-up; empty when the window
// was closed.
std::vector<double> TimeFrames(GameWindow& window, int count, const std::function<void()>& frame) {
  std::vector<double> times;
  for (int i = 0; i < kWarmUpFrames + count; ++i) {
    if (!window.HandleEvents()) return {};
    auto start = std::chrono::steady_clock::now();
    frame();
    auto mid = std::chrono::steady_clock::now();
    window.Present();
    auto end = std::chrono::steady_clock::now();
    static double drawSum = 0, swapSum = 0; static int n = 0;
    if (i >= kWarmUpFrames) { drawSum += std::chrono::duration<double, std::milli>(mid - start).count(); swapSum += std::chrono::duration<double, std::milli>(end - mid).count(); ++n; }
    if (i == kWarmUpFrames + count - 1) { fprintf(stderr, "draw %.3f swap %.3f\n", drawSum / n, swapSum / n); drawSum = swapSum = 0; n = 0; }
    if (i >= kWarmUpFrames) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return times;
}

double Megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

int Measure(eng::World& world, GameWindow& window, int frames) {
  eng::Vec2 size = window.window().drawableSize();
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  std::vector<double> bare = TimeFrames(window, frames, [&] { eng::gl::Renderer::Clear(width, height); });
  std::vector<double> scene = TimeFrames(window, frames, [&] { world.Step(FrameClock::kNominalStep); });
  if (bare.empty() || scene.empty()) {
    std::fprintf(stderr, "The window was closed before the measurement ended.\n");
    return 1;
  }
  const double bareMs = Median(bare), sceneMs = Median(scene);
  const ProcessMemory memory = ReadProcessMemory();
  const eng::gl::Renderer& renderer = window.renderer();
  const eng::Scene* active = world.activeScene();
  std::printf("Measurement: %d frames of '%s' at %d x %d, %s\n", frames, active ? active->name().c_str() : "?", width,
              height, window.window().description().c_str());
  std::printf("  clear and swap:  median %.3f ms\n", bareMs);
  std::printf("  scene:           median %.3f ms (%zu shapes, %zu UI quads)\n", sceneMs,
              renderer.lastScene().shapeCount(), renderer.lastQuadCount());
  std::printf("  ratio:           %.2f\n", bareMs > 0 ? sceneMs / bareMs : 0.0);
  std::printf("  resident memory: %.1f MB (peak %.1f MB)\n", Megabytes(memory.residentBytes),
              Megabytes(memory.peakResidentBytes));
  std::fflush(stdout);
  return 0;
}

}  // namespace app
