// The placement policy: which network serves a banner, an interstitial or a rewarded ad, by `SDK`,
// `priority` and which networks are ready; the loading panel before full-screen ads; the reward.
#include "engine/core/Log.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {
using eng::Log;

void LogPriority(AdsManager::Priority priority, const char* prefix = " Priority: ") {
  Log::Info(prefix + std::string(NameOf(priority)));
}
}  // namespace

void AdsManager::ShowBannerAds() {
  const bool unityBanner = EnableUnityBanner && UnityInitialized();
  switch (SDK) {
    case SDKs::Admob:
      if (AdmobInitialized) ShowAdmobBanner();
      return;
    case SDKs::Unity:
      if (unityBanner) ShowUnityBanner();
      return;
    case SDKs::Both:
      if (priority == Priority::None) return;
      LogPriority(priority);
      if (priority == Priority::Admob) {
        if (AdmobInitialized)
          ShowAdmobBanner();
        else if (unityBanner)
          ShowUnityBanner();
      } else {
        if (unityBanner)
          ShowUnityBanner();
        else if (AdmobInitialized)
          ShowAdmobBanner();
      }
      return;
    case SDKs::None: return;
  }
}

void AdsManager::ShowInterAds() { StartCoroutine(ShowInterAds1()); }

// SDK, priority and readiness are read after the loading panel's wait, so a network that becomes
// ready meanwhile is used.
eng::Routine AdsManager::ShowInterAds1() {
  co_await ShowLoading();
  switch (SDK) {
    case SDKs::Admob:
      if (AdmobInitialized) ShowAdmobInterAds(nullptr);
      co_return;
    case SDKs::Unity: ShowUnityInter(); co_return;
    case SDKs::Both:
      if (priority == Priority::Admob) {
        LogPriority(priority, "Priority: ");
        if (AdmobInitialized)
          ShowAdmobInterAds([this] { ShowUnityInter(); });
        else
          ShowUnityInter();
      } else if (priority == Priority::Unity) {
        LogPriority(priority);
        if (UnityInitialized())
          ShowUnityInter();
        else if (AdmobInitialized)
          ShowAdmobInterAds(nullptr);
      }
      co_return;
    case SDKs::None: co_return;
  }
}

void AdsManager::ShowRewardedAds(std::function<void()> rewardedAction) {
  StartCoroutine(ShowRewardedAds0(std::move(rewardedAction)));
}

eng::Routine AdsManager::ShowRewardedAds0(std::function<void()> rewardedAction) {
  SetLoadingPanel(true);
  // Unity's rewarded ad is loaded on demand, so its load starts before the wait below, which gives
  // it three seconds to arrive.
  if (UnityInitialized() && !unityRewardedIsLoaded) LoadUnityRewarded();
  co_await eng::WaitForSecondsRealtime(3);
  SetLoadingPanel(false);
  // Set before either network shows, as both take their reward from this one member. A newer call
  // replaces an action that was never paid out.
  RewardAction = std::move(rewardedAction);
  switch (SDK) {
    case SDKs::Admob:
      if (AdmobInitialized) ShowAdmobRewardedAds(nullptr);
      co_return;
    case SDKs::Unity:
      if (UnityInitialized()) ShowUnityRewarded();
      co_return;
    case SDKs::Both:
      if (priority == Priority::Admob) {
        LogPriority(priority);
        if (AdmobInitialized)
          ShowAdmobRewardedAds([this] { ShowUnityRewarded(); });
        else
          ShowUnityRewarded();
      } else if (priority == Priority::Unity) {
        LogPriority(priority);
        if (UnityInitialized())
          ShowUnityRewarded();
        else if (rewardedAd && rewardedAd->CanShowAd())
          ShowAdmobRewardedAds(nullptr);
      }
      co_return;
    case SDKs::None: co_return;
  }
}

// Holds the panel for about 2.01 seconds in total; callers await it, so the ad comes only after
// the panel is gone.
eng::Routine AdsManager::ShowLoading() {
  SetLoadingPanel(true);
  co_await eng::WaitForSecondsRealtime(2);
  co_await eng::WaitForSecondsRealtime(0.01f);
  SetLoadingPanel(false);
}

void AdsManager::SetLoadingPanel(bool active) {
  // The panel is optional: without one the waits still run.
  if (loadingpanel) loadingpanel->SetActive(active);
}

void AdsManager::DestroyBanner() {
  // At most one banner is closed per call, AdMob's first; Unity's is considered only when no
  // loaded AdMob banner is recorded.
  if (AdmobInitialized && isAdmobBannerLoaded)
    AdmobBannerCloseAction();
  else if (EnableUnityBanner && UnityInitialized() && isUnityBanner)
    UnityBannerClose();
}

}  // namespace game
