// Following an animator's state with an object's visibility.
#include "engine/character/ShownInState.h"

namespace eng {

void ShownInState::LateUpdate() {
  if (!animator || !target) return;
  const bool shown = animator->currentState() == state;
  if (target->activeSelf() != shown) target->SetActive(shown);
}

}  // namespace eng
