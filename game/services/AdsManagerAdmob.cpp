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

// Tags each event with "Admob" and the ad unit, so that one analytics client can tell this
// network's events from those of the Unity formats.
void ReportAdmob(AdAction action, AdType type, const std::string& adUnitId) {
  sdk::Analytics::Client().NewAdEvent(action, type, "Admob", adUnitId);
}

// Hands the paid handler that the analytics listener sets to the main thread before the ad gets it.
class MainThreadPaidEvents : public admob::PaidEventSource {
 public:
  using Wrap =
      std::function<std::function<void(const admob::AdValue&)>(std::function<void(const admob::AdValue&)>)>;
  // Only a reference to the ad is kept, so this adapter must not outlive the ad it wraps.
  MainThreadPaidEvents(admob::PaidEventSource& ad, Wrap wrap) : ad_(ad), wrap_(std::move(wrap)) {}
  // Wraps the handler first and then passes it on, so the ad only ever holds the wrapped version
  // and the subscriber needs no knowledge of threads.
  void SetPaidHandler(std::function<void(const admob::AdValue&)> handler) override {
    ad_.SetPaidHandler(wrap_(std::move(handler)));
  }

 private:
  admob::PaidEventSource& ad_;
  Wrap wrap_;
};

}  // namespace

// Subscribes the analytics listener to the ad's paid events through a MainThreadPaidEvents
// adapter. The adapter is a local that ends with this call, so Subscribe has to set its handler
// before it returns; the wrapped handler then lives on in the ad itself.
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
  // One view serves both banner sizes, so the previous banner is destroyed before its pointer is
  // overwritten, whichever size it had.
  if (bannerView) bannerView->Destroy();
  bannerView = clients_.admob->CreateBanner(BannerAdsID, adSize, bannerPosition);
  // The paid handler and the callbacks are set before LoadAd, so that no event of this load can
  // arrive without a receiver.
  RegisterImpressions(BannerAdsID, *bannerView);
  AttachBannerCallbacks();
  bannerView->LoadAd(admob::AdRequest{});
  ReportAdmob(AdAction::Request, AdType::Banner, BannerAdsID);
}

