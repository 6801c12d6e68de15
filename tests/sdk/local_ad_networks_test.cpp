// The local AdMob and Unity Ads stand-ins: what they answer, when, and in which order.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "sdk/ads/AdScreen.h"
#include "sdk/ads/LocalAdmob.h"
#include "sdk/ads/LocalUnityAds.h"
#include "sdk/ads/StandInTimeline.h"

namespace {

namespace admob = sdk::admob;
namespace unity = sdk::unity;
using Events = std::vector<std::string>;

// What the stand-ins report, in order; written from the timeline's thread.
class Recorder {
 public:
  // The lock is needed because callbacks arrive on the timeline's thread while the test's thread
  // may read.
  void Note(const std::string& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  // Returns a copy made under the lock, so the caller can compare it while further events are
  // noted.
  Events events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  Events events_;
};

class LocalNetworks : public ::testing::Test {
 protected:
  // Moves time on in frames of 1/60 s and keeps now_, so successive calls add up: Run(1.9) then
  // Run(0.2) ends at 2.1 s. The 1e-9 margin stops rounding in the sum from adding one more frame.
  // AdvanceTo returns only after the due jobs have run, so results can be checked right away.
  void Run(double seconds) {
    for (double end = now_ + seconds; now_ < end - 1e-9;) timeline_.AdvanceTo(now_ += 1.0 / 60);
  }

  // The braces fill the callbacks by position: opened, closed, clicked, failed. The name is
  // captured by value because the callbacks run long after this call has returned.
  admob::FullScreenContentCallbacks Noting(const std::string& name) {
    return {[this, name] { recorder_.Note(name + " opened"); },
            [this, name] { recorder_.Note(name + " closed"); },
            [this, name] { recorder_.Note(name + " clicked"); },
            [this, name](const admob::AdError& e) { recorder_.Note(name + " failed: " + e.message); }};
  }

  // Uses up two seconds of timeline time. The load must be answered within them, since the
  // callback writes to a local variable; with no ad in that time the result is null.
  std::shared_ptr<admob::RewardedAd> LoadRewarded(sdk::LocalAdmob& admob) {
    std::shared_ptr<admob::RewardedAd> loaded;
    admob.LoadRewarded("unit", {}, [&loaded](auto ad, auto) { loaded = ad; });
    Run(2);
    return loaded;
  }

  sdk::StandInTimeline timeline_;
  // Built from timeline_, which therefore has to be declared first.
  sdk::AdScreen screen_{timeline_};
  Recorder recorder_;
  double now_ = 0;
};

TEST_F(LocalNetworks, AdmobReportsEachAdapterInOrderAfterItsDelay) {
  sdk::AdmobStandInConfig config;
  config.initDelay = 2;
  config.adapters = {{"A", true, ""}, {"B", false, ""}};
  sdk::LocalAdmob admob(timeline_, screen_, config);
  // Filled on the timeline's thread and read here without a lock, which works because each Run has
  // finished its jobs before it returns.
  std::vector<std::string> names;
  admob.Initialize([&names](const admob::InitializationStatus& status) {
    for (auto& adapter : status) names.push_back(adapter.name + (adapter.ready ? "+" : "-"));
  });
  // Stops just short of the two-second delay; the next Run crosses it at 2.1 s, and both adapters
  // arrive in one status, in configured order.
  Run(1.9);
  EXPECT_TRUE(names.empty());
  Run(0.2);
  EXPECT_EQ(names, (std::vector<std::string>{"A+", "B-"}));
}

// One way of watching an ad and the events it must give. The name becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct RewardCase {
  const char* name;
  sdk::Viewer viewer;
  sdk::RewardOrder order;
  // How often the reward is reported for an ad watched to its end; the cases that end early expect
  // none although they set 1.
  int reports;
  Events events;
};

class AdmobRewardedPlayback : public LocalNetworks, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdmobRewardedPlayback, ReportsOpenRewardAndCloseInTheConfiguredOrder) {
  sdk::AdmobStandInConfig config;
  config.rewarded.viewer = GetParam().viewer;
  config.rewarded.rewardOrder = GetParam().order;
  config.rewarded.rewardReports = GetParam().reports;
  sdk::LocalAdmob admob(timeline_, screen_, config);
  auto ad = LoadRewarded(admob);
  ASSERT_TRUE(ad && ad->CanShowAd());
  // Set before Show so that the opening is noted too.
  ad->SetCallbacks(Noting("ad"));
  ad->Show([this](const admob::Reward&) { recorder_.Note("reward"); });
  EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
  // Long enough for the whole ad and for rewards that come after the close, so a surplus report
  // would show up in the comparison.
  Run(10);
  EXPECT_EQ(recorder_.events(), GetParam().events);
  EXPECT_FALSE(screen_.State().fullScreen);
}

