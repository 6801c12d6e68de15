#include "app/window/WindowGame.h"

#include <future>
#include <string>

#include "app/RunEnd.h"
#include "app/StopSignal.h"
#include "app/window/FrameClock.h"
#include "app/window/GameWindow.h"
#include "app/window/Measurement.h"
#include "app/window/RenderStage.h"
#include "app/window/RenderThread.h"
#include "engine/audio/ShopClips.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

void ReportFirstFrame(eng::World& world, Clock::time_point started) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  const eng::Scene* scene = world.activeScene();
  eng::Log::Info("First frame of '" + (scene ? scene->name() : std::string("?")) + "' shown " +
                 std::to_string(ms) + " ms after start");
}

int RunFrames(eng::World& world, GameWindow& window, const Options& options, const RunEnd& end,
              const FrameStep& step, Clock::time_point started) {
  const bool fixedStep = !options.screenshotFile.empty() || !options.momentsDir.empty();
  FrameClock clock(fixedStep ? std::optional<float>(FrameClock::kNominalStep) : std::nullopt);
  RenderThread& drawing = window.drawing();
  long long frames = 0;
  const std::optional<double> stopAt = WindowStopSeconds(options);
  while (window.HandleEvents() && !drawing.failed() && !end.requested() && !StopSignal::Requested()) {
    // One frame at least: a screenshot at 0 s is of the first frame.
    if (stopAt && frames > 0 && world.time().time() + 1e-9 >= *stopAt) break;
    Clock::time_point frameStart = Clock::now();
    const float measured = clock.Tick(Seconds(frameStart));
    world.Step(step ? step(measured) : measured);
    if (++frames == 1) {
      drawing.Finish();
      ReportFirstFrame(world, started);
      window.StartSound(world);
    }
    window.Pace(frameStart);
  }
  drawing.Finish();
  eng::Log::Info("Stopped after " + std::to_string(frames) + " frames, " +
                 std::to_string(world.time().time()) + " s of game time.");
  if (drawing.failed()) return 1;
  return end.requested() ? end.exitCode() : 0;
}

WindowSettings SettingsFrom(const Options& options) {
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen;
  // Measured frames must not wait for the display's refresh.
  settings.vsync = options.measureFrames == 0;
  return settings;
}

}  // namespace

int PlayInWindow(const Options& options, const WorldHooks& hooks, const RunEnd& end, Clock::time_point started) {
  // The clips are made once per process; making them while the window opens saves start-up time.
  // So does making the music tracks ahead for the menu, which plays on its first frame (it keeps
  // its own and lets the others go); a chosen level makes its track as it loads.
  auto clips = std::async(std::launch::async, [prepare = options.startsAtFirstScene()] {
    const auto& made = eng::ShopClips();
    if (!prepare) return;
    for (const auto& clip : made) clip->Prepare();
  });
  GameWindow window;
  std::string error;
  bool noDisplay = false;
  if (!window.Open(SettingsFrom(options), error, noDisplay)) {
    eng::Log::Error("Cannot play in a window: " + error + "." +
                    (noDisplay
                         ? " Run it on a desktop (DISPLAY or WAYLAND_DISPLAY set), or without a window: "
                           "supermarket --headless"
                         : ""));
    return 1;
  }
  eng::World world;  // after the window, so it goes first
  window.Attach(world, hooks.playerInput);
  if (!options.screenshotFile.empty())
    world.Service<RenderStage>().TakeScreenshot(options.screenshotFile, options.atSeconds);
  if (!hooks.prepare(world)) return 1;
  if (options.measureFrames > 0) {
    window.StartSound(world);
    return Measure(world, window, options.measureFrames, options.atSeconds);
  }
  const int code = RunFrames(world, window, options, end, hooks.step, started);
  hooks.finish(world);
  return code;
}

}  // namespace app
