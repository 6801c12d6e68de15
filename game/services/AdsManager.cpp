// The ads manager's registration and start-up: wait for the network, choose the identifiers, run
// the consent pass, start the chosen networks, then the first banner.
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/services/AdLoadingPanel.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdsPublisherConfig.h"
#include "game/services/ConsentScript.h"
#include "game/services/UnityListenerRelay.h"
#include "sdk/analytics/Analytics.h"

namespace game {

namespace {

using eng::Log;

// Brings the ad networks up in a fixed order, as a chain of coroutines. Awake settles which
// manager survives and prepares what the later steps use: clients, listener, configuration,
// consent controller and panels. Start then waits for a connection, copies the identifiers for the
// platform and mode into the fields in force, and hands over to Consent. InitilizeSDK starts the
// networks that SDK selects, and a separate coroutine shows the first banner once AdMob is ready.
std::string Trim(const std::string& text) {
  constexpr const char* kSpace = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  // Empty or all-blank text ends here, which keeps npos out of the arithmetic below.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool InternetReachable() {
  return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
}

}  // namespace

const char* NameOf(AdsManager::Priority priority) {
  switch (priority) {
    case AdsManager::Priority::Admob: return "Admob";
    case AdsManager::Priority::Unity: return "Unity";
    case AdsManager::Priority::None: break;
  }
  return "None";
}

void AdsManager::Awake() {
  // A second manager leaves before it takes clients or builds a panel or overlay, so those exist
  // once and the first manager's state is kept.
  if (Instance && Instance != this) {
    SetEnabled(false);
    world().Destroy(this);
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(gameObject());
  clients_ = sdk::AdServices::Clients();
  unityListener_ = std::make_shared<UnityListenerRelay>(callbacks(), *this);
  // Applied in Awake because start-up later copies the identifiers out of these fields; values
  // written after that copy would not reach the requests.
  AdsPublisherConfig::ApplyTo(*this);
  if (!_consentController) _consentController = gameObject()->AddComponent<ConsentScript>();
  _consentController->UseLibrary(clients_.consent);
  if (!loadingpanel) loadingpanel = BuildAdLoadingPanel(*gameObject());
  loadingpanel->SetActive(false);
  eng::GameObject::Create("AdOverlay", gameObject())->AddComponent<AdOverlay>();
}

void AdsManager::Start() { StartCoroutine(StartUp()); }

void AdsManager::OnDestroy() {
  // A duplicate is destroyed too, and it must not clear the pointer to the manager that stays.
  if (Instance == this) Instance = nullptr;
}

MainThreadCallbacks& AdsManager::callbacks() const { return world().Service<MainThreadCallbacks>(); }

bool AdsManager::UnityInitialized() const { return clients_.unity->isInitialized(); }

eng::Routine AdsManager::StartUp() {
  Log::Info(" Waiting for internet connection");
  co_await eng::WaitUntil(InternetReachable);
  Log::Info(" Internet connected");
  // Awaited, so the identifiers in force are complete before Consent runs.
  co_await Set_Ads_IDs_Before_Initializing();
  Consent();
}

eng::Routine AdsManager::Set_Ads_IDs_Before_Initializing() {
  const bool ios = m_Platform == Platform::IOS;
  // Two switches pick one of four sets: iOS while testing takes AdmobIOSTestingID, Android
  // otherwise takes AdmobAndroidLiveID. The Unity placements below depend on the platform alone;
  // test mode reaches Unity through Initialize.
  const AdmobIds& admob = IsTesting ? (ios ? AdmobIOSTestingID : AdmobAndroidTestingID)
                                    : (ios ? AdmobIosLiveID : AdmobAndroidLiveID);
  BannerAdsID = Trim(admob.BannerID);
  InterstitialAdsID = Trim(admob.InterID);
  RewardedAdsID = Trim(admob.RewardedID);
  AppOpenAdsID = Trim(admob.AppOpenID);
  if (!IsTesting) co_await eng::NextFrame{};

  unityGameId = ios ? UnityID_iOS : UnityID_Adroid;
  const PlacementIDs& unity = ios ? UnityIOSPlacemenntIDs : UnityAndroidPlacemenntIDs;
  BannerPlacementID = Trim(unity.BannerPlacementID);
  InterPlacementID = Trim(unity.InterPlacementID);
  RewardedPlacementID = Trim(unity.RewardedPlacementID);
  co_await eng::NextFrame{};
}

eng::Routine AdsManager::InitilizeSDK() {
  switch (SDK) {
    case SDKs::None: Log::Error("No SDK selected."); co_return;
    case SDKs::Admob: co_await InitializeAdmob(); break;
    case SDKs::Unity: co_await InitializeUnity(); break;
    case SDKs::Both:
      // Returns a frame after the request, without waiting for AdMob's answer, so Unity starts
      // even if AdMob is slow or never becomes ready.
      co_await InitializeAdmob();
      co_await InitializeUnity();
      break;
  }
  co_await eng::NextFrame{};
}

eng::Routine AdsManager::InitializeAdmob() {
  if (m_Platform == Platform::IOS) clients_.admob->SetiOSAppPauseOnBackground(true);
  // The result may arrive on another thread; OnMain moves it to the main thread before it touches
  // the manager.
  clients_.admob->Initialize(OnMain<const sdk::admob::InitializationStatus&>(
      [this](const sdk::admob::InitializationStatus& status) { OnAdmobInitialized(status); }));
  co_await eng::NextFrame{};
  // Started rather than awaited, because it waits for AdMob to become ready and would hold up
  // Unity's start when both networks are selected.
  StartCoroutine(ShowBannerAdsWithInitializationDelay());
}

void AdsManager::OnAdmobInitialized(const sdk::admob::InitializationStatus& status) {
  for (const sdk::admob::AdapterStatus& adapter : status) {
    if (!adapter.ready) {
      AdmobInitialized = false;
      Log::Error(" Admob: Adapter: " + adapter.name + " not ready.");
      continue;
    }
    Log::Info(" Admob: Adapter: " + adapter.name + " is initialized.");
    AdmobInitialized = true;
    RequestInterstitial();
    RequestAdmobRewardedAds();
    if (RequestAppOpenAd) RequestAdmobAppOpenAds();
  }
}

eng::Routine AdsManager::ShowBannerAdsWithInitializationDelay() {
  co_await eng::WaitUntil([this] { return AdmobInitialized; });
  co_await eng::WaitForSecondsRealtime(0.5f);
  if (!showappopenOnLoad) co_await eng::WaitUntil([this] { return appopenClosed; });
  ShowBannerAds();
}

eng::Routine AdsManager::InitializeUnity() {
  // With no game identifier, only Unity's start is skipped; the calling routine carries on.
  if (unityGameId.empty()) {
    Log::Error("Unity Ads IDs is Missing");
    co_return;
  }
  Log::Info(" Unity Ads IDs: " + unityGameId);
  clients_.unity->Initialize(unityGameId, IsTesting, unityListener_);
  sdk::Analytics::Client().NewAdEvent(sdk::AdAction::Request, sdk::AdType::Video, "Unity", unityGameId);
  co_await eng::NextFrame{};
}

}  // namespace game
