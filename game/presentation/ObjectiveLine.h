// A small line in a corner of the screen with the current instruction, so a player who closed the
// instruction still knows what to do: it takes the text of the last instruction shown and is up
// while that instruction's panel is closed and the player's controls are on screen (not in
// cut-scenes or at the till), until the next instruction replaces it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/presentation/InstructionBox.h"

namespace game {

class ObjectiveLine : public eng::Component {
 public:
  eng::Ref<InstructionBox> instructions;
  eng::Ref<eng::GameObject> panel;  // what is shown and hidden
  eng::Ref<eng::Text> label;
  eng::Ref<eng::Canvas> playerControls;  // shown only while this canvas is

  void LateUpdate() override;
};

}  // namespace game
