#include "app/window/RenderThread.h"

#include <chrono>
#include <string>
#include <utility>

#include "app/window/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/gl/Renderer.h"

namespace app {

RenderThread::RenderThread(SdlWindow& window, eng::gl::Renderer& renderer)
    : window_(window), renderer_(renderer) {
  // An OpenGL context can be current on one thread at a time, so it is let go before Run takes it.
  window_.ReleaseContext();
  thread_ = std::thread([this] { Run(); });
}

// The order matters: Finish empties the slots, as Run drops waiting frames once stopping_ is set,
// and the join ensures Run has released the context before it is taken back.
RenderThread::~RenderThread() {
  Finish();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  window_.TakeContext();
}

eng::RenderFrame& RenderThread::Acquire() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return slots_[0].state == State::Free || slots_[1].state == State::Free; });
  filling_ = slots_[0].state == State::Free ? &slots_[0] : &slots_[1];
  filling_->state = State::Filling;
  return filling_->frame;
}

void RenderThread::Submit(Job job, std::optional<Screenshot> screenshot) {
  {
    std::lock_guard lock(mutex_);
    // Without an acquired frame there is nothing to hand over, and the screenshot request is
    // dropped too.
    if (!filling_) return;
    filling_->job = job;
    filling_->screenshot = std::move(screenshot);
    filling_->order = ++submitted_;
    filling_->state = State::Waiting;
    filling_ = nullptr;
  }
  changed_.notify_all();
}

// A frame still being filled does not count, so calling this between Acquire and Submit does not
// block on it.
void RenderThread::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] {
    for (const Slot& s : slots_)
      if (s.state == State::Waiting || s.state == State::Drawing) return false;
    return true;
  });
}

void RenderThread::KeepDrawTimes() {
  std::lock_guard lock(mutex_);
  keepDrawTimes_ = true;
}

std::vector<RenderThread::DrawTime> RenderThread::TakeDrawTimes() {
  std::lock_guard lock(mutex_);
  return std::exchange(drawTimes_, {});
}

// Call with the mutex held. The lowest order goes first: with 8 in slot 0 and 7 in slot 1, slot 1
// is shown.
RenderThread::Slot* RenderThread::NextWaiting() {
  Slot* next = nullptr;
  for (Slot& s : slots_)
    if (s.state == State::Waiting && (!next || s.order < next->order)) next = &s;
  return next;
}

void RenderThread::Run() {
  window_.TakeContext();
  for (;;) {
    Slot* slot = nullptr;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || (slot = NextWaiting()) != nullptr; });
      if (!slot) break;
      slot->state = State::Drawing;
    }
    Show(*slot);
    {
      std::lock_guard lock(mutex_);
      slot->state = State::Free;
      if (slot->job == Job::Draw) {
        const eng::RenderFrame& f = slot->frame;
        slot->time.drawn = {f.scene.shapeCount(), f.mesh.indices.size() / 3,
                            f.screenUi.quadCount() + f.worldUi.quadCount()};
        if (keepDrawTimes_) drawTimes_.push_back(slot->time);
      }
    }
    changed_.notify_all();
  }
  window_.ReleaseContext();
}

void RenderThread::Show(Slot& slot) {
  using Clock = std::chrono::steady_clock;
  auto milliseconds = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  const eng::RenderFrame& frame = slot.frame;
  const Clock::time_point start = Clock::now();
  if (slot.job == Job::Clear)
    eng::gl::Renderer::Clear(frame.width, frame.height);
  else
    renderer_.Draw(frame);
  const Clock::time_point handedOver = Clock::now();
  if (slot.screenshot) {
    std::string error;
    const std::filesystem::path& file = slot.screenshot->file;
    if (eng::WritePng(file, frame.width, frame.height,
                      eng::gl::Renderer::ReadPixels(frame.width, frame.height), error)) {
      eng::Log::Info("Screenshot of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                     " at " + std::to_string(slot.screenshot->gameSeconds) + " s written to " +
                     file.string());
    } else {
      eng::Log::Error(error);
      failed_.store(true);
    }
  }
  const Clock::time_point showing = Clock::now();
  window_.Swap();
  slot.time.handOverMs = milliseconds(start, handedOver);
  slot.time.showMs = milliseconds(showing, Clock::now());
}

}  // namespace app
