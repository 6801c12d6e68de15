#include "app/replay/SessionReplay.h"

#include "app/RunEnd.h"
#include "app/replay/StateDigest.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app::replay {

// The recorded events of each frame, as the input state's only source.
class SessionReplay::Feed : public eng::InputSource {
 public:
  explicit Feed(SessionReplay& replay) : replay_(replay) {}
  void Poll(std::vector<eng::InputEvent>& events) override {
    const SessionFrame* frame = replay_.At(replay_.world_.time().frameCount());
    if (frame && frame->size) replay_.size_ = *frame->size;
    // Every frame, as a window's own events may have changed it.
    eng::Screen::SetSize(replay_.size_.first, replay_.size_.second);
    if (frame) events.insert(events.end(), frame->events.begin(), frame->events.end());
  }

 private:
  SessionReplay& replay_;
};

SessionReplay::SessionReplay(eng::World& world, Session session, std::string file, std::optional<double> until,
                             RunEnd& end)
    : world_(world), session_(std::move(session)), file_(std::move(file)), until_(until), end_(end),
      size_(session_.start.width, session_.start.height) {
  eng::Screen::SetSize(size_.first, size_.second);
  world_.AddSystem(this);
  auto& input = world_.Service<eng::Input>();
  input.pointerDrivesTouch = session_.start.mouseIsFinger;
  input.AddSource<Feed>(*this);
}

const SessionFrame* SessionReplay::At(int64_t frame) {
  while (nextFrame_ < session_.frames.size() && session_.frames[nextFrame_].frame < frame) ++nextFrame_;
  if (nextFrame_ == session_.frames.size() || session_.frames[nextFrame_].frame != frame) return nullptr;
  return &session_.frames[nextFrame_];
}

float SessionReplay::NextStep() {
  const SessionFrame* frame = At(world_.time().frameCount() + 1);
  if (frame && frame->step) step_ = *frame->step;
  return step_;
}

void SessionReplay::OnFrameEnd() {
  const eng::Time& time = world_.time();
  const auto& checkpoints = session_.checkpoints;
  while (nextCheckpoint_ < checkpoints.size() && checkpoints[nextCheckpoint_].frame == time.frameCount())
    if (!Matches(checkpoints[nextCheckpoint_++])) return End(kMismatchExit);
  if (time.frameCount() == session_.end.frame) return End(Matches(session_.end) ? 0 : kMismatchExit);
  if (until_ && time.time() + 1e-9 >= *until_) End(0);
}

bool SessionReplay::Matches(const Checkpoint& recorded) {
  const std::string now = digest_.Digest(world_);
  if (now == recorded.digest) return true;
  eng::Log::Error("Replay '" + file_ + "': the game state differs from the recording at the checkpoint of frame " +
                  std::to_string(recorded.frame) + " (" + std::to_string(recorded.time) +
                  " s of game time): recorded " + recorded.digest + ", replayed " + now);
  return false;
}

void SessionReplay::End(int exitCode) {
  if (exitCode == 0) eng::Log::Info(DigestReport(world_, digest_.Digest(world_)));
  end_.Request(exitCode);
}

}  // namespace app::replay
