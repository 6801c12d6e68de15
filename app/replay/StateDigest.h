// The game state a session's checkpoints and end compare: the saved preferences (the wallet and
// the level index among them), where the player and every walking character (the customers, the
// player's twin) stand, and the live shot.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class World;
}

namespace game {
class PlayerManager;
}

namespace app::replay {

class StateDigest {
 public:
  // A hash of one line of text per part, numbers written so they read back exactly; made as
  // the text is, without keeping it, so a checkpoint allocates nothing.
  uint64_t Hash(eng::World& world);
  // Hash as sixteen hex digits.
  std::string Digest(eng::World& world);

 private:
  // Found once and kept while it lives: looking through every object each second would cost a
  // recording more than the rest of it.
  eng::Ref<game::PlayerManager> player_;
};

// Sixteen hex digits: how a session file holds a digest.
std::string DigestText(uint64_t hash);

// "Session digest: <digest> (frame N, T s of game time)", as a recording and its replay print it.
std::string DigestReport(eng::World& world, const std::string& digest);

}  // namespace app::replay
