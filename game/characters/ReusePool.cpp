/*
 * Scans in pool order for a live, inactive object, resets only its local position and leaves
 * activation to the caller.
 */
#include "game/characters/ReusePool.h"

namespace game {

eng::GameObject* TakeFree(const std::vector<eng::Ref<eng::GameObject>>& pool) {
  for (const eng::Ref<eng::GameObject>& pooled : pool) {
    if (!pooled || pooled->activeInHierarchy()) continue;
    pooled->transform().localPosition = {};
    return pooled.get();
  }
  return nullptr;
}

}  // namespace game
