// What the ad services show over the game, for whoever draws it (the window's overlay) and for
// the player's hand on it: the open full-screen ad with its countdown and close button, and the
// banners with their size and position. Real ad libraries draw their own ads and offer nothing
// here (NoAdDisplay). Safe to use from the main thread while the services work on theirs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/ScreenAnchor.h"

namespace sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

struct FullScreenAdView {
  std::string network;    // "Admob" or "Unity"
  std::string placement;  // the ad unit or placement shown
  AdFormat format = AdFormat::Interstitial;
  double secondsLeft = 0;  // of the countdown
  bool closable = false;   // the countdown is over and the close button is up
};

struct BannerAdView {
  uint64_t id = 0;
  std::string network;
  std::string placement;
  int width = 0;  // density-independent pixels
  int height = 0;
  ScreenAnchor anchor = ScreenAnchor::TopCenter;
};

struct AdScreenState {
  std::optional<FullScreenAdView> fullScreen;
  std::vector<BannerAdView> banners;  // in the order they appeared
};

class AdDisplay {
 public:
  virtual ~AdDisplay() = default;
  virtual AdScreenState State() const = 0;
  // The player presses the open full-screen ad's close button; nothing happens before the
  // button is up.
  virtual void PressClose() = 0;
};

class NoAdDisplay : public AdDisplay {
 public:
  AdScreenState State() const override { return {}; }
  void PressClose() override {}
};

}  // namespace sdk
