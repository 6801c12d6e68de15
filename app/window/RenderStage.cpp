#include "app/window/RenderStage.h"

#include "app/window/RenderThread.h"
#include "app/window/SdlWindow.h"
#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"

namespace app {

RenderStage::RenderStage(eng::World& world) : world_(world) { world_.AddSystem(this); }

RenderStage::~RenderStage() { world_.RemoveSystem(this); }

void RenderStage::Use(eng::FrameGatherer& gatherer, RenderThread& thread, SdlWindow& window) {
  gatherer_ = &gatherer;
  thread_ = &thread;
  window_ = &window;
}

void RenderStage::TakeScreenshot(std::filesystem::path file, double gameSeconds) {
  screenshots_.push_back({std::move(file), gameSeconds});
}

void RenderStage::OnRender() {
  if (!thread_) return;
  eng::Vec2 size = window_->drawableSize();
  gatherer_->Gather(world_, static_cast<int>(size.x), static_cast<int>(size.y), thread_->Acquire());
  std::optional<RenderThread::Screenshot> shot;
  const double now = world_.time().time();
  if (!screenshots_.empty() && now + 1e-9 >= screenshots_.front().at) {
    shot = RenderThread::Screenshot{screenshots_.front().file, now};
    screenshots_.pop_front();
  }
  thread_->Submit(RenderThread::Job::Draw, std::move(shot));
}

}  // namespace app
