// A small line in a corner of the screen with the current instruction, so a player who closed the
// instruction still knows what to do: it takes the text of the last instruction shown and is up
// while that instruction's panel is closed and the player's controls are on screen (not in
// cut-scenes or at the till), until the next instruction replaces it. An instruction in
// `doneInCutScene` names a step carried out while the controls are away (dragging products at a
// shelf, serving at the till): once the controls come back after it, the step is over and the
// line stays down until the next instruction, instead of asking for what was just done.
#pragma once

#include <string>
#include <vector>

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
  std::vector<std::string> doneInCutScene;

  void LateUpdate() override;

 private:
  // Whether the last instruction's step is over: the controls went away after it and came back.
  bool StepDone(const InstructionBox& box, bool playing);

  bool awaySinceShown_ = false;
  bool done_ = false;
};

}  // namespace game
