// The AdMob formats: requests, loads, shows, their callbacks, log texts and ad events.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using game::AdsManager;
using Lines = std::vector<std::string>;

class AdmobFormats : public test::AdsManagerTest {
 protected:
  // Starts the manager and lets five seconds pass, enough for the consent pass and the first
  // loads. Changes to config_ belong before this call; a test that must set manager fields before
  // the start-up calls StartManager() itself and advances time afterwards.
  AdsManager* Start() {
    config_.consent.formRequired = false;
    AdsManager* m = StartManager();
    Seconds(5);
    return m;
  }
  // Passed as the show call's fallback, so the counter tells how often the manager gave up on the
  // ad.
  void Fallback() { ++fallbacks_; }
  int fallbacks_ = 0;
};

// A full-screen ad the test hands to the manager as a load's answer.
template <class Base>
class FakeAd : public Base {
 public:
  explicit FakeAd(std::string info) : info_(std::move(info)) {}
  // Showable from the moment it is created until it is destroyed; no expiry or earlier show is
  // modelled.
  bool CanShowAd() const override { return !destroyed; }
  std::string ResponseInfo() const override { return info_; }
  // Keeps the manager's callbacks so that a test can fire one, such as closed, at a moment of its
  // choosing.
  void SetCallbacks(sdk::admob::FullScreenContentCallbacks c) override { callbacks = std::move(c); }
  // Drops the handler, so these ads report no revenue.
  void SetPaidHandler(std::function<void(const sdk::admob::AdValue&)>) override {}
  // Only sets a flag. The object itself lives on, which lets a test ask afterwards whether the
  // manager let go of it.
  void Destroy() override { destroyed = true; }

  sdk::admob::FullScreenContentCallbacks callbacks;
  bool destroyed = false;

 private:
  std::string info_;
};
// Show() does nothing, so no opening or closing happens on its own; those events come from the
// test through the stored callbacks.
struct FakeInterstitial : FakeAd<sdk::admob::InterstitialAd> {
  using FakeAd::FakeAd;
  void Show() override {}
};
struct FakeRewarded : FakeAd<sdk::admob::RewardedAd> {
  using FakeAd::FakeAd;
  void Show(std::function<void(const sdk::admob::Reward&)>) override {}
};

// AdMob whose interstitial and rewarded loads wait until the test answers them.
class HeldLoadsAdmob : public test::ForwardingAdmob {
 public:
  using ForwardingAdmob::ForwardingAdmob;
  // Stores the callback without answering and without looking at the unit or request. Calls that
  // are not overridden here, such as Initialize and CreateBanner, still reach the wrapped client,
  // so the start-up runs as usual.
  void LoadInterstitial(const std::string&, const sdk::admob::AdRequest&,
                        sdk::admob::LoadCallback<sdk::admob::InterstitialAd> done) override {
    interstitials.push_back(std::move(done));
  }
  void LoadRewarded(const std::string&, const sdk::admob::AdRequest&,
                    sdk::admob::LoadCallback<sdk::admob::RewardedAd> done) override {
    rewarded.push_back(std::move(done));
  }
  // Callbacks in the order of the requests, so index 0 belongs to the oldest. Entries are not
  // removed when answered.
  std::vector<sdk::admob::LoadCallback<sdk::admob::InterstitialAd>> interstitials;
  std::vector<sdk::admob::LoadCallback<sdk::admob::RewardedAd>> rewarded;
};

// One parameter set: the name becomes the test's suffix, rewarded picks the format, and
// newestAnswersFirst picks the order of the answers.
struct LateAnswer {
  const char* name;
  bool rewarded;
  bool newestAnswersFirst;
};

