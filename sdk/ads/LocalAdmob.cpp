// The AdMob stand-in: initialisation, loads, and the banner and full-screen ad objects it hands out.
#include "sdk/ads/LocalAdmob.h"

#include <mutex>

#include "sdk/ads/FullScreenPlayback.h"

namespace sdk {

namespace {

// Answers load requests through timeline jobs and hands out ad objects that run their own showing.
// A full-screen ad claims its single show, then turns the playback's hooks into the game's
// callbacks; a banner tracks loaded, hidden and destroyed to decide whether it is on the screen.
// The game's calls and the timeline's worker can touch the same ad, so handlers and flags sit
// behind a mutex. Game callbacks are copied under that lock and called after it is released,
// because they may call back into the ad.
constexpr int kNoFillCode = 3;

// What every ad and banner shares: its paid-impression handler, guarded for the two threads.
template <class Base>
class PaidReporter : public Base {
 public:
  void SetPaidHandler(std::function<void(const admob::AdValue&)> handler) override {
    std::lock_guard lock(mutex_);
    paid_ = std::move(handler);
  }

 protected:
  void ReportPaid(int64_t valueMicros) {
    auto paid = Get(paid_);
    if (paid) paid(admob::AdValue{valueMicros, "USD"});
  }
  // Returns a copy so the caller can use it unlocked. The mutex is not recursive, so this must not
  // be called with the lock held.
  template <class T>
  T Get(const T& member) const {
    std::lock_guard lock(mutex_);
    return member;
  }

  mutable std::mutex mutex_;

 private:
  std::function<void(const admob::AdValue&)> paid_;
};

// Keeps the one-show rule and the callbacks for the three full-screen formats. The timeline and
// screen are held by reference and must outlive the ad, while the behaviour is the ad's own copy.
template <class Base>
class LocalFullScreenAd : public PaidReporter<Base> {
 public:
  LocalFullScreenAd(StandInTimeline& timeline, AdScreen& screen, const FullScreenBehaviour& behaviour,
                    FullScreenAdView view, std::string responseInfo)
      : timeline_(timeline),
        screen_(screen),
        behaviour_(behaviour),
        view_(std::move(view)),
        responseInfo_(std::move(responseInfo)) {}

  bool CanShowAd() const override {
    std::lock_guard lock(this->mutex_);
    return !shown_ && !destroyed_;
  }
  std::string ResponseInfo() const override { return responseInfo_; }
  void SetCallbacks(admob::FullScreenContentCallbacks callbacks) override {
    std::lock_guard lock(this->mutex_);
    callbacks_ = std::move(callbacks);
  }
  // Only bars a show that has not been claimed yet: TakeShow reads the flag once, and a playback
  // under way does not look at it.
  void Destroy() override {
    std::lock_guard lock(this->mutex_);
    destroyed_ = true;
  }

 protected:
  void Play(std::function<void()> onReward) {
    if (!TakeShow()) {
      // The refusal goes through the timeline, so failedToShow comes from the worker like the
      // other callbacks and not from inside Show.
      timeline_.After(
          0, [this, keep = this->Keep()] { FailToShow("The ad has already been shown or destroyed."); });
      return;
    }
    PlaybackHooks hooks;
    // The hooks use a raw this; the shared pointer captured beside it keeps the ad alive until the
    // playback ends, even if the game drops its own reference at once.
    auto keep = this->Keep();
    hooks.failedToShow = [this, keep](const std::string& error) { FailToShow(error); };
    hooks.opened = [this, keep] {
      Fire(&admob::FullScreenContentCallbacks::opened);
      this->ReportPaid(behaviour_.valueMicros);
    };
    hooks.clicked = [this, keep] { Fire(&admob::FullScreenContentCallbacks::clicked); };
    hooks.closed = [this, keep](bool) { Fire(&admob::FullScreenContentCallbacks::closed); };
    hooks.rewardEarned = std::move(onReward);
    PlayFullScreenAd(timeline_, screen_, behaviour_, view_, std::move(hooks));
  }

