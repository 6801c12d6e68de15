// Shows `target` only while `animator` is in `state`: the lid of a carried box while it is shut,
// gone once it opens.
#pragma once

#include <string>

#include "engine/character/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

class ShownInState : public Component {
 public:
  Ref<Animator> animator;
  std::string state;
  Ref<GameObject> target;

  void LateUpdate() override;
};

}  // namespace eng