// Two requests of one format in flight; the answers come in either order.
class SupersededLoads : public test::AdsManagerTest, public ::testing::WithParamInterface<LateAnswer> {
 protected:
  // The order matters. The services must run before their AdMob client can be wrapped, and the
  // changed clients must be in force before the manager is placed, because it takes the ones it
  // finds then. StartManager() does both steps in one go and leaves no gap for the swap.
  void SetUp() override {
    config_.consent.formRequired = false;
    StartServices();
    admob_ = std::make_shared<HeldLoadsAdmob>(services_->clients().admob);
    sdk::AdServiceClients clients = services_->clients();
    clients.admob = admob_;
    sdk::AdServices::Use(clients);
    PlaceManager();
    Seconds(3);  // AdMob ready: the first request of each format is waiting
    ASSERT_EQ(Pending(), 1u);
  }
  bool rewarded() const { return GetParam().rewarded; }
  // Counts requests received so far, answered ones included. The number therefore never drops, and
  // a rise of one means exactly one new request.
  size_t Pending() const { return rewarded() ? admob_->rewarded.size() : admob_->interstitials.size(); }
  void Request() {
    if (rewarded()) manager_->RequestAdmobRewardedAds();
    else manager_->RequestInterstitial();
  }
  // Answers load `index` with a fresh ad; the ad as the test sees it.
  sdk::admob::FullScreenAd* Answer(size_t index) {
    const std::string info = "fill " + std::to_string(index);
    if (rewarded()) {
      auto ad = std::make_shared<FakeRewarded>(info);
      // The empty optional in the error's place marks the load as a success.
      admob_->rewarded[index](ad, std::nullopt);
      // Shares ownership of the ad for the rest of the test, so the raw pointers handed out stay
      // valid after the manager drops its own reference.
      ads_.push_back(ad);
    } else {
      auto ad = std::make_shared<FakeInterstitial>(info);
      admob_->interstitials[index](ad, std::nullopt);
      ads_.push_back(ad);
    }
    Frames(1);
    return ads_.back().get();
  }
  // The two manager fields have unrelated pointer types, so one branch is cast to the common base
  // to give the conditional a single type. The result is compared by address with what Answer()
  // returned.
  sdk::admob::FullScreenAd* Held() const {
    return rewarded() ? static_cast<sdk::admob::FullScreenAd*>(manager_->rewardedAd.get())
                      : manager_->interstitialAd.get();
  }
  // Valid only for ads made by Answer(), whose concrete type follows the same rewarded() choice;
  // the cast is not checked at run time.
  sdk::admob::FullScreenContentCallbacks& CallbacksOf(sdk::admob::FullScreenAd* ad) {
    if (rewarded()) return static_cast<FakeRewarded*>(ad)->callbacks;
    return static_cast<FakeInterstitial*>(ad)->callbacks;
  }
  bool Destroyed(sdk::admob::FullScreenAd* ad) {
    if (rewarded()) return static_cast<FakeRewarded*>(ad)->destroyed;
    return static_cast<FakeInterstitial*>(ad)->destroyed;
  }
  // Ends before the response text, so the prefix matches whichever of the two ads was reported.
  std::string Loaded() const {
    return std::string(" Admob: ") + (rewarded() ? "Rewarded" : "Interstitial") + " Ads loaded with response: ";
  }
  // Matches on the start of the event, leaving out the network and unit that follow.
  int LoadedEvents() {
    const std::string prefix = std::string("ad loaded ") + (rewarded() ? "rewarded" : "interstitial");
    return static_cast<int>(std::count_if(analytics_->events.begin(), analytics_->events.end(),
                                          [&](const std::string& e) { return e.starts_with(prefix); }));
  }

  std::shared_ptr<HeldLoadsAdmob> admob_;
  std::vector<std::shared_ptr<sdk::admob::FullScreenAd>> ads_;
};