// Needs bannerView to be set already, since the callbacks are installed on it at the end. The
// lambdas read BannerAdsID when an event arrives, not when the banner was requested, so a changed
// ID shows up in later reports.
void AdsManager::AttachBannerCallbacks() {
  admob::BannerCallbacks on;
  on.loaded = OnMain<>([this] {
    Log::Info(" Admob: Banner add loaded.");
    // DestroyBanner reads this flag to decide whether the AdMob banner is the one to close, so it
    // is set on load and not on request.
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

// Each call requests a new banner instead of revealing a hidden one; nothing here waits for the
// load or calls a show method.
void AdsManager::ShowAdmobBanner() {
  Log::Info(" Admob: Rectangle Banner show");
  RequestAdmobBanner(admob::AdSize::Banner(), admob::AdPosition::Top);
}

void AdsManager::ShowAdmobMedBanner() {
  Log::Info(" Admob: MediumRectangle Banner show");
  RequestAdmobBanner(admob::AdSize::MediumRectangle(), admob::AdPosition::TopRight);
}

// Hides the view but keeps the object; the next RequestAdmobBanner destroys it. Clearing the flag
// keeps DestroyBanner from choosing this banner again until another load succeeds.
void AdsManager::AdmobBannerCloseAction() {
  Log::Info(" Admob: Banner closing");
  if (bannerView) bannerView->Hide();
  isAdmobBannerLoaded = false;
}

// --- interstitial and rewarded: one path, told apart by their format ----------------------

// What the interstitial and the rewarded format differ in: every log text names the format, and
// each has its unit, its held ad, its latest request and its load call.
template <class Ad>
struct AdsManager::FullScreenFormat {
  const char* name;  // "Interstitial" or "Rewarded"
  AdType type;
  // This and the next two are pointers to members, not values: the format says where to look, and
  // the state itself stays in the AdsManager that applies it with this->*. One format object can
  // therefore be shared and const.
  std::string AdsManager::*adUnit;
  std::shared_ptr<Ad> AdsManager::*held;
  // Points to a counter that RequestFullScreen raises by one per request; an answer is current
  // only if it carries the counter's present value.
  uint64_t AdsManager::*latestRequest;
  void (admob::AdmobClient::*load)(const std::string&, const admob::AdRequest&, admob::LoadCallback<Ad>);

  // " Admob: " + before + the format's name + after.
  std::string Text(const char* after, const char* before = "") const {
    // For example, Text(" Ads with ID: ", "Requesting ") on the interstitial format gives " Admob:
    // Requesting Interstitial Ads with ID: ". The spaces belong to the arguments, as none are
    // added between the parts.
    return std::string(" Admob: ") + before + name + after;
  }
};

// The format is a function-local static because the load and content callbacks capture it by
// reference and may run long after the request returned. A temporary would leave them dangling.
const AdsManager::FullScreenFormat<admob::InterstitialAd>& AdsManager::InterstitialFormat() {
  static const FullScreenFormat<admob::InterstitialAd> format{
      "Interstitial", AdType::Interstitial, &AdsManager::InterstitialAdsID, &AdsManager::interstitialAd,
      &AdsManager::latestInterstitialRequest_, &admob::AdmobClient::LoadInterstitial};
  return format;
}

const AdsManager::FullScreenFormat<admob::RewardedAd>& AdsManager::RewardedFormat() {
  static const FullScreenFormat<admob::RewardedAd> format{
      "Rewarded", AdType::RewardedVideo, &AdsManager::RewardedAdsID, &AdsManager::rewardedAd,
      &AdsManager::latestRewardedRequest_, &admob::AdmobClient::LoadRewarded};
  return format;
}

// Drops the held ad, numbers the request and starts the load; the answer goes to
// OnFullScreenLoaded with that number. With an empty unit it returns before touching anything, so
// a held ad and the counter stay as they were.
template <class Ad>
void AdsManager::RequestFullScreen(const FullScreenFormat<Ad>& format) {
  const std::string& unit = this->*format.adUnit;
  if (unit.empty()) {
    Log::Error(format.Text(" Ads IDs is Missing"));
    return;
  }
  Log::Info(format.Text(" Ads with ID: ", "Requesting ") + unit);
  // The held ad is destroyed and its pointer cleared before the load starts, so until the answer
  // comes the Show methods find null and take their fallback.
  if (auto& held = this->*format.held) held->Destroy();
  (this->*format.held) = nullptr;
  // The number is copied into the callback. If request 1 is still loading when request 2 starts,
  // the counter stands at 2, and the answer carrying 1 is recognised as old.
  const uint64_t request = ++(this->*format.latestRequest);
  ReportAdmob(AdAction::Request, format.type, unit);
  ((*clients_.admob).*format.load)(
      unit, admob::AdRequest{},
      OnMain<std::shared_ptr<Ad>, std::optional<admob::AdError>>(
          [this, &format, request](std::shared_ptr<Ad> ad, std::optional<admob::AdError> error) {
            OnFullScreenLoaded(format, request, std::move(ad), std::move(error));
          }));
}

// Only the newest request's answer is kept: an older one that answers late is destroyed, so a
// format never holds two ads and the held one is always the one its callbacks speak for.
template <class Ad>
void AdsManager::OnFullScreenLoaded(const FullScreenFormat<Ad>& format, uint64_t request, std::shared_ptr<Ad> ad,
                                    std::optional<admob::AdError> error) {
  // This test comes before the error check, so a late failure of an older request is dropped
  // without a log line.
  if (request != this->*format.latestRequest) {
    if (ad) ad->Destroy();
    return;
  }
  // Either sign of failure is enough. The error may be absent when the ad is null, hence the empty
  // text in its place.
  if (!ad || error) {
    Log::Error(format.Text(" Ads Failed to load: ") + (error ? error->message : std::string()));
    return;
  }
  if (!ad->CanShowAd()) return;
  Log::Info(format.Text(" Ads loaded with response: ") + ad->ResponseInfo());
  auto& held = this->*format.held;
  // The ad must be stored before the steps below: the impressions are registered on *held, and
  // AttachFullScreenCallbacks reaches the ad through the same member.
  held = std::move(ad);
  const std::string& unit = this->*format.adUnit;
  RegisterImpressions(unit, *held);
  ReportAdmob(AdAction::Loaded, format.type, unit);
  AttachFullScreenCallbacks(format, request);
}

template <class Ad>
void AdsManager::AttachFullScreenCallbacks(const FullScreenFormat<Ad>& format, uint64_t request) {
  admob::FullScreenContentCallbacks on;
  on.opened = OnMain<>([this, &format] {
    Log::Info(format.Text(" ad opening."));
    ReportAdmob(AdAction::Show, format.type, this->*format.adUnit);
  });
  // The next ad is asked for only while this one is the latest; a newer request is loading one.
  on.closed = OnMain<>([this, &format, request] {
    Log::Info(format.Text(" ad closed."));
    // Example: the ad of request 4 is on screen when request 5 is made. On closing, 4 no longer
    // equals 5, so no third load starts. If no newer request came, the counter is still 4 and
    // RequestFullScreen destroys the closed ad and loads the next.
    if (request == this->*format.latestRequest) RequestFullScreen(format);
  });
  on.clicked = OnMain<>([this, &format] {
    Log::Info(format.Text(" ad recorded a click."));
    ReportAdmob(AdAction::Clicked, format.type, this->*format.adUnit);
  });
  on.failedToShow = OnMain<const admob::AdError&>([this, &format](const admob::AdError& error) {
    Log::Info(format.Text(" ad failed to show with error: ") + error.message);
    ReportAdmob(AdAction::FailedShow, format.type, this->*format.adUnit);
  });
  (this->*format.held)->SetCallbacks(std::move(on));
}

void AdsManager::RequestInterstitial() { RequestFullScreen(InterstitialFormat()); }

// Shows the held ad if it can be shown; otherwise it starts a load and runs unityAd, if given, as
// the substitute for this occasion. The newly loaded ad is not shown on arrival but waits for a
// later call.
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

void AdsManager::RequestAdmobRewardedAds() { RequestFullScreen(RewardedFormat()); }

void AdsManager::ShowAdmobRewardedAds(std::function<void()> unityAd) {
  Log::Info(" Admob: Showing Admob Rewarded Video Ads");
  if (rewardedAd && rewardedAd->CanShowAd()) {
    // A fresh flag for every show, shared by all copies of the callback. It keeps a repeated
    // report of this show from paying out, while the next show starts again at false.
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
  // The action is taken out of the member before it runs, so it cannot run twice, and an action
  // that itself stores a new RewardAction does not have it wiped afterwards. An empty RewardAction
  // pays nothing.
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

// An error and a missing ad are logged apart, and both leave before the expiry time is touched. On
// success the ad is stored first, because the impressions, the callbacks and a possible immediate
// show all use appOpenAd.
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
  // The lifetime counts from the moment of loading, not from the request. ShowAppOpenAd and
  // IsAppOpenAdAvailable both compare the clock with this time.
  appOpenExpireTime = std::chrono::system_clock::now() + APPOPEN_TIMEOUT;
  ReportAdmob(AdAction::Loaded, AdType::AppOpen, AppOpenAdsID);
  AttachAppOpenCallbacks();
  // Completes a ShowAppOpenAd call that found no ad ready. It comes last so that the callbacks are
  // attached before the ad opens.
  if (showappopenOnLoad) ShowAppOpenAd();
}

void AdsManager::AttachAppOpenCallbacks() {
  admob::FullScreenContentCallbacks on;
  on.opened = OnMain<>([this] {
    // Cleared on opening, not when Show is called, so the wish to show on load lasts until an ad
    // has really appeared.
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

// Within the expiry time, a ready ad is shown; if none is ready, the flag is set and the requested
// ad is shown on load. Past that time the held ad is not used, and a new one is requested without
// setting the flag.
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

// The expiry time is left alone, so availability then rests on the null pointer, which
// IsAppOpenAdAvailable tests first.
void AdsManager::DestroyAppOpenAd() {
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd = nullptr;
}

}  // namespace game
