// The ads manager's AdMob formats: banner, interstitial, rewarded and app-open ads. Full-screen
// ads are loaded ahead: the first when AdMob is ready, the next when the previous one closes.
#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "sdk/analytics/AdmobImpressionListener.h"
#include "sdk/analytics/Analytics.h"

namespace game {

namespace {

using eng::Log;
using sdk::AdAction;
using sdk::AdType;
namespace admob = sdk::admob;

void ReportAdmob(AdAction action, AdType type, const std::string& adUnitId) {
  sdk::Analytics::Client().NewAdEvent(action, type, "Admob", adUnitId);
}

// Hands the paid handler that the analytics listener sets to the main thread before the ad gets it.
class MainThreadPaidEvents : public admob::PaidEventSource {
 public:
  using Wrap =
      std::function<std::function<void(const admob::AdValue&)>(std::function<void(const admob::AdValue&)>)>;
  MainThreadPaidEvents(admob::PaidEventSource& ad, Wrap wrap) : ad_(ad), wrap_(std::move(wrap)) {}
  void SetPaidHandler(std::function<void(const admob::AdValue&)> handler) override {
    ad_.SetPaidHandler(wrap_(std::move(handler)));
  }

 private:
  admob::PaidEventSource& ad_;
  Wrap wrap_;
};

}  // namespace

void AdsManager::RegisterImpressions(const std::string& adUnitId, admob::PaidEventSource& ad) {
  MainThreadPaidEvents onMain(ad, [this](std::function<void(const admob::AdValue&)> handler) {
    return OnMain<const admob::AdValue&>(std::move(handler));
  });
  sdk::AdmobImpressionListener::Subscribe(adUnitId, onMain);
}

// --- banner --------------------------------------------------------------------------------

void AdsManager::RequestAdmobBanner(admob::AdSize adSize, admob::AdPosition bannerPosition) {
  if (BannerAdsID.empty()) {
    Log::Error(" Admob: Banner Ads IDs is Missing");
    return;
  }
  Log::Info(" Admob: Requesting Banner with ID: " + BannerAdsID);
  if (bannerView) bannerView->Destroy();
  bannerView = clients_.admob->CreateBanner(BannerAdsID, adSize, bannerPosition);
  RegisterImpressions(BannerAdsID, *bannerView);
  AttachBannerCallbacks();
  bannerView->LoadAd(admob::AdRequest{});
  ReportAdmob(AdAction::Request, AdType::Banner, BannerAdsID);
}

void AdsManager::AttachBannerCallbacks() {
  admob::BannerCallbacks on;
  on.loaded = OnMain<>([this] {
    Log::Info(" Admob: Banner add loaded.");
    isAdmobBannerLoaded = true;
    ReportAdmob(AdAction::Loaded, AdType::Banner, BannerAdsID);
  });
  on.failedToLoad = OnMain<const admob::AdError&>([this](const admob::AdError& error) {
    Log::Info(" Admob: Banner ads failed to load: " + error.message);
    ReportAdmob(AdAction::FailedShow, AdType::Banner, BannerAdsID);
  });
  on.opened = OnMain<>([this] {
    Log::Info(" Admob: Banner Ads Opening");
    ReportAdmob(AdAction::Show, AdType::Banner, BannerAdsID);
  });
  on.clicked = OnMain<>([this] {
    Log::Info(" Admob: Banner Ads Clicked");
    ReportAdmob(AdAction::Clicked, AdType::Banner, BannerAdsID);
  });
  bannerView->SetCallbacks(std::move(on));
}

void AdsManager::ShowAdmobBanner() {
  Log::Info(" Admob: Rectangle Banner show");
  RequestAdmobBanner(admob::AdSize::Banner(), admob::AdPosition::Top);
}

void AdsManager::ShowAdmobMedBanner() {
  Log::Info(" Admob: MediumRectangle Banner show");
  RequestAdmobBanner(admob::AdSize::MediumRectangle(), admob::AdPosition::TopRight);
}

void AdsManager::AdmobBannerCloseAction() {
  Log::Info(" Admob: Banner closing");
  if (bannerView) bannerView->Hide();
  isAdmobBannerLoaded = false;
}

// --- interstitial --------------------------------------------------------------------------

void AdsManager::RequestInterstitial() {
  if (InterstitialAdsID.empty()) {
    Log::Error(" Admob: Interstitial Ads IDs is Missing");
    return;
  }
  Log::Info(" Admob: Requesting Interstitial Ads with ID: " + InterstitialAdsID);
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = nullptr;
  ReportAdmob(AdAction::Request, AdType::Interstitial, InterstitialAdsID);
  clients_.admob->LoadInterstitial(
      InterstitialAdsID, admob::AdRequest{},
      OnMain<std::shared_ptr<admob::InterstitialAd>, std::optional<admob::AdError>>(
          [this](std::shared_ptr<admob::InterstitialAd> ad, std::optional<admob::AdError> error) {
            OnInterstitialLoaded(std::move(ad), std::move(error));
          }));
}

void AdsManager::OnInterstitialLoaded(std::shared_ptr<admob::InterstitialAd> ad,
                                      std::optional<admob::AdError> error) {
  if (!ad || error) {
    Log::Error(" Admob: Interstitial Ads Failed to load: " + (error ? error->message : std::string()));
    return;
  }
  if (!ad->CanShowAd()) return;
  Log::Info(" Admob: Interstitial Ads loaded with response: " + ad->ResponseInfo());
  interstitialAd = std::move(ad);
  RegisterImpressions(InterstitialAdsID, *interstitialAd);
  ReportAdmob(AdAction::Loaded, AdType::Interstitial, InterstitialAdsID);
  AttachInterstitialCallbacks();
}

void AdsManager::AttachInterstitialCallbacks() {
  admob::FullScreenContentCallbacks on;
  on.opened = OnMain<>([this] {
    Log::Info(" Admob: Interstitial ad opening.");
    ReportAdmob(AdAction::Show, AdType::Interstitial, InterstitialAdsID);
  });
  on.closed = OnMain<>([this] {
    Log::Info(" Admob: Interstitial ad closed.");
    RequestInterstitial();
  });
  on.clicked = OnMain<>([this] {
    Log::Info(" Admob: Interstitial ad recorded a click.");
    ReportAdmob(AdAction::Clicked, AdType::Interstitial, InterstitialAdsID);
  });
  on.failedToShow = OnMain<const admob::AdError&>([this](const admob::AdError& error) {
    Log::Info(" Admob: Interstitial ad failed to show with error: " + error.message);
    ReportAdmob(AdAction::FailedShow, AdType::Interstitial, InterstitialAdsID);
  });
  interstitialAd->SetCallbacks(std::move(on));
}

void AdsManager::ShowAdmobInterAds(std::function<void()> unityAd) {
  Log::Info(" Admob: Showing Admob Inter Ads");
  if (interstitialAd && interstitialAd->CanShowAd()) {
    interstitialAd->Show();
    return;
  }
  RequestInterstitial();
  Log::Error(" Admob: Interstitial Ads not ready");
  if (unityAd) unityAd();
}

// --- rewarded ------------------------------------------------------------------------------

void AdsManager::RequestAdmobRewardedAds() {
  if (RewardedAdsID.empty()) {
    Log::Error(" Admob: Rewarded Ads IDs is Missing");
    return;
  }
  Log::Info(" Admob: Requesting Rewarded Ads with ID: " + RewardedAdsID);
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = nullptr;
  ReportAdmob(AdAction::Request, AdType::RewardedVideo, RewardedAdsID);
  clients_.admob->LoadRewarded(
      RewardedAdsID, admob::AdRequest{},
      OnMain<std::shared_ptr<admob::RewardedAd>, std::optional<admob::AdError>>(
          [this](std::shared_ptr<admob::RewardedAd> ad, std::optional<admob::AdError> error) {
            OnRewardedLoaded(std::move(ad), std::move(error));
          }));
}

void AdsManager::OnRewardedLoaded(std::shared_ptr<admob::RewardedAd> ad,
                                  std::optional<admob::AdError> error) {
  if (!ad || error) {
    Log::Error(" Admob: Rewarded Ads Failed to load: " + (error ? error->message : std::string()));
    return;
  }
  if (!ad->CanShowAd()) return;
  Log::Info(" Admob: Rewarded Ads loaded with response: " + ad->ResponseInfo());
  rewardedAd = std::move(ad);
  RegisterImpressions(RewardedAdsID, *rewardedAd);
  ReportAdmob(AdAction::Loaded, AdType::RewardedVideo, RewardedAdsID);
  AttachRewardedCallbacks();
}

void AdsManager::AttachRewardedCallbacks() {
  admob::FullScreenContentCallbacks on;
  on.opened = OnMain<>([this] {
    Log::Info(" Admob: Rewarded ad opening.");
    ReportAdmob(AdAction::Show, AdType::RewardedVideo, RewardedAdsID);
  });
  on.closed = OnMain<>([this] {
    Log::Info(" Admob: Rewarded ad closed.");
    RequestAdmobRewardedAds();
  });
  on.clicked = OnMain<>([this] {
    Log::Info(" Admob: Rewarded ad recorded a click.");
    ReportAdmob(AdAction::Clicked, AdType::RewardedVideo, RewardedAdsID);
  });
  on.failedToShow = OnMain<const admob::AdError&>([this](const admob::AdError& error) {
    Log::Info(" Admob: Rewarded ad failed to show with error: " + error.message);
    ReportAdmob(AdAction::FailedShow, AdType::RewardedVideo, RewardedAdsID);
  });
  rewardedAd->SetCallbacks(std::move(on));
}

void AdsManager::ShowAdmobRewardedAds(std::function<void()> unityAd) {
  Log::Info(" Admob: Showing Admob Rewarded Video Ads");
  if (rewardedAd && rewardedAd->CanShowAd()) {
    auto grantedForThisShow = std::make_shared<bool>(false);
    rewardedAd->Show(OnMain<const admob::Reward&>(
        [this, grantedForThisShow](const admob::Reward&) { GrantAdmobReward(grantedForThisShow); }));
    return;
  }
  Log::Error(" Admob: Rewarded ad is not ready yet.");
  RequestAdmobRewardedAds();
  if (unityAd) unityAd();
}

// One reward per shown ad: later reports of the same show find it granted.
void AdsManager::GrantAdmobReward(const std::shared_ptr<bool>& grantedForThisShow) {
  if (*grantedForThisShow) return;
  *grantedForThisShow = true;
  if (auto reward = std::exchange(RewardAction, nullptr)) reward();
}

// --- app open ------------------------------------------------------------------------------

void AdsManager::RequestAdmobAppOpenAds() {
  if (AppOpenAdsID.empty()) {
    Log::Error("Admob: AppOpen Ads IDs is Missing");
    return;
  }
  Log::Info("Admob: Requesting AppOpen Ads with ID: " + AppOpenAdsID);
  if (appOpenAd) appOpenAd->Destroy();
  ReportAdmob(AdAction::Request, AdType::AppOpen, AppOpenAdsID);
  clients_.admob->LoadAppOpen(
      AppOpenAdsID, admob::AdRequest{},
      OnMain<std::shared_ptr<admob::AppOpenAd>, std::optional<admob::AdError>>(
          [this](std::shared_ptr<admob::AppOpenAd> ad, std::optional<admob::AdError> error) {
            OnAppOpenLoaded(std::move(ad), std::move(error));
          }));
}

void AdsManager::OnAppOpenLoaded(std::shared_ptr<admob::AppOpenAd> ad, std::optional<admob::AdError> error) {
  if (error) {
    Log::Error("Admob: AppOpen ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    Log::Error("Admob: AppOpen ad failed to load.");
    return;
  }
  Log::Info("Admob: AppOpen ad loaded.");
  appOpenAd = std::move(ad);
  RegisterImpressions(AppOpenAdsID, *appOpenAd);
  appOpenExpireTime = std::chrono::system_clock::now() + APPOPEN_TIMEOUT;
  ReportAdmob(AdAction::Loaded, AdType::AppOpen, AppOpenAdsID);
  AttachAppOpenCallbacks();
  if (showappopenOnLoad) ShowAppOpenAd();
}

void AdsManager::AttachAppOpenCallbacks() {
  admob::FullScreenContentCallbacks on;
  on.opened = OnMain<>([this] {
    showappopenOnLoad = false;
    appopenClosed = false;
    Log::Info("Admob: App open ad opened.");
    ReportAdmob(AdAction::Show, AdType::AppOpen, AppOpenAdsID);
  });
  on.closed = OnMain<>([this] {
    Log::Info("Admob: App open ad closed.");
    appopenClosed = true;
  });
  on.failedToShow = OnMain<const admob::AdError&>([this](const admob::AdError& error) {
    Log::Error("Admob: App open ad failed to show with error: " + error.message);
    ReportAdmob(AdAction::FailedShow, AdType::AppOpen, AppOpenAdsID);
  });
  appOpenAd->SetCallbacks(std::move(on));
}

void AdsManager::ShowAppOpenAd() {
  if (std::chrono::system_clock::now() < appOpenExpireTime) {
    if (appOpenAd && appOpenAd->CanShowAd()) {
      appOpenAd->Show();
      return;
    }
    showappopenOnLoad = true;
    Log::Error(" Admob: AppOpen Ads not ready");
  }
  RequestAdmobAppOpenAds();
}

bool AdsManager::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->CanShowAd() && std::chrono::system_clock::now() < appOpenExpireTime;
}

void AdsManager::DestroyAppOpenAd() {
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd = nullptr;
}

}  // namespace game