// Index 1 is the newer request in both orders. In order, the older ad arrives when a second
// request is already out, so it must be turned away even though nothing is held yet. Newest first,
// it arrives when the newer ad is held and must not replace it. Either way one ad is logged and
// reported as loaded, not two.
TEST_P(SupersededLoads, OnlyTheNewestRequestsAdIsKeptAndTheOtherIsDestroyed) {
  Request();
  ASSERT_EQ(Pending(), 2u);
  sdk::admob::FullScreenAd* older = nullptr;
  sdk::admob::FullScreenAd* newer = nullptr;
  if (GetParam().newestAnswersFirst) {
    newer = Answer(1);
    older = Answer(0);
  } else {
    older = Answer(0);
    newer = Answer(1);
  }
  EXPECT_EQ(Held(), newer);
  EXPECT_TRUE(Destroyed(older));
  EXPECT_FALSE(Destroyed(newer));
  EXPECT_EQ(static_cast<int>(LinesStartingWith(0, {Loaded()}).size()), 1);
  EXPECT_EQ(LoadedEvents(), 1);
}

// Guards against a close callback that requests a new ad without checking whose close it is. The
// answer order plays no part here, so both orders of a format run the same steps.
TEST_P(SupersededLoads, AReplacedAdClosingLateAsksForNoThirdAd) {
  sdk::admob::FullScreenAd* first = Answer(0);
  ASSERT_EQ(Held(), first);
  Request();  // replaces the held ad, say while it is on screen
  sdk::admob::FullScreenAd* fresh = Answer(1);
  CallbacksOf(first).closed();  // the replaced ad reports its close afterwards
  Frames(1);
  EXPECT_EQ(Held(), fresh);
  EXPECT_FALSE(Destroyed(fresh));
  // Still the start-up request and the one made above. A third would supersede the fresh ad that
  // is ready to show.
  EXPECT_EQ(Pending(), 2u);

  CallbacksOf(fresh).closed();  // the held ad's own close asks for the next
  Frames(1);
  EXPECT_EQ(Pending(), 3u);
}

