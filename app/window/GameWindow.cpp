#include "app/window/GameWindow.h"

#include <SDL.h>

#include <future>
#include <memory>
#include <thread>

#include "app/window/RenderStage.h"
#include "app/window/SdlAudioDevice.h"
#include "app/window/SdlInput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

void ApplySleep(int timeout) {
  if (timeout == eng::SleepTimeout::NeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace

bool GameWindow::Open(const WindowSettings& settings, std::string& error, bool& noDisplay) {
  std::string atlasError;
  // The task writes to atlasError, which is declared first so that it outlives the future. If the
  // window fails to open, the future's destructor waits for the task before the function returns.
  auto atlas = std::async(std::launch::async, [&atlasError] { return eng::MakeUiAtlas(atlasError); });
  if (!window_.Open(settings, error, noDisplay)) return false;
  refreshRate_ = window_.refreshRate();
  eng::Log::Info("Window of " + std::to_string(settings.width) + " x " + std::to_string(settings.height) +
                 ", " + window_.description());
  // Waits for the task to finish, so atlasError can be read below without a race.
  atlas_ = atlas.get();
  if (!atlas_) {
    error = atlasError;
    return false;
  }
  if (!renderer_.Init(*atlas_, error)) return false;
  // Has to follow the renderer's Init, which is given the atlas while it still holds its pixels.
  atlas_->DropPixels();
  gatherer_ = std::make_unique<eng::FrameGatherer>(*atlas_);
  drawing_ = std::make_unique<RenderThread>(window_, renderer_);
  return true;
}

void GameWindow::Attach(eng::World& world, bool playerInput) {
  auto& input = world.Service<eng::Input>();
  input.pointerDrivesTouch = true;
  if (playerInput) input_ = &input.AddSource<SdlInput>();
  world.Service<eng::UrlService>().SetOpener(std::make_shared<eng::SystemUrlOpener>());
  world.Service<eng::UiSystem>().SetTextMetrics(atlas_->fonts());
  auto& sleep = world.Service<eng::ScreenSleep>();
  ApplySleep(sleep.timeout());
  sleep.changed.AddListener(ApplySleep);
  world.Service<RenderStage>().Use(*gatherer_, *drawing_, window_);
  UpdateSizes();
}

void GameWindow::StartSound(eng::World& world) {
  world.Service<eng::AudioMixer>().SetDevice(std::make_unique<SdlAudioDevice>());
}

bool GameWindow::HandleEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT) UpdateSizes();
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
      window_.ToggleFullscreen();
      UpdateSizes();  // no window event may follow where no window manager runs
    }
    if (input_) input_->Handle(e);
  }
  return open;
}

void GameWindow::Pace(std::chrono::steady_clock::time_point frameStart) const {
  const auto period = std::chrono::microseconds(1'000'000 / refreshRate_);
  const auto elapsed = std::chrono::steady_clock::now() - frameStart;
  // At 60 Hz the period is 16,666 microseconds: a frame that took 10 ms sleeps about 6.7 ms, while
  // one with a millisecond or less to go does not sleep.
  if (elapsed + std::chrono::milliseconds(1) < period) std::this_thread::sleep_for(period - elapsed);
}

void GameWindow::UpdateSizes() {
  eng::Vec2 pixels = window_.drawableSize();
  eng::Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  if (input_) input_->SetSizes(window_.windowSize(), pixels);
}

}  // namespace app
