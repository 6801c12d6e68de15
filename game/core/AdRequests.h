// What the game's flow asks of the ad layer: a banner, an interstitial, a rewarded ad with the
// reward to grant, and whether an AdMob banner is loaded. The persistent ads manager answers by
// default (a request made while there is none is dropped); tests put a recorder in its place.
#pragma once

#include <functional>
#include <memory>

namespace game {

class AdRequests {
 public:
  virtual ~AdRequests() = default;

  virtual void ShowBannerAds() = 0;
  virtual void ShowInterAds() = 0;
  // `rewardedAction` runs once, on the main thread, if the player earns the reward.
  virtual void ShowRewardedAds(std::function<void()> rewardedAction) = 0;
  virtual bool isAdmobBannerLoaded() const = 0;

  // The requests in force.
  static AdRequests& Current();
  // Puts `requests` in force (null: the ads manager again) and returns the ones replaced.
  static std::shared_ptr<AdRequests> Use(std::shared_ptr<AdRequests> requests);
};

}  // namespace game
