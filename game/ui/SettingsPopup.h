// The settings popup's sound and music switches. They show the controller's switches whenever
// the popup's object becomes active, and every change takes effect and is saved at once. The
// popup's close control is wired in the scene: it hides the popup and calls ShowAdOnCLose.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace game {

class SettingsPopup : public eng::Component {
 public:
  eng::Ref<eng::Toggle> soundToggle;
  eng::Ref<eng::Toggle> musicToggle;

  // Asks for an interstitial.
  void ShowAdOnCLose();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace game
