// The pause popup: freezes game time and offers Resume and Home. It is shown and hidden through
// its own canvas, so the component keeps running while hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace game {

class PausePopup : public eng::Component {
 public:
  // The panel's punch when the popup opens: pushed by this much on each axis, springing back.
  static constexpr float kPunchAmount = 0.2f;
  static constexpr float kPunchSeconds = 0.5f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1;

  eng::Ref<eng::Canvas> myRender;
  eng::Ref<eng::GameObject> popupBox;  // the panel animated on opening
  eng::Ref<eng::Button> homeBtn;
  eng::Ref<eng::Button> resumeBtn;

  // Time scale 0, the popup shown, and an interstitial asked for.
  void PauseGame();
  void SetView(bool v);
  void ResumeBtnPressed();
  void HomeButtonPressed();

 protected:
  void Awake() override;
};

}  // namespace game
