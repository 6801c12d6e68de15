// The Unity Ads stand-in: initialisation, placement loads and shows, and the banner.
#include "sdk/ads/LocalUnityAds.h"

#include <algorithm>

#include "sdk/ads/FullScreenPlayback.h"

namespace sdk {

namespace {

// Turns each request into a timeline job that checks the state when it runs, not when the call was
// made. Initialize sets initialized_, a filled load adds the placement to loaded_, and a show
// removes it again before starting the playback. One banner at a time is tracked by bannerId_,
// where 0 means none. State shared between the game's calls and the worker is atomic or behind
// mutex_, and banner callbacks run after the lock is released.
bool Lists(const std::vector<std::string>& placements, const std::string& id) {
  return std::find(placements.begin(), placements.end(), id) != placements.end();
}

}  // namespace

LocalUnityAds::LocalUnityAds(StandInTimeline& timeline, AdScreen& screen, UnityStandInConfig config)
    : timeline_(timeline), screen_(screen), config_(std::move(config)) {}

// A configured failure wins over the empty game ID check. The listener is used without a null
// check, so callers must pass one.
void LocalUnityAds::Initialize(const std::string& gameId, bool testMode,
                               std::shared_ptr<unity::InitializationListener> listener) {
  testMode_ = testMode;
  timeline_.After(config_.initDelay, [this, gameId, listener] {
    if (config_.initFailure)
      return listener->OnInitializationFailed(config_.initFailure->kind, config_.initFailure->message);
    if (gameId.empty())
      return listener->OnInitializationFailed(unity::InitializationError::INVALID_ARGUMENT,
                                              "The game ID is empty.");
    // Set before the listener is told, so isInitialized() is already true inside its callback.
    initialized_ = true;
    listener->OnInitializationComplete();
  });
}

// The first list that contains the placement wins, so one listed under both banner and rewarded
// counts as a banner.
LocalUnityAds::Kind LocalUnityAds::KindOf(const std::string& placementId) const {
  if (Lists(config_.banner.placements, placementId)) return Kind::Banner;
  if (Lists(config_.interstitial.placements, placementId)) return Kind::Interstitial;
  if (Lists(config_.rewarded.placements, placementId)) return Kind::Rewarded;
  return Kind::Unknown;
}

// The pointer leads into config_ and is valid as long as this object; null stands for an unknown
// placement.
const LoadBehaviour* LocalUnityAds::LoadingOf(Kind kind) const {
  switch (kind) {
    case Kind::Banner: return &config_.banner;
    case Kind::Interstitial: return &config_.interstitial;
    case Kind::Rewarded: return &config_.rewarded;
    case Kind::Unknown: break;
  }
  return nullptr;
}

void LocalUnityAds::Load(const std::string& placementId, std::shared_ptr<unity::LoadListener> listener) {
  const LoadBehaviour* loading = LoadingOf(KindOf(placementId));
  // An unknown placement has no delay of its own, so its failure is due at once.
  timeline_.After(loading ? loading->loadDelay : 0,
                  [this, placementId, listener] { AnswerLoad(placementId, listener); });
}

// Because the check waits for the answer, a load may be requested before initialisation is done:
// with initDelay 0.5 and loadDelay 1, both called together, the load is answered after
// initialized_ is set and can fill. The errors are tested in order: not initialised, unknown
// placement, no fill.
void LocalUnityAds::AnswerLoad(const std::string& placementId,
                               const std::shared_ptr<unity::LoadListener>& listener) {
  const LoadBehaviour* loading = LoadingOf(KindOf(placementId));
  if (!initialized_)
    return listener->OnUnityAdsFailedToLoad(placementId, unity::LoadError::INITIALIZE_FAILED,
                                            "Unity Ads is not initialized.");
  if (!loading)
    return listener->OnUnityAdsFailedToLoad(placementId, unity::LoadError::INVALID_ARGUMENT,
                                            "Placement " + placementId + " does not exist.");
  if (!loading->fill)
    return listener->OnUnityAdsFailedToLoad(placementId, unity::LoadError::NO_FILL, loading->loadError);
  {
    std::lock_guard lock(mutex_);
    // A set holds each placement once, so two loads in a row still allow a single show.
    loaded_.insert(placementId);
  }
  listener->OnUnityAdsAdLoaded(placementId);
}

void LocalUnityAds::Show(const std::string& placementId, const unity::ShowOptions&,
                         std::shared_ptr<unity::ShowListener> listener) {
  timeline_.After(0, [this, placementId, listener] { AnswerShow(placementId, listener); });
}

void LocalUnityAds::AnswerShow(const std::string& placementId,
                               const std::shared_ptr<unity::ShowListener>& listener) {
  const Kind kind = KindOf(placementId);
  if (!initialized_)
    return listener->OnUnityAdsShowFailure(placementId, unity::ShowError::NOT_INITIALIZED,
                                           "Unity Ads is not initialized.");
  bool ready = false;
  {
    std::lock_guard lock(mutex_);
    // Erasing tests and consumes the load in one step. The placement needs a new load afterwards,
    // even if the playback then fails to open.
    ready = loaded_.erase(placementId) > 0;
  }
  if (!ready || (kind != Kind::Interstitial && kind != Kind::Rewarded))
    return listener->OnUnityAdsShowFailure(placementId, unity::ShowError::NOT_READY,
                                           "Placement " + placementId + " is not ready.");
  const FullScreenBehaviour& behaviour = kind == Kind::Rewarded ? config_.rewarded : config_.interstitial;
  PlaybackHooks hooks;
  hooks.failedToShow = [placementId, listener](const std::string& error) {
    listener->OnUnityAdsShowFailure(placementId, unity::ShowError::VIDEO_PLAYER_ERROR, error);
  };
  hooks.opened = [placementId, listener] { listener->OnUnityAdsShowStart(placementId); };
  hooks.clicked = [placementId, listener] { listener->OnUnityAdsShowClick(placementId); };
  // No rewardEarned hook is set, so the completion state alone tells the game whether a reward is
  // due. An ad of length 5 closed after 3 s reports SKIPPED.
  hooks.closed = [placementId, listener](bool countdownOver) {
    listener->OnUnityAdsShowComplete(placementId, countdownOver ? unity::ShowCompletionState::COMPLETED
                                                                : unity::ShowCompletionState::SKIPPED);
  };
  FullScreenAdView view{"Unity", placementId,
                        kind == Kind::Rewarded ? AdFormat::Rewarded : AdFormat::Interstitial,
                        behaviour.length, false};
  PlayFullScreenAd(timeline_, screen_, behaviour, std::move(view), std::move(hooks));
}

void LocalUnityAds::SetBannerPosition(unity::BannerPosition position) {
  std::lock_guard lock(mutex_);
  // Read when a banner is put up, so a change moves the next banner and not the one already
  // showing.
  bannerPosition_ = position;
}

void LocalUnityAds::ShowBanner(const std::string& placementId, unity::BannerOptions options) {
  timeline_.After(config_.banner.loadDelay, [this, placementId, options = std::move(options)] {
    // If one of these checks fails, no banner appears and no callback is called.
    if (initialized_ && KindOf(placementId) == Kind::Banner && config_.banner.fill)
      PutBanner(placementId, options);
  });
}

void LocalUnityAds::PutBanner(const std::string& placementId, unity::BannerOptions options) {
  // Takes down the previous banner first, so its hideCallback runs before the new showCallback. It
  // must stay outside the lock below, as TakeBanner locks the same mutex.
  TakeBanner();
  uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = bannerId_ = screen_.AddBanner({0, "Unity", placementId, 320, 50, unity::AnchorOf(bannerPosition_)});
    bannerOptions_ = options;
  }
  if (options.showCallback) options.showCallback();
  if (config_.banner.clickAfter >= 0)
    timeline_.After(config_.banner.clickAfter, [this, id] {
      unity::BannerOptions current;
      {
        std::lock_guard lock(mutex_);
        // The job remembers the id it was scheduled for; a banner hidden or replaced in the
        // meantime gets no click.
        if (bannerId_ != id) return;
        current = bannerOptions_;
      }
      if (current.clickCallback) current.clickCallback();
    });
}

void LocalUnityAds::HideBanner(bool) {
  // Goes through the timeline so that hideCallback runs on the worker, like the other callbacks.
  timeline_.After(0, [this] { TakeBanner(); });
}

// With no banner up it returns without calling hideCallback, so hiding twice reports once. The
// options are moved out under the lock and the member is reset, which leaves no old callbacks
// behind for the next banner.
void LocalUnityAds::TakeBanner() {
  unity::BannerOptions options;
  {
    std::lock_guard lock(mutex_);
    if (bannerId_ == 0) return;
    screen_.RemoveBanner(bannerId_);
    bannerId_ = 0;
    options = std::move(bannerOptions_);
    bannerOptions_ = {};
  }
  if (options.hideCallback) options.hideCallback();
}

}  // namespace sdk
