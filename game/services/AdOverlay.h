// Draws what the ad services show over the game, as UI objects that the general UI renderer
// draws: the open full-screen ad (a cover that swallows touches, its network and format, the
// countdown, and the close button once the countdown is over, which the player, or the bot,
// presses) and each banner as a strip at its size and position. It also pauses the game's audio
// while a full-screen ad is open. It follows sdk::AdServices' display, read once per frame; real
// ad libraries draw their own ads and show nothing here. Headless runs keep the objects without
// drawing them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdDisplay.h"

namespace game {

class AdOverlay : public eng::Component {
 public:
  // Canvas units (of the 1080-high reference canvas) per density-independent pixel of a banner:
  // a landscape phone about 411 dp high.
  static constexpr float kCanvasUnitsPerDp = 1080.0f / 411.0f;
  static constexpr int kSortingOrder = 1000;

  // The state drawn in the last frame.
  const sdk::AdScreenState& state() const { return state_; }
  eng::GameObject* fullScreenAd() const { return fullScreen_.get(); }
  eng::Button* closeButton() const { return closeButton_.get(); }
  const std::vector<eng::Ref<eng::GameObject>>& bannerStrips() const { return banners_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildFullScreenAd();
  void ShowFullScreenAd();
  void ShowBanners();
  eng::GameObject* MakeBannerStrip();
  void PauseAudio(bool paused);

  std::shared_ptr<sdk::AdDisplay> display_;
  sdk::AdScreenState state_;
  eng::Ref<eng::GameObject> fullScreen_;
  eng::Ref<eng::Text> title_;
  eng::Ref<eng::Text> countdown_;
  eng::Ref<eng::Button> closeButton_;
  eng::Ref<eng::GameObject> bannerLayer_;
  std::vector<eng::Ref<eng::GameObject>> banners_;
  bool audioPaused_ = false;
};

}  // namespace game