// Two formats times two answer orders; the lambda turns the name field into the readable test
// suffix.
INSTANTIATE_TEST_SUITE_P(Formats, SupersededLoads,
                         ::testing::Values(LateAnswer{"InterstitialInOrder", false, false},
                                           LateAnswer{"InterstitialNewestFirst", false, true},
                                           LateAnswer{"RewardedInOrder", true, false},
                                           LateAnswer{"RewardedNewestFirst", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame passes between placing the manager and the show call, so the start-up has not filled in
// the unit. The whole log is compared, which also proves that no load was requested on the way.
TEST_F(AdmobFormats, AnEmptyInterstitialUnitIsMissingNotReadyAndFallsBack) {
  StartManager();  // before its start-up: no identifiers yet
  manager_->ShowAdmobInterAds([this] { Fallback(); });
  EXPECT_EQ(LogLines(),
            (Lines{"info:  Admob: Showing Admob Inter Ads", "error:  Admob: Interstitial Ads IDs is Missing",
                   "error:  Admob: Interstitial Ads not ready"}));
  EXPECT_EQ(fallbacks_, 1);
}

TEST_F(AdmobFormats, AShownInterstitialReportsAndIsReplacedOnceClosed) {
  Start();
  manager_->ShowAdmobInterAds(nullptr);
  Seconds(7);
  const std::string unit = "ca-app-pub-3940256099942544/1033173712";
  EXPECT_TRUE(test::InOrder(
      LogLines(), {"info:  Admob: Showing Admob Inter Ads", "info:  Admob: Interstitial ad opening.",
                   "info:  Admob: Interstitial ad closed.",
                   "info:  Admob: Requesting Interstitial Ads with ID: " + unit}));
  // One request from the start-up and one after the close.
  EXPECT_EQ(CountInfo(" Admob: Requesting Interstitial Ads with ID: " + unit), 2);
  EXPECT_TRUE(test::InOrder(analytics_->events, {"ad request interstitial \"Admob\" \"" + unit + "\"",
                                                 "ad loaded interstitial \"Admob\" \"" + unit + "\"",
                                                 "ad show interstitial \"Admob\" \"" + unit + "\"",
                                                 "impression \"Admob\" \"" + unit + "\" 1500 \"USD\"",
                                                 "ad request interstitial \"Admob\" \"" + unit + "\""}));
  EXPECT_EQ(fallbacks_, 0);
}

TEST_F(AdmobFormats, AClickIsLoggedAndReported) {
  // Set before Start(), so it is in place when the first interstitial loads.
  config_.admob.interstitial.clickAfter = 1;
  Start();
  manager_->ShowAdmobInterAds(nullptr);
  Seconds(7);
  EXPECT_EQ(CountInfo(" Admob: Interstitial ad recorded a click."), 1);
  EXPECT_TRUE(test::InOrder(
      analytics_->events, {"ad clicked interstitial \"Admob\" \"ca-app-pub-3940256099942544/1033173712\""}));
}

TEST_F(AdmobFormats, AFailedShowIsReportedAndAsksForNoNewAd) {
  config_.admob.interstitial.showError = "Video player error.";
  Start();
  manager_->ShowAdmobInterAds(nullptr);
  Seconds(3);
  EXPECT_EQ(CountInfo(" Admob: Interstitial ad failed to show with error: Video player error."), 1);
  // The single request is the start-up's own. Unlike a close, a failed show does not lead to
  // another.
  EXPECT_EQ(CountInfo(" Admob: Requesting Interstitial Ads with ID: ca-app-pub-3940256099942544/1033173712"),
            1);
  EXPECT_TRUE(
      test::InOrder(analytics_->events,
                    {"ad failed show interstitial \"Admob\" \"ca-app-pub-3940256099942544/1033173712\""}));
}

TEST_F(AdmobFormats, AFailedLoadIsLoggedWithItsTextAndNotRetried) {
  config_.admob.rewarded.fill = false;
  config_.admob.rewarded.loadError = "No fill.";
  Start();
  // Leaves ample time for a retry, so a count of one shows there was none.
  Seconds(30);
  EXPECT_EQ(CountError(" Admob: Rewarded Ads Failed to load: No fill."), 1);
  EXPECT_EQ(CountInfo(" Admob: Requesting Rewarded Ads with ID: ca-app-pub-3940256099942544/5224354917"), 1);
}

TEST_F(AdmobFormats, EachBannerRequestReplacesThePreviousBanner) {
  AdsManager* m = Start();
  m->ShowAdmobBanner();
  Seconds(2);
  auto first = m->bannerView;
  m->ShowAdmobMedBanner();
  Seconds(2);
  EXPECT_NE(m->bannerView, first);
  const auto banners = services_->screen().State().banners;
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].width, 300);
  EXPECT_EQ(banners[0].height, 250);
  EXPECT_EQ(banners[0].anchor, sdk::ScreenAnchor::TopRight);
  EXPECT_TRUE(test::InOrder(
      LogLines(), {"info:  Admob: Rectangle Banner show",
                   "info:  Admob: Requesting Banner with ID: ca-app-pub-3940256099942544/6300978111",
                   "info:  Admob: Banner add loaded.", "info:  Admob: MediumRectangle Banner show",
                   "info:  Admob: Banner add loaded."}));
}

// The load failure is logged as info, not as an error, and reaches analytics as a failed show
// following the request.
TEST_F(AdmobFormats, ABannerThatFailsToLoadIsReportedAsAFailedShow) {
  config_.admob.banner.fill = false;
  config_.admob.banner.loadError = "No fill.";
  AdsManager* m = Start();
  m->ShowAdmobBanner();
  Seconds(2);
  EXPECT_EQ(CountInfo(" Admob: Banner ads failed to load: No fill."), 1);
  EXPECT_FALSE(m->isAdmobBannerLoaded);
  EXPECT_TRUE(test::InOrder(analytics_->events,
                            {"ad request banner \"Admob\" \"ca-app-pub-3940256099942544/6300978111\"",
                             "ad failed show banner \"Admob\" \"ca-app-pub-3940256099942544/6300978111\""}));
}

TEST_F(AdmobFormats, ClosingHidesTheBannerAndKeepsItsObject) {
  AdsManager* m = Start();
  m->ShowAdmobBanner();
  Seconds(2);
  m->AdmobBannerCloseAction();
  Frames(1);
  EXPECT_FALSE(m->isAdmobBannerLoaded);
  // The view survives the close, so an empty screen together with a set pointer means hidden, not
  // destroyed.
  EXPECT_TRUE(m->bannerView);
  EXPECT_TRUE(services_->screen().State().banners.empty());
}

// A load delay of 0.1 s lets the ad open within the half second after readiness, so the banner
// line must come after the close line. The flags on the manager are set before any frame runs,
// ahead of the start-up that reads them.
TEST_F(AdmobFormats, AnAppOpenAdOpenHalfASecondAfterReadinessHoldsTheStartUpBannerUntilItCloses) {
  config_.consent.formRequired = false;
  config_.admob.appOpen.loadDelay = 0.1;
  AdsManager* m = StartManager();
  m->RequestAppOpenAd = true;
  m->showappopenOnLoad = true;
  Seconds(15);
  EXPECT_TRUE(test::InOrder(
      LogLines(), {"info: Admob: Requesting AppOpen Ads with ID: ca-app-pub-3940256099942544/9257395921",
                   "info: Admob: AppOpen ad loaded.", "info: Admob: App open ad opened.",
                   "info: Admob: App open ad closed.", "info:  Admob: Rectangle Banner show"}));
  EXPECT_FALSE(m->showappopenOnLoad);
  EXPECT_TRUE(m->appopenClosed);
}

TEST_F(AdmobFormats, AnAppOpenAdNotOpenYetHalfASecondAfterReadinessLetsTheBannerGoFirst) {
  config_.consent.formRequired = false;
  // Two seconds is past the half-second wait, so the banner no longer holds back and the ad opens
  // later, once loaded.
  config_.admob.appOpen.loadDelay = 2;
  AdsManager* m = StartManager();
  m->RequestAppOpenAd = true;
  m->showappopenOnLoad = true;
  Seconds(15);
  EXPECT_TRUE(
      test::InOrder(LogLines(), {"info:  Admob: Rectangle Banner show", "info: Admob: App open ad opened."}));
}

TEST_F(AdmobFormats, AnExpiredAppOpenAdIsReplacedWithoutBeingShown) {
  config_.consent.formRequired = false;
  AdsManager* m = StartManager();
  m->RequestAppOpenAd = true;
  Seconds(5);
  ASSERT_TRUE(m->IsAppOpenAdAvailable());
  // Moves the expiry into the past instead of waiting for it; the ad object itself is still there.
  m->appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::hours(1);  // loaded 5 hours ago
  EXPECT_FALSE(m->IsAppOpenAdAvailable());
  m->ShowAppOpenAd();
  Seconds(5);
  // The start-up request plus the replacement. The flag checked below stays off, so the
  // replacement is loaded but not opened on arrival.
  EXPECT_EQ(CountInfo("Admob: Requesting AppOpen Ads with ID: ca-app-pub-3940256099942544/9257395921"), 2);
  EXPECT_FALSE(log_->Contains("App open ad opened"));
  EXPECT_FALSE(m->showappopenOnLoad);
}

TEST_F(AdmobFormats, AnAppOpenAdNotReadyIsShownOnceTheNextOneLoads) {
  config_.consent.formRequired = false;
  AdsManager* m = StartManager();
  m->RequestAppOpenAd = true;
  Seconds(5);
  // Keeps the expiry in the future so that the missing ad, not its age, is what makes the show
  // call fail. That path sets showappopenOnLoad, and the next load then opens the ad by itself.
  m->appOpenExpireTime = std::chrono::system_clock::now() + std::chrono::hours(1);
  m->DestroyAppOpenAd();
  m->ShowAppOpenAd();
  EXPECT_EQ(CountError(" Admob: AppOpen Ads not ready"), 1);
  EXPECT_TRUE(m->showappopenOnLoad);
  Seconds(3);
  EXPECT_EQ(CountInfo("Admob: App open ad opened."), 1);
}

}  // namespace
