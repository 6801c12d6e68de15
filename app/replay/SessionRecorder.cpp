#include "app/replay/SessionRecorder.h"

#include <cmath>

#include "app/replay/StateDigest.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app::replay {

SessionRecorder::SessionRecorder(eng::World& world, SessionWriter writer)
    : world_(world), writer_(std::move(writer)), size_(eng::Screen::width(), eng::Screen::height()) {
  world_.AddSystem(this);
  world_.Service<eng::Input>().SetTap(this);
}

void SessionRecorder::OnFrameEvents(const std::vector<eng::InputEvent>& events) {
  frame_.events.assign(events.begin(), events.end());
}

void SessionRecorder::OnFrameEnd() {
  const eng::Time& time = world_.time();
  frame_.frame = time.frameCount();
  if (time.unscaledDeltaTime() != step_) frame_.step = step_ = time.unscaledDeltaTime();
  const std::pair<int, int> size{eng::Screen::width(), eng::Screen::height()};
  if (size != size_) frame_.size = size_ = size;
  if (!frame_.empty()) writer_.Hand(frame_);
  frame_.step.reset();
  frame_.size.reset();
  frame_.events.clear();
  if (time.time() + 1e-9 < nextCheckpoint_) return;
  nextCheckpoint_ = std::floor(time.time() + 1e-9) + 1;
  writer_.HandCheckpoint(time.frameCount(), time.time(), digest_.Hash(world_));
}

std::string SessionRecorder::Finish() {
  std::string digest = digest_.Digest(world_);
  writer_.Finish({world_.time().frameCount(), world_.time().time(), digest});
  world_.Service<eng::Input>().SetTap(nullptr);
  world_.RemoveSystem(this);
  return digest;
}

}  // namespace app::replay
