// Plays a recorded session (`--replay FILE`), frame for frame: its input events take the place of
// every device and its steps the place of the clock. At each checkpoint the game state must be
// the recorded one; the first that differs ends the run with kMismatchExit, naming the replay and
// the checkpoint. At the session's end (or at --until's game time) the run ends with the digest.
#pragma once

#include <optional>
#include <string>

#include "app/replay/SessionFile.h"
#include "app/replay/StateDigest.h"
#include "engine/core/FrameSystem.h"

namespace eng {
class World;
}

namespace app {
class RunEnd;
}

namespace app::replay {

class SessionReplay : public eng::FrameSystem {
 public:
  static constexpr int kMismatchExit = 4;

  // Registers with the world and makes the session the only source of input.
  SessionReplay(eng::World& world, Session session, std::string file, std::optional<double> until, RunEnd& end);
  SessionReplay(const SessionReplay&) = delete;
  SessionReplay& operator=(const SessionReplay&) = delete;

  // The recorded step of the frame about to run.
  float NextStep();
  void OnFrameEnd() override;

 private:
  class Feed;

  // The recorded frame `frame` when it has a line, else null.
  const SessionFrame* At(int64_t frame);
  bool Matches(const Checkpoint& recorded);
  void End(int exitCode);

  eng::World& world_;
  Session session_;
  std::string file_;
  std::optional<double> until_;
  RunEnd& end_;
  size_t nextFrame_ = 0;
  size_t nextCheckpoint_ = 0;
  float step_ = 0;
  std::pair<int, int> size_;  // the screen's, as recorded
  StateDigest digest_;
};

}  // namespace app::replay
