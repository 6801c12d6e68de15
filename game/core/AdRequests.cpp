// The ad requests in force; by default they go to AdsManager::Instance.
#include "game/core/AdRequests.h"

#include <utility>

#include "game/services/AdsManager.h"

namespace game {

namespace {

// Passes an ad request on to the ads manager that exists at the moment of the call and keeps no
// pointer to it, so the manager may come and go. One process-wide slot owns the implementation in
// force, which Current lends out and Use swaps.
class AdsManagerRequests final : public AdRequests {
 public:
  void ShowBannerAds() override {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBannerAds();
  }
  void ShowInterAds() override {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterAds();
  }
  void ShowRewardedAds(std::function<void()> rewardedAction) override {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedAds(std::move(rewardedAction));
  }
  bool isAdmobBannerLoaded() const override {
    const AdsManager* ads = AdsManager::Instance.get();
    return ads && ads->isAdmobBannerLoaded;
  }
};

// Built on first use and refilled by Use when given null, so Current can dereference it unchecked.
std::shared_ptr<AdRequests>& Slot() {
  static std::shared_ptr<AdRequests> slot = std::make_shared<AdsManagerRequests>();
  return slot;
}

}  // namespace

AdRequests& AdRequests::Current() { return *Slot(); }

std::shared_ptr<AdRequests> AdRequests::Use(std::shared_ptr<AdRequests> requests) {
  if (!requests) requests = std::make_shared<AdsManagerRequests>();
  return std::exchange(Slot(), std::move(requests));
}

}  // namespace game