// The first three cases watch to the end and vary the order and number of rewards. The last two
// leave early, once with each order, and must give no reward in either.
INSTANTIATE_TEST_SUITE_P(Viewers, AdmobRewardedPlayback,
                         ::testing::Values(RewardCase{"WatchedRewardFirst",
                                                      sdk::Viewer::Watch,
                                                      sdk::RewardOrder::BeforeClose,
                                                      1,
                                                      {"ad opened", "reward", "ad closed"}},
                                           RewardCase{"WatchedRewardAfterClose",
                                                      sdk::Viewer::Watch,
                                                      sdk::RewardOrder::AfterClose,
                                                      1,
                                                      {"ad opened", "ad closed", "reward"}},
                                           RewardCase{"WatchedRewardReportedTwice",
                                                      sdk::Viewer::Watch,
                                                      sdk::RewardOrder::AfterClose,
                                                      2,
                                                      {"ad opened", "ad closed", "reward", "reward"}},
                                           RewardCase{"ClosedEarly",
                                                      sdk::Viewer::CloseEarly,
                                                      sdk::RewardOrder::BeforeClose,
                                                      1,
                                                      {"ad opened", "ad closed"}},
                                           RewardCase{"Skipped",
                                                      sdk::Viewer::Skip,
                                                      sdk::RewardOrder::AfterClose,
                                                      1,
                                                      {"ad opened", "ad closed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalNetworks, AdmobCountsTheAdDownOnScreenAndTheCloseButtonComesAtTheEnd) {
  sdk::AdmobStandInConfig config;
  // With this viewer the ad stays open until the test presses close, which lets the countdown be
  // looked at midway.
  config.rewarded.viewer = sdk::Viewer::Player;
  sdk::LocalAdmob admob(timeline_, screen_, config);
  auto ad = LoadRewarded(admob);
  ad->SetCallbacks(Noting("ad"));
  ad->Show([this](const admob::Reward&) { recorder_.Note("reward"); });
  Run(1.2);  // opened 0.2 s after the show
  auto open = screen_.State().fullScreen;
  ASSERT_TRUE(open);
  EXPECT_EQ(open->format, sdk::AdFormat::Rewarded);
  // The ad has been open for 1.2 - 0.2 = 1 s and has 4 s left, so it lasts 5 s. The tolerance
  // absorbs the rounding of summed frames.
  EXPECT_NEAR(open->secondsLeft, 4, 1e-6);
  EXPECT_FALSE(open->closable);
  // Brings the ad to 6 s since it opened, past its 5 s length. It is then closable but still on
  // screen, as nobody has closed it.
  Run(5);
  EXPECT_TRUE(screen_.State().fullScreen->closable);
  screen_.PressClose();
  // The close is reported through the timeline, so time has to move before the event can be seen.
  Run(0.1);
  EXPECT_EQ(recorder_.events(), (Events{"ad opened", "reward", "ad closed"}));
}

TEST_F(LocalNetworks, AdmobShowsOneFullScreenAdAtATimeAndNeverAFailedOrDestroyedOne) {
  sdk::AdmobStandInConfig config;
  sdk::LocalAdmob admob(timeline_, screen_, config);
  // Each call waits for its own ad, so all three are loaded and held at the same time before one
  // is shown.
  auto first = LoadRewarded(admob);
  auto second = LoadRewarded(admob);
  auto third = LoadRewarded(admob);
  first->SetCallbacks(Noting("first"));
  second->SetCallbacks(Noting("second"));
  third->SetCallbacks(Noting("third"));
  third->Destroy();
  EXPECT_FALSE(third->CanShowAd());
  first->Show(nullptr);
  second->Show(nullptr);
  third->Show(nullptr);
  // One second covers the opening and both failures but ends before the first ad closes, which
  // would otherwise be in the list. The events do not follow the order of the Show calls: the
  // destroyed ad fails before the first one opens, the second fails after it.
  Run(1);
  EXPECT_EQ(recorder_.events(), (Events{"third failed: The ad has already been shown or destroyed.",
                                        "first opened", "second failed: Another ad is already showing."}));
}

TEST_F(LocalNetworks, AdmobNoFillAnswersWithTheConfiguredText) {
  sdk::AdmobStandInConfig config;
  config.interstitial.fill = false;
  config.interstitial.loadError = "No ad to show.";
  config.interstitial.loadDelay = 3;
  sdk::LocalAdmob admob(timeline_, screen_, config);
  // These locals are captured by reference and must outlive the runs below, in which the answer
  // arrives.
  std::optional<admob::AdError> error;
  bool answered = false;
  admob.LoadInterstitial("unit", {}, [&](auto ad, auto e) {
    // Becomes true only for an answer without an ad, so a load that wrongly succeeds fails the
    // later assertion.
    answered = !ad;
    error = e;
  });
  // Ends 0.1 s before the configured three seconds; the next run ends 0.1 s after them.
  Run(2.9);
  EXPECT_FALSE(answered);
  Run(0.2);
  ASSERT_TRUE(answered && error);
  EXPECT_EQ(error->message, "No ad to show.");
}

TEST_F(LocalNetworks, AnAdmobBannerAppearsAtItsPlaceOnceLoadedAndHides) {
  sdk::AdmobStandInConfig config;
  sdk::LocalAdmob admob(timeline_, screen_, config);
  auto banner = admob.CreateBanner("unit", admob::AdSize::Banner(), admob::AdPosition::Top);
  // Only the loaded callback is set; the other three stay empty.
  banner->SetCallbacks({[this] { recorder_.Note("loaded"); }, nullptr, nullptr, nullptr});
  banner->SetPaidHandler(
      [this](const admob::AdValue& v) { recorder_.Note("paid " + std::to_string(v.valueMicros)); });
  banner->LoadAd({});
  EXPECT_TRUE(screen_.State().banners.empty());
  Run(1.1);
  // The paid event follows the load. Its value is in millionths of a currency unit, so 200 means
  // 0.0002.
  EXPECT_EQ(recorder_.events(), (Events{"loaded", "paid 200"}));
  auto banners = screen_.State().banners;
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].anchor, sdk::ScreenAnchor::TopCenter);
  EXPECT_EQ(banners[0].width, 320);
  // Hiding, showing and destroying act at once, without moving the timeline. A hidden banner stays
  // loaded, so Show brings it back without another LoadAd.
  banner->Hide();
  EXPECT_TRUE(screen_.State().banners.empty());
  banner->Show();
  EXPECT_EQ(screen_.State().banners.size(), 1u);
  banner->Destroy();
  EXPECT_TRUE(screen_.State().banners.empty());
}

// A Unity Ads listener that notes every call.
class NotingUnityListener : public unity::InitializationListener,
                            public unity::LoadListener,
                            public unity::ShowListener {
 public:
  // Keeps only a reference, so the recorder must live as long as calls can arrive.
  explicit NotingUnityListener(Recorder& r) : r_(r) {}
  void OnInitializationComplete() override { r_.Note("init complete"); }
  // Notes the error's name as well as its message. The load and show failures below note the
  // message only, so those tests do not check the error code.
  void OnInitializationFailed(unity::InitializationError e, const std::string& m) override {
    r_.Note(std::string("init failed ") + unity::NameOf(e) + " " + m);
  }
  void OnUnityAdsAdLoaded(const std::string& p) override { r_.Note("loaded " + p); }
  void OnUnityAdsFailedToLoad(const std::string& p, unity::LoadError, const std::string& m) override {
    r_.Note("load failed " + p + ": " + m);
  }
  void OnUnityAdsShowFailure(const std::string& p, unity::ShowError, const std::string& m) override {
    r_.Note("show failed " + p + ": " + m);
  }
  void OnUnityAdsShowStart(const std::string& p) override { r_.Note("start " + p); }
  void OnUnityAdsShowClick(const std::string& p) override { r_.Note("click " + p); }
  void OnUnityAdsShowComplete(const std::string& p, unity::ShowCompletionState s) override {
    // Any state other than COMPLETED is noted as SKIPPED.
    r_.Note("complete " + p + (s == unity::ShowCompletionState::COMPLETED ? " COMPLETED" : " SKIPPED"));
  }

 private:
  Recorder& r_;
};

class LocalUnity : public LocalNetworks {
 protected:
  // recorder_ belongs to the base class and so exists before this initialiser runs.
  std::shared_ptr<NotingUnityListener> listener_ = std::make_shared<NotingUnityListener>(recorder_);
};

TEST_F(LocalUnity, ShowsNeedALoadedPlacementAndCompleteByHowTheyWereWatched) {
  sdk::UnityStandInConfig config;
  config.interstitial.viewer = sdk::Viewer::Skip;
  sdk::LocalUnityAds unity(timeline_, screen_, config);
  unity.Initialize("1234567", true, listener_);
  Run(1);
  EXPECT_TRUE(unity.isInitialized());
  // Nothing has been loaded yet, so this show must fail and name the placement.
  unity.Show("Rewarded_Android", {}, listener_);
  Run(0.1);
  unity.Load("Rewarded_Android", listener_);
  // Both loads are under way together, and one run of 1.1 s answers both in the order they were
  // requested.
  unity.Load("Interstitial_Android", listener_);
  Run(1.1);
  unity.Show("Rewarded_Android", {}, listener_);
  // Leaves time for the whole ad, so the next show does not meet one still on screen. The rewarded
  // ad keeps the default viewer and completes; the interstitial's viewer is set to skip.
  Run(7);
  unity.Show("Interstitial_Android", {}, listener_);
  Run(7);
  EXPECT_EQ(recorder_.events(),
            (Events{"init complete",
                    "show failed Rewarded_Android: Placement Rewarded_Android is "
                    "not ready.",
                    "loaded Rewarded_Android", "loaded Interstitial_Android", "start Rewarded_Android",
                    "complete Rewarded_Android COMPLETED", "start Interstitial_Android",
                    "complete Interstitial_Android SKIPPED"}));
}

TEST_F(LocalUnity, InitialisationFailsOnAnEmptyGameIdOrAsConfigured) {
  sdk::LocalUnityAds plain(timeline_, screen_, {});
  plain.Initialize("", false, listener_);
  sdk::UnityStandInConfig failing;
  failing.initFailure = sdk::UnityInitFailure{unity::InitializationError::INTERNAL_ERROR, "Server down."};
  sdk::LocalUnityAds broken(timeline_, screen_, failing);
  broken.Initialize("1234567", false, listener_);
  // Called before any time has passed, so the failed initialisation has not been reported yet. The
  // load must still be answered, and only after that report.
  broken.Load("Interstitial_Android", listener_);
  Run(1);
  EXPECT_EQ(recorder_.events(), (Events{"init failed INVALID_ARGUMENT The game ID is empty.",
                                        "init failed INTERNAL_ERROR Server down.",
                                        "load failed Interstitial_Android: Unity Ads is not initialized."}));
  // False only if neither of the two is initialised.
  EXPECT_FALSE(plain.isInitialized() || broken.isInitialized());
}

}  // namespace
