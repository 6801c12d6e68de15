// Records a session as it is played (`--record FILE`): every frame's input events, its step and
// the screen size when they change, a checkpoint of the game state every second of game time,
// and the state at the end. It sees the input the game takes, from any source (the window's
// devices, the autoplay bot), so a bot's run records like a player's. The lines are written on a
// thread of its own (SessionWriterThread): a frame costs the game's thread a copy of what changed.
#pragma once

#include "app/replay/SessionFile.h"
#include "app/replay/SessionWriterThread.h"
#include "app/replay/StateDigest.h"
#include "engine/core/FrameSystem.h"
#include "engine/input/InputSource.h"

namespace eng {
class World;
}

namespace app::replay {

class SessionRecorder : public eng::FrameSystem, public eng::InputTap {
 public:
  // Registers with the world and its input state.
  SessionRecorder(eng::World& world, SessionWriter writer);
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void OnFrameEvents(const std::vector<eng::InputEvent>& events) override;
  void OnFrameEnd() override;
  // Writes the end with the state's digest and leaves the world; returns the digest.
  std::string Finish();

 private:
  eng::World& world_;
  SessionWriterThread writer_;
  SessionFrame frame_;
  float step_ = -1;           // the step written last
  std::pair<int, int> size_;  // the screen size written last
  double nextCheckpoint_ = 1;
  StateDigest digest_;
};

}  // namespace app::replay
