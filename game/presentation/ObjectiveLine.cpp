// The objective line: the last instruction, while its panel is closed and the player plays.
#include "game/presentation/ObjectiveLine.h"

#include <algorithm>

namespace game {

bool ObjectiveLine::StepDone(const InstructionBox& box, bool playing) {
  if (box.gameObject()->activeInHierarchy()) {  // an instruction is up: its step lies ahead
    awaySinceShown_ = false;
    done_ = false;
  } else if (!playing) {
    awaySinceShown_ = true;
  } else if (awaySinceShown_ &&
             std::find(doneInCutScene.begin(), doneInCutScene.end(), box.shownMessage) != doneInCutScene.end()) {
    done_ = true;
  }
  return done_;
}

void ObjectiveLine::LateUpdate() {
  const InstructionBox* box = instructions.get();
  const bool playing = playerControls && playerControls->isActiveAndEnabled();
  const bool shown = box && !StepDone(*box, playing) && !box->shownMessage.empty() &&
                     !box->gameObject()->activeInHierarchy() && playing;
  if (shown && label) label->text = box->shownMessage;
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace game
