// The game's one facade over the two ad networks, AdMob and Unity Ads. It lives for the whole run
// (its own static instance; a copy in a later scene removes itself) and, from its first frame,
// waits for the network, chooses the identifiers, runs the consent pass and starts the chosen
// networks, then shows the first banner. Game code asks it for a banner, an interstitial or a
// rewarded ad with its reward; the placement policy picks the network from `SDK`, `priority` and
// which networks are ready, behind a short loading panel.
//
// The networks and the consent library are reached through the clients in force
// (sdk::AdServices) when the manager registers. Every callback they make is brought to the main
// thread (MainThreadCallbacks) before it touches the manager or the game. All waits are on real
// time, so requests made while the game is paused go on.
//
// The operations are split by format over AdsManager.cpp (start-up), AdsManagerAdmob.cpp,
// AdsManagerUnity.cpp, AdsManagerPolicy.cpp and AdsManagerConsent.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/services/MainThreadCallbacks.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AdmobClient.h"
#include "sdk/ads/UnityAdsClient.h"
#include "sdk/analytics/AnalyticsClient.h"

namespace game {

class ConsentScript;
class UnityListenerRelay;

class AdsManager : public eng::Component,
                   public sdk::unity::InitializationListener,
                   public sdk::unity::LoadListener,
                   public sdk::unity::ShowListener {
 public:
  enum class SDKs { None = 0, Unity = 1, Admob = 2, Both = 3 };
  enum class Priority { None = 0, Admob = 1, Unity = 2 };
  enum class Platform { Android = 0, IOS = 1 };

  struct AdmobIds {
    std::string BannerID;
    std::string InterID;
    std::string RewardedID;
    std::string AppOpenID;
    std::string NativeID;  // carried; no format uses it
  };

  struct PlacementIDs {
    std::string BannerPlacementID;
    std::string InterPlacementID;
    std::string RewardedPlacementID;
  };

  using LocalTime = std::chrono::system_clock::time_point;

  static inline eng::Ref<AdsManager> Instance;

  // --- configuration (scene; the live units and game identifiers from AdsPublisherConfig) ------
  bool IsTesting = false;
  Platform m_Platform = Platform::Android;
  SDKs SDK = SDKs::Admob;
  Priority priority = Priority::Admob;
  bool RequestAppOpenAd = false;
  bool showappopenOnLoad = false;
  AdmobIds AdmobAndroidTestingID{
      "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
      "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/9257395921",
      "ca-app-pub-3940256099942544/2247696110"};
  AdmobIds AdmobIOSTestingID{
      "ca-app-pub-3940256099942544/2934735716", "ca-app-pub-3940256099942544/4411468910",
      "ca-app-pub-3940256099942544/1712485313", "ca-app-pub-3940256099942544/5575463023",
      "ca-app-pub-3940256099942544/3986624511"};
  AdmobIds AdmobAndroidLiveID;
  AdmobIds AdmobIosLiveID;
  bool EnableUnityBanner = false;
  std::string UnityID_Adroid;
  std::string UnityID_iOS;
  sdk::unity::BannerPosition bannerPositionUnity = sdk::unity::BannerPosition::TOP_CENTER;
  PlacementIDs UnityAndroidPlacemenntIDs{"Banner_Android", "Interstitial_Android", "Rewarded_Android"};
  PlacementIDs UnityIOSPlacemenntIDs{"Banner_iOS", "Interstitial_iOS", "Rewarded_iOS"};
  std::chrono::seconds APPOPEN_TIMEOUT = std::chrono::hours(4);
  eng::Ref<eng::GameObject> loadingpanel;      // a default panel is built when none is set
  eng::Ref<ConsentScript> _consentController;  // one is added to this object when none is set

  // --- identifiers in force, filled by Set_Ads_IDs_Before_Initializing ----------------------
  std::string BannerAdsID;
  std::string InterstitialAdsID;
  std::string RewardedAdsID;
  std::string AppOpenAdsID;
  std::string unityGameId;
  std::string BannerPlacementID;
  std::string InterPlacementID;
  std::string RewardedPlacementID;

  // --- run-time state ----------------------------------------------------------------------
  bool AdmobInitialized = false;
  std::shared_ptr<sdk::admob::BannerView> bannerView;
  std::shared_ptr<sdk::admob::InterstitialAd> interstitialAd;
  std::shared_ptr<sdk::admob::RewardedAd> rewardedAd;
  std::shared_ptr<sdk::admob::AppOpenAd> appOpenAd;
  LocalTime appOpenExpireTime;
  bool appopenClosed = false;
  bool isAdmobBannerLoaded = false;
  bool isUnityBanner = false;
  bool unityRewardedIsLoaded = false;
  std::function<void()> RewardAction;

  // --- start-up (timed routines run only by the start-up itself) ----------------------------
  eng::Routine Set_Ads_IDs_Before_Initializing();
  eng::Routine InitilizeSDK();
  eng::Routine InitializeAdmob();
  eng::Routine InitializeUnity();
  eng::Routine ShowBannerAdsWithInitializationDelay();

  // --- AdMob formats -------------------------------------------------------------------------
  void RequestAdmobBanner(sdk::admob::AdSize adSize, sdk::admob::AdPosition bannerPosition);
  void ShowAdmobBanner();
  void ShowAdmobMedBanner();
  void AdmobBannerCloseAction();
  void RequestInterstitial();
  // `unityAd`: the fallback, called when no AdMob ad is ready; may be empty.
  void ShowAdmobInterAds(std::function<void()> unityAd);
  void RequestAdmobRewardedAds();
  void ShowAdmobRewardedAds(std::function<void()> unityAd);
  void RequestAdmobAppOpenAds();
  void ShowAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  void DestroyAppOpenAd();

  // --- Unity Ads formats ---------------------------------------------------------------------
  void LoadUnityBanner();
  void LoadUnityInter();
  void LoadUnityRewarded();
  void ShowUnityBanner();
  void ShowUnityInter();
  void ShowUnityRewarded();
  void UnityBannerClose();
  // Unity Ads' listener callbacks, received on the main thread.
  void OnInitializationComplete() override;
  void OnInitializationFailed(sdk::unity::InitializationError error, const std::string& message) override;
  void OnUnityAdsAdLoaded(const std::string& placementId) override;
  void OnUnityAdsFailedToLoad(const std::string& placementId, sdk::unity::LoadError error,
                              const std::string& message) override;
  void OnUnityAdsShowFailure(const std::string& placementId, sdk::unity::ShowError error,
                             const std::string& message) override;
  void OnUnityAdsShowStart(const std::string& placementId) override;
  void OnUnityAdsShowClick(const std::string& placementId) override;
  void OnUnityAdsShowComplete(const std::string& placementId, sdk::unity::ShowCompletionState state) override;

  // --- placement policy: what game code calls ---------------------------------------------
  void ShowBannerAds();
  void ShowInterAds();
  void ShowRewardedAds(std::function<void()> rewardedAction);
  void DestroyBanner();
  eng::Routine ShowInterAds1();
  eng::Routine ShowRewardedAds0(std::function<void()> rewardedAction);
  eng::Routine ShowLoading();

  // --- consent -------------------------------------------------------------------------------
  void Consent();
  void InitializeGoogleMobileAdsConsent();

  // Unity Ads reports itself initialised.
  bool UnityInitialized() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Routine StartUp();
  void OnAdmobInitialized(const sdk::admob::InitializationStatus& status);
  void OnAppOpenLoaded(std::shared_ptr<sdk::admob::AppOpenAd> ad, std::optional<sdk::admob::AdError> error);
  void AttachBannerCallbacks();
  void AttachAppOpenCallbacks();
  // The interstitial and the rewarded format share one request, load and callback path.
  template <class Ad>
  struct FullScreenFormat;
  static const FullScreenFormat<sdk::admob::InterstitialAd>& InterstitialFormat();
  static const FullScreenFormat<sdk::admob::RewardedAd>& RewardedFormat();
  template <class Ad>
  void RequestFullScreen(const FullScreenFormat<Ad>& format);
  template <class Ad>
  void OnFullScreenLoaded(const FullScreenFormat<Ad>& format, uint64_t request, std::shared_ptr<Ad> ad,
                          std::optional<sdk::admob::AdError> error);
  template <class Ad>
  void AttachFullScreenCallbacks(const FullScreenFormat<Ad>& format, uint64_t request);
  void GrantAdmobReward(const std::shared_ptr<bool>& grantedForThisShow);
  // Subscribes the analytics impression listener, its reports brought to the main thread.
  void RegisterImpressions(const std::string& adUnitId, sdk::admob::PaidEventSource& ad);
  void SetLoadingPanel(bool active);
  std::shared_ptr<sdk::unity::ShowListener> NewShowListener();
  MainThreadCallbacks& callbacks() const;
  // A callable for the services' threads that runs `handler` here on the main thread.
  template <class... Args, class Handler>
  std::function<void(Args...)> OnMain(Handler handler);

  sdk::AdServiceClients clients_;
  // Counts each format's requests; a load answers for the request it was made for.
  uint64_t latestInterstitialRequest_ = 0;
  uint64_t latestRewardedRequest_ = 0;
  std::shared_ptr<UnityListenerRelay> unityListener_;  // for initialisation and loads
};

const char* NameOf(AdsManager::Priority priority);

template <class... Args, class Handler>
std::function<void(Args...)> AdsManager::OnMain(Handler handler) {
  return callbacks().Bind<Args...>(this, std::move(handler));
}

}  // namespace game
