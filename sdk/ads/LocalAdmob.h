// The local stand-in for AdMob: answers on the timeline's thread after the configured delays.
// Initialisation reports the configured adapters in their order; loads fill or fail with the
// configured text; banners appear on the shared screen at their size and position once loaded;
// full-screen ads play as their behaviour says (FullScreenPlayback.h), one at a time across
// both networks. Each ad can be shown once; a destroyed ad that was not shown yet cannot be,
// while one already on screen plays to its close. Every ad and banner reports a paid impression
// when it appears. The stand-in keeps references to the timeline and the screen it was given.
#pragma once

#include <atomic>

#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdServicesConfig.h"
#include "sdk/ads/AdmobClient.h"
#include "sdk/ads/StandInTimeline.h"

namespace sdk {

class LocalAdmob : public admob::AdmobClient {
 public:
  LocalAdmob(StandInTimeline& timeline, AdScreen& screen, AdmobStandInConfig config);

  void SetiOSAppPauseOnBackground(bool pause) override;
  bool pausesAppOnIos() const { return pauseOnIos_; }

  void Initialize(std::function<void(const admob::InitializationStatus&)> onComplete) override;
  std::shared_ptr<admob::BannerView> CreateBanner(const std::string& adUnitId, admob::AdSize size,
                                                  admob::AdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const admob::AdRequest& request,
                        admob::LoadCallback<admob::InterstitialAd> onLoaded) override;
  void LoadRewarded(const std::string& adUnitId, const admob::AdRequest& request,
                    admob::LoadCallback<admob::RewardedAd> onLoaded) override;
  void LoadAppOpen(const std::string& adUnitId, const admob::AdRequest& request,
                   admob::LoadCallback<admob::AppOpenAd> onLoaded) override;

 private:
  template <class Ad, class Made>
  void Load(const std::string& adUnitId, const FullScreenBehaviour& behaviour, AdFormat format,
            admob::LoadCallback<Ad> onLoaded);

  StandInTimeline& timeline_;
  AdScreen& screen_;
  AdmobStandInConfig config_;
  std::atomic<bool> pauseOnIos_ = false;
  std::atomic<int> responses_ = 0;
};

}  // namespace sdk
