// Put on a button: every click of it plays the click effect, besides whatever else the button does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonSound : public eng::Component {
 public:
  eng::Ref<eng::Button> myButton;  // the button on the same object, found on load

  void PlayButtonClick();

 protected:
  void Awake() override;
};

}  // namespace game
