// The rate popup's controls: the game's page and the developer's page in the app store, and
// closing the popup. They are bound to the popup's buttons in the scene; no code calls them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class LinkOpenManager : public eng::Component {
 public:
  eng::Event<> onClickAction;  // raised after the more-games link has been opened

  void MoreGamesBtnClicked();
  void RateBtnPressed();
  // Deactivates this component's own object.
  void ClosePopup();
};

}  // namespace game