  // Returns an owning pointer to the ad. The derived classes supply it because they are the ones
  // that inherit enable_shared_from_this.
  virtual std::shared_ptr<void> Keep() = 0;

 private:
  // Tests and sets shown_ under one lock, so of two Show calls on different threads one wins. The
  // flag is not reset: a show that then fails to open has still used up the ad.
  bool TakeShow() {
    std::lock_guard lock(this->mutex_);
    if (shown_ || destroyed_) return false;
    shown_ = true;
    return true;
  }
  // Takes a pointer to member so that one function serves opened, clicked and closed; an unset
  // callback is skipped.
  void Fire(std::function<void()> admob::FullScreenContentCallbacks::*which) {
    auto callback = this->Get(callbacks_).*which;
    if (callback) callback();
  }
  void FailToShow(const std::string& error) {
    auto failed = this->Get(callbacks_).failedToShow;
    if (failed) failed(admob::AdError{0, error});
  }

  StandInTimeline& timeline_;
  AdScreen& screen_;
  FullScreenBehaviour behaviour_;
  FullScreenAdView view_;
  std::string responseInfo_;
  admob::FullScreenContentCallbacks callbacks_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// Interstitial and app-open ads: shown without a reward.
template <class Base>
class PlainAd : public LocalFullScreenAd<Base>, public std::enable_shared_from_this<PlainAd<Base>> {
 public:
  using LocalFullScreenAd<Base>::LocalFullScreenAd;
  // The null reward handler becomes an empty hook, which the playback skips even when the
  // behaviour asks for reward reports.
  void Show() override { this->Play(nullptr); }

 private:
  std::shared_ptr<void> Keep() override { return this->shared_from_this(); }
};

class LocalRewardedAd : public LocalFullScreenAd<admob::RewardedAd>,
                        public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void Show(std::function<void(const admob::Reward&)> onUserEarnedReward) override {
    // Runs once per reported reward, so a rewardReports of 2 calls the handler twice.
    Play([onUserEarnedReward] {
      if (onUserEarnedReward) onUserEarnedReward(admob::Reward{});
    });
  }

 private:
  std::shared_ptr<void> Keep() override { return shared_from_this(); }
};

// A banner is on the screen exactly while screenId_ is not 0. Hide and Show may come before the
// load is answered: they then only set hidden_, and AnswerLoad acts on it.
class LocalBanner : public PaidReporter<admob::BannerView>, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(StandInTimeline& timeline, AdScreen& screen, const BannerBehaviour& behaviour,
              BannerAdView view)
      : timeline_(timeline), screen_(screen), behaviour_(behaviour), view_(std::move(view)) {}

  void SetCallbacks(admob::BannerCallbacks callbacks) override {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
  }
  void LoadAd(const admob::AdRequest&) override {
    timeline_.After(behaviour_.loadDelay, [self = shared_from_this()] { self->AnswerLoad(); });
  }
  void Hide() override { SetHidden(true); }
  void Show() override { SetHidden(false); }
  // destroyed_ stays set, so a load answered later stays silent and a later Show does not bring
  // the banner back.
  void Destroy() override {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    TakeOffScreen();
  }

 private:
  void AnswerLoad() {
    if (Get(destroyed_)) return;
    auto callbacks = Get(callbacks_);
    if (!behaviour_.fill) {
      if (callbacks.failedToLoad) callbacks.failedToLoad(admob::AdError{kNoFillCode, behaviour_.loadError});
      return;
    }
    {
      std::lock_guard lock(mutex_);
      loaded_ = true;
      if (!hidden_) PutOnScreen();
    }
    if (callbacks.loaded) callbacks.loaded();
    ReportPaid(behaviour_.valueMicros);
    // A negative clickAfter means no click; 0 schedules one that is due at once.
    if (behaviour_.clickAfter >= 0)
      timeline_.After(behaviour_.clickAfter, [self = shared_from_this()] { self->Tap(); });
  }
  void Tap() {
    if (Get(screenId_) == 0) return;  // hidden or gone: nothing to tap
    auto callbacks = Get(callbacks_);
    if (callbacks.opened) callbacks.opened();
    if (callbacks.clicked) callbacks.clicked();
  }
  void SetHidden(bool hidden) {
    std::lock_guard lock(mutex_);
    hidden_ = hidden;
    if (hidden)
      TakeOffScreen();
    else if (loaded_ && !destroyed_)
      PutOnScreen();
  }
  // Called with the lock held.
  void PutOnScreen() {
    // The check keeps a repeated load or Show from adding the same banner twice.
    if (screenId_ == 0) screenId_ = screen_.AddBanner(view_);
  }
  void TakeOffScreen() {
    if (screenId_ != 0) screen_.RemoveBanner(screenId_);
    screenId_ = 0;
  }

