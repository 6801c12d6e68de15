// The game state a session's checkpoints and end compare: the saved preferences (the wallet and
// the level index among them), where the player and every customer stand, and the live shot.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace app::replay {

// One line per part, numbers written so they read back exactly.
std::string StateText(eng::World& world);
// Sixteen hex digits of a hash of StateText.
std::string StateDigest(eng::World& world);
// "Session digest: <digest> (frame N, T s of game time)", as a recording and its replay print it.
std::string DigestReport(eng::World& world, const std::string& digest);

}  // namespace app::replay
