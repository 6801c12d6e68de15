// The local stand-in for Unity Ads: answers on the timeline's thread after the configured delays.
// Initialisation completes, or fails with the configured error kind and message (an empty game
// identifier fails as an invalid argument). Placements are known by the configuration's lists;
// a load fills or fails, a show needs a loaded placement, plays as its behaviour says
// (FullScreenPlayback.h) and completes as COMPLETED when watched to the end, else SKIPPED. The
// banner appears on the shared screen at the set position. Keeps references to the timeline and
// the screen it was given.
#pragma once

#include <atomic>
#include <mutex>
#include <set>

#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdServicesConfig.h"
#include "sdk/ads/StandInTimeline.h"
#include "sdk/ads/UnityAdsClient.h"

namespace sdk {

class LocalUnityAds : public unity::UnityAdsClient {
 public:
  LocalUnityAds(StandInTimeline& timeline, AdScreen& screen, UnityStandInConfig config);

  void Initialize(const std::string& gameId, bool testMode,
                  std::shared_ptr<unity::InitializationListener> listener) override;
  bool isInitialized() const override { return initialized_; }
  bool testMode() const { return testMode_; }
  void Load(const std::string& placementId, std::shared_ptr<unity::LoadListener> listener) override;
  void Show(const std::string& placementId, const unity::ShowOptions& options,
            std::shared_ptr<unity::ShowListener> listener) override;
  void SetBannerPosition(unity::BannerPosition position) override;
  void ShowBanner(const std::string& placementId, unity::BannerOptions options) override;
  void HideBanner(bool destroy) override;

 private:
  enum class Kind { Unknown, Banner, Interstitial, Rewarded };

  Kind KindOf(const std::string& placementId) const;
  const LoadBehaviour* LoadingOf(Kind kind) const;
  void AnswerLoad(const std::string& placementId, const std::shared_ptr<unity::LoadListener>& listener);
  void AnswerShow(const std::string& placementId, const std::shared_ptr<unity::ShowListener>& listener);
  void PutBanner(const std::string& placementId, unity::BannerOptions options);
  void TakeBanner();

  StandInTimeline& timeline_;
  AdScreen& screen_;
  UnityStandInConfig config_;
  std::atomic<bool> initialized_ = false;
  std::atomic<bool> testMode_ = false;

  std::mutex mutex_;  // guards what follows
  std::set<std::string> loaded_;
  unity::BannerPosition bannerPosition_ = unity::BannerPosition::BOTTOM_CENTER;
  uint64_t bannerId_ = 0;
  unity::BannerOptions bannerOptions_;
};

}  // namespace sdk
