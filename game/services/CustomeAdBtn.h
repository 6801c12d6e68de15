// The game's own advertisement button: opens the advertised app's link and hides itself when no
// link is configured, so it is never seen without one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class CustomeAdBtn : public eng::Component {
 public:
  std::string adUrlAndroid;
  std::string adUrlIos;  // carried; nothing reads it
  eng::Ref<eng::Button> clickableBtnComponent;

  void AdBtnClicked();
  bool CanShow() const { return !adUrlAndroid.empty(); }

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
