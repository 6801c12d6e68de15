#include "app/window/Measurement.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "app/window/FrameClock.h"
#include "app/window/GameWindow.h"
#include "app/window/ProcessMemory.h"
#include "app/window/RenderThread.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace app {

namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kRounds = 10;

using Frame = std::function<void()>;

// Milliseconds of each of `count` runs of `frame`, ended by showing the window; false when the
// window was closed.
bool TimeFrames(GameWindow& window, int count, const Frame& frame, std::vector<double>& times) {
  for (int i = 0; i < count; ++i) {
    if (!window.HandleEvents()) return false;
    // The clock starts after the events are handled, so their cost stays out of the frame's time.
    auto start = std::chrono::steady_clock::now();
    frame();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return true;
}

}  // namespace

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t mid = values.size() / 2;
  // For 1, 2, 3, 10 mid is 2, giving (2 + 3) / 2 = 2.5; one slow outlier barely moves the result.
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

int Measure(eng::World& world, GameWindow& window, int frames, double startSeconds) {
  eng::Vec2 size = window.window().drawableSize();
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  RenderThread& drawing = window.drawing();
  const Frame bareFrame = [&] {
    eng::RenderFrame& frame = drawing.Acquire();
    frame.width = width, frame.height = height;
    drawing.Submit(RenderThread::Job::Clear);
  };
  const Frame sceneFrame = [&] { world.Step(FrameClock::kNominalStep); };
  std::vector<double> bare, scene, warmUp;
  const int lead = static_cast<int>(std::lround(startSeconds / FrameClock::kNominalStep));
  bool open = TimeFrames(window, lead, sceneFrame, warmUp) &&
              TimeFrames(window, kWarmUpFrames, bareFrame, warmUp) &&
              TimeFrames(window, kWarmUpFrames, sceneFrame, warmUp);
  drawing.KeepDrawTimes();
  // The two loops take turns in rounds, so that a machine that grows busier or quieter during the
  // run weighs on both alike.
  for (int round = 0; open && round < kRounds; ++round) {
    int share = frames / kRounds + (round < frames % kRounds ? 1 : 0);
    open = TimeFrames(window, share, bareFrame, bare) && TimeFrames(window, share, sceneFrame, scene);
  }
  if (!open) {
    std::fprintf(stderr, "The window was closed before the measurement ended.\n");
    return 1;
  }
  const double bareMs = Median(bare), sceneMs = Median(scene);
  const ProcessMemory memory = ReadProcessMemory();
  drawing.Finish();
  // The bot plays on through the measurement, so the view, and what it holds, moves: the counts
  // are the medians over the frames measured, as the time is.
  std::vector<double> handOver, show, shapes, triangles, quads;
  for (const RenderThread::DrawTime& t : drawing.TakeDrawTimes()) {
    handOver.push_back(t.handOverMs), show.push_back(t.showMs);
    shapes.push_back(double(t.drawn.shapes)), triangles.push_back(double(t.drawn.triangles));
    quads.push_back(double(t.drawn.quads));
  }
  auto count = [](const std::vector<double>& values) { return static_cast<size_t>(std::lround(Median(values))); };
  const eng::Scene* active = world.activeScene();
  std::printf("Measurement: %d frames of '%s' at %d x %d, %s\n", frames,
              active ? active->name().c_str() : "?", width, height, window.window().description().c_str());
  std::printf("  clear and swap:  median %.3f ms\n", bareMs);
  std::printf("  scene:           median %.3f ms (%zu shapes, %zu triangles, %zu UI quads)\n", sceneMs,
              count(shapes), count(triangles), count(quads));
  std::printf("  drawing thread:  median %.3f ms handing the frame to OpenGL, %.3f ms showing it\n",
              Median(handOver), Median(show));
  std::printf("  ratio:           %.2f\n", bareMs > 0 ? sceneMs / bareMs : 0.0);
  std::printf("  resident memory: %.1f MB (peak %.1f MB)\n", Megabytes(memory.residentBytes),
              Megabytes(memory.peakResidentBytes));
  std::fflush(stdout);
  return 0;
}

}  // namespace app