  StandInTimeline& timeline_;
  AdScreen& screen_;
  BannerBehaviour behaviour_;
  BannerAdView view_;
  admob::BannerCallbacks callbacks_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  uint64_t screenId_ = 0;
};

}  // namespace

LocalAdmob::LocalAdmob(StandInTimeline& timeline, AdScreen& screen, AdmobStandInConfig config)
    : timeline_(timeline), screen_(screen), config_(std::move(config)) {}

void LocalAdmob::SetiOSAppPauseOnBackground(bool pause) { pauseOnIos_ = pause; }

void LocalAdmob::Initialize(std::function<void(const admob::InitializationStatus&)> onComplete) {
  timeline_.After(config_.initDelay, [adapters = config_.adapters, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete(adapters);
  });
}

std::shared_ptr<admob::BannerView> LocalAdmob::CreateBanner(const std::string& adUnitId, admob::AdSize size,
                                                            admob::AdPosition position) {
  BannerAdView view{0, "Admob", adUnitId, size.width, size.height, admob::AnchorOf(position)};
  return std::make_shared<LocalBanner>(timeline_, screen_, config_.banner, std::move(view));
}

template <class Ad, class Made>
void LocalAdmob::Load(const std::string& adUnitId, const FullScreenBehaviour& behaviour, AdFormat format,
                      admob::LoadCallback<Ad> onLoaded) {
  // Numbered at the call, not at the answer. If a first load takes 2 s and a second takes 1 s, the
  // second answers first but still carries local-2. A load that gets no fill uses up a number too.
  const int response = ++responses_;
  timeline_.After(
      behaviour.loadDelay, [this, adUnitId, behaviour, format, response, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (!behaviour.fill) return onLoaded(nullptr, admob::AdError{kNoFillCode, behaviour.loadError});
        FullScreenAdView view{"Admob", adUnitId, format, behaviour.length, false};
        std::string info =
            "ResponseId: local-" + std::to_string(response) + ", Adapter: LocalAdmob, AdUnit: " + adUnitId;
        // The callback receives the only reference to the ad, which is gone after the call unless
        // the callback keeps it.
        onLoaded(std::make_shared<Made>(timeline_, screen_, behaviour, std::move(view), std::move(info)),
                 std::nullopt);
      });
}

void LocalAdmob::LoadInterstitial(const std::string& adUnitId, const admob::AdRequest&,
                                  admob::LoadCallback<admob::InterstitialAd> onLoaded) {
  Load<admob::InterstitialAd, PlainAd<admob::InterstitialAd>>(adUnitId, config_.interstitial,
                                                              AdFormat::Interstitial, std::move(onLoaded));
}

void LocalAdmob::LoadRewarded(const std::string& adUnitId, const admob::AdRequest&,
                              admob::LoadCallback<admob::RewardedAd> onLoaded) {
  Load<admob::RewardedAd, LocalRewardedAd>(adUnitId, config_.rewarded, AdFormat::Rewarded,
                                           std::move(onLoaded));
}

void LocalAdmob::LoadAppOpen(const std::string& adUnitId, const admob::AdRequest&,
                             admob::LoadCallback<admob::AppOpenAd> onLoaded) {
  Load<admob::AppOpenAd, PlainAd<admob::AppOpenAd>>(adUnitId, config_.appOpen, AdFormat::AppOpen,
                                                    std::move(onLoaded));
}

}  // namespace sdk
