// The ads manager's Unity Ads formats and its answers to Unity Ads' listener callbacks. The
// interstitial loads when Unity Ads is ready and after each show of it; the rewarded ad loads on
// demand; the banner loads at start-up when Unity banners are enabled.
#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "game/services/UnityListenerRelay.h"
#include "sdk/analytics/Analytics.h"

namespace game {

namespace {

using eng::Log;
namespace unity = sdk::unity;

// All Unity formats are reported as Video, so the placement ID is what tells them apart.
void ReportUnity(sdk::AdAction action, const std::string& placementId) {
  sdk::Analytics::Client().NewAdEvent(action, sdk::AdType::Video, "Unity", placementId);
}

}  // namespace

// Every show gets its own relay, while the loads share unityListener_.
std::shared_ptr<unity::ShowListener> AdsManager::NewShowListener() {
  return std::make_shared<UnityListenerRelay>(callbacks(), *this);
}

void AdsManager::LoadUnityBanner() {
  Log::Info(" Unity banner Loading");
  clients_.unity->Load(BannerPlacementID, unityListener_);
}

void AdsManager::LoadUnityInter() {
  Log::Info(" Unity inter Loading");
  clients_.unity->Load(InterPlacementID, unityListener_);
}

void AdsManager::LoadUnityRewarded() {
  Log::Info(" Unity rewarded Loading");
  clients_.unity->Load(RewardedPlacementID, unityListener_);
}

void AdsManager::ShowUnityBanner() {
  if (!UnityInitialized()) return;
  Log::Info(" Unity banner show");
  unity::BannerOptions options;
  // The flag follows the banner's own callbacks, not the request to show it, so DestroyBanner
  // hides a Unity banner only once it has reported itself shown.
  options.showCallback = OnMain<>([this] { isUnityBanner = true; });
  options.hideCallback = OnMain<>([this] { isUnityBanner = false; });
  // The position is set before the show call so that this banner appears in the configured place.
  clients_.unity->SetBannerPosition(bannerPositionUnity);
  clients_.unity->ShowBanner(BannerPlacementID, std::move(options));
}

void AdsManager::ShowUnityInter() {
  Log::Info(" Unity inter show");
  if (UnityInitialized()) clients_.unity->Show(InterPlacementID, unity::ShowOptions{}, NewShowListener());
}

void AdsManager::ShowUnityRewarded() {
  Log::Info(" Unity rewarded show");
  if (UnityInitialized()) clients_.unity->Show(RewardedPlacementID, unity::ShowOptions{}, NewShowListener());
  // The loaded ad counts as used up, so the next ShowRewardedAds0 starts a new load during its
  // wait.
  unityRewardedIsLoaded = false;
}

void AdsManager::UnityBannerClose() {
  Log::Info(" Unity banner hiding");
  // isUnityBanner is not cleared here; that is left to the hideCallback given in ShowUnityBanner.
  clients_.unity->HideBanner(false);
}

// --- listener callbacks --------------------------------------------------------------------

void AdsManager::OnInitializationComplete() {
  Log::Info(" Unity Ads initialization complete.");
  if (!UnityInitialized()) return;
  Log::Info(" Loading Unity Ads");
  // The rewarded ad is left out on purpose of this start-up load, since ShowRewardedAds0 requests
  // it when needed.
  if (EnableUnityBanner) LoadUnityBanner();
  LoadUnityInter();
}

void AdsManager::OnInitializationFailed(unity::InitializationError error, const std::string& message) {
  Log::Error(std::string(" Unity Ads Initialization Failed: ") + unity::NameOf(error) + " - " + message);
}

void AdsManager::OnUnityAdsAdLoaded(const std::string& placementId) {
  Log::Info(" Unity Ads Loaded: " + placementId);
  // Keeps ShowRewardedAds0 from loading again while an ad is waiting. Other placements are only
  // logged and reported.
  if (placementId == RewardedPlacementID) unityRewardedIsLoaded = true;
  ReportUnity(sdk::AdAction::Loaded, placementId);
}

void AdsManager::OnUnityAdsFailedToLoad(const std::string& placementId, unity::LoadError,
                                        const std::string&) {
  Log::Error(" Unity Ads failed to Load: " + placementId);
}

void AdsManager::OnUnityAdsShowFailure(const std::string& placementId, unity::ShowError, const std::string&) {
  Log::Info(" Unity Ads failed to show: " + placementId);
  ReportUnity(sdk::AdAction::FailedShow, placementId);
}

void AdsManager::OnUnityAdsShowStart(const std::string& placementId) {
  Log::Info(" Unity Ads show start: " + placementId);
  ReportUnity(sdk::AdAction::Show, placementId);
}

void AdsManager::OnUnityAdsShowClick(const std::string& placementId) {
  Log::Info(" Unity Ads show clicked: " + placementId);
  ReportUnity(sdk::AdAction::Clicked, placementId);
}

// Sorts by placement. The interstitial is reloaded whatever its completion state, as it pays
// nothing; the rewarded ad goes on to the state check; any other placement, such as the banner,
// ends here.
void AdsManager::OnUnityAdsShowComplete(const std::string& placementId, unity::ShowCompletionState state) {
  Log::Info(" Unity Ads show Completed: " + placementId);
  if (placementId == InterPlacementID) {
    LoadUnityInter();
    return;
  }
  if (placementId != RewardedPlacementID) return;
  Log::Info(" Rewarded ads completed: Assigning reward.");
  // Any other state, such as a skipped ad, pays nothing and leaves RewardAction in place until a
  // later rewarded request replaces it.
  if (state != unity::ShowCompletionState::COMPLETED) return;
  // Emptying the member before the call means a second completion report finds nothing to pay and
  // logs the error instead.
  if (auto reward = std::exchange(RewardAction, nullptr))
    reward();
  else
    Log::Error(" Rewarded Action missing");
}

}  // namespace game
