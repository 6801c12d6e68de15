// Keys in place of touches on the popups. Escape (also the Android back key and a controller's
// B button) closes the top-most popup shown, through its close button; Enter (a controller's A
// button) presses its focused button. With no popup shown the scene decides: the gameplay scene
// opens the pause popup on Escape and presses the interaction button on Enter.
//
// Each popup marks itself with PopupButtons on its root; the top-most is the one drawn last.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class PopupButtons : public eng::Component {
 public:
  eng::Ref<eng::Button> closeButton;    // none: the popup cannot be closed by a key
  eng::Ref<eng::Button> focusedButton;  // what Enter presses
};

class PopupKeys : public eng::Component {
 public:
  eng::Event<> onBackWithoutPopup;
  eng::Event<> onConfirmWithoutPopup;

  // The top-most popup shown, or null.
  PopupButtons* TopPopup() const;

 protected:
  void Update() override;
};

}  // namespace game
