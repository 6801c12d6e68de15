#include "game/levels/Level10.h"

namespace game {

eng::Routine Level10::StartLevel() { co_await eng::WaitUntil([this] { return canStartLevel; }); }

}  // namespace game
