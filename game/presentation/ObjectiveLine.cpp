// The objective line: the last instruction, while its panel is closed and the player plays.
#include "game/presentation/ObjectiveLine.h"

namespace game {

void ObjectiveLine::LateUpdate() {
  const InstructionBox* box = instructions.get();
  const bool playing = playerControls && playerControls->isActiveAndEnabled();
  const bool shown = box && !box->shownMessage.empty() && !box->gameObject()->activeInHierarchy() && playing;
  if (shown && label) label->text = box->shownMessage;
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace game
