#include "game/levels/DragRefill.h"

#include "game/core/Level.h"
#include "game/interaction/RayCasterPick_n_Drop.h"

namespace game {

eng::Routine RefillByDragging(Level& level, std::function<void()> onDrop, int drops) {
  const eng::ListenerId listener = RayCasterPick_n_Drop::UpdateOnItemDrop.AddListener(&level, std::move(onDrop));
  RayCasterPick_n_Drop::dropedObjCount = 0;
  level.SetRayCasting(true);
  co_await eng::WaitUntil([drops] { return RayCasterPick_n_Drop::dropedObjCount >= drops; });
  co_await eng::WaitForEndOfFrame();
  RayCasterPick_n_Drop::UpdateOnItemDrop.RemoveListener(listener);
  level.SetRayCasting(false);
}

}  // namespace game
