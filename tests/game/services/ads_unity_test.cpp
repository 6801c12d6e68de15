// The Unity Ads formats and the manager's answers to Unity Ads' listener callbacks.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using game::AdsManager;
using Lines = std::vector<std::string>;

// Runs the manager with Unity as its SDK. A test that scripts a failure edits config_ before
// calling Start, so that the failure is in place when start-up runs.
class UnityFormats : public test::AdsManagerTest {
 protected:
  // The fields are set between StartManager and the five seconds of simulated time, so start-up
  // work done in those seconds sees them. Moving Seconds(5) up would let it run with the manager's
  // previous settings.
  AdsManager* Start(bool unityBanner = false) {
    config_.consent.formRequired = false;
    AdsManager* m = StartManager();
    m->SDK = AdsManager::SDKs::Unity;
    m->UnityID_Adroid = "1234567";
    m->EnableUnityBanner = unityBanner;
    Seconds(5);
    return m;
  }
};

// The interstitial is requested without anyone asking to show it, so the first show finds it
// loaded.
TEST_F(UnityFormats, WithoutUnityBannersStartUpLoadsOnlyTheInterstitial) {
  Start();
  EXPECT_EQ(CountInfo(" Unity inter Loading"), 1);
  EXPECT_EQ(CountInfo(" Unity banner Loading"), 0);
  EXPECT_TRUE(test::InOrder(analytics_->events, {"ad loaded video \"Unity\" \"Interstitial_Android\""}));
}

TEST_F(UnityFormats, WithUnityBannersStartUpLoadsTheBannerFirst) {
  Start(true);
  // Both requests go out before the banner reports that it has loaded: the manager does not wait
  // for one format before asking for the next.
  EXPECT_TRUE(
      test::InOrder(LogLines(), {"info:  Loading Unity Ads", "info:  Unity banner Loading",
                                 "info:  Unity inter Loading", "info:  Unity Ads Loaded: Banner_Android"}));
}

TEST_F(UnityFormats, AnInitialisationFailureIsOneErrorLineWithKindAndMessage) {
  config_.unity.initFailure =
      sdk::UnityInitFailure{sdk::unity::InitializationError::AD_BLOCKER_DETECTED, "Blocked."};
  AdsManager* m = Start();
  EXPECT_EQ(CountError(" Unity Ads Initialization Failed: AD_BLOCKER_DETECTED - Blocked."), 1);
  EXPECT_FALSE(m->UnityInitialized());
  // The bare word also matches " Loading Unity Ads", so neither that line nor a request for a
  // single format may appear after the failure.
  EXPECT_FALSE(log_->Contains("Loading"));
}

TEST_F(UnityFormats, AnInterstitialWatchedToTheEndLoadsTheNext) {
  AdsManager* m = Start();
  m->ShowUnityInter();
  Seconds(7);
  EXPECT_TRUE(test::InOrder(
      LogLines(), {"info:  Unity inter show", "info:  Unity Ads show start: Interstitial_Android",
                   "info:  Unity Ads show Completed: Interstitial_Android", "info:  Unity inter Loading"}));
  // One load comes from start-up and the second from the completed show.
  EXPECT_EQ(CountInfo(" Unity inter Loading"), 2);
  // A completed interstitial must not run the reward handling that a completed rewarded ad gets.
  EXPECT_FALSE(log_->Contains("Rewarded ads completed"));
  EXPECT_TRUE(test::InOrder(analytics_->events, {"ad show video \"Unity\" \"Interstitial_Android\""}));
}

TEST_F(UnityFormats, AFailedInterstitialShowIsReportedAndLoadsNothing) {
  config_.unity.interstitial.showError = "Video player error.";
  AdsManager* m = Start();
  m->ShowUnityInter();
  Seconds(3);
  EXPECT_EQ(CountInfo(" Unity Ads failed to show: Interstitial_Android"), 1);
  // The single load is the one from start-up; unlike a completed show, a failed one does not
  // request a replacement.
  EXPECT_EQ(CountInfo(" Unity inter Loading"), 1);
  EXPECT_TRUE(test::InOrder(analytics_->events, {"ad failed show video \"Unity\" \"Interstitial_Android\""}));
}

TEST_F(UnityFormats, AFailedLoadIsAnErrorWithThePlacement) {
  config_.unity.interstitial.fill = false;
  Start();
  // The extra ten seconds would expose a retry, which would raise either count above one.
  Seconds(10);
  EXPECT_EQ(CountError(" Unity Ads failed to Load: Interstitial_Android"), 1);
  EXPECT_EQ(CountInfo(" Unity inter Loading"), 1);
}

TEST_F(UnityFormats, ARewardedShowWhileNotInitialisedShowsNothingButClearsTheLoadedFlag) {
  // A default-built failure is enough here, since the test needs the uninitialised state and not a
  // particular message.
  config_.unity.initFailure = sdk::UnityInitFailure{};
  AdsManager* m = Start();
  // Set by hand, because without initialisation no load can have set it.
  m->unityRewardedIsLoaded = true;
  m->ShowUnityRewarded();
  Seconds(3);
  // The manager logs its own line before anything is on screen; a real show would add the
  // listener's "show start" line, which must be missing.
  EXPECT_EQ(CountInfo(" Unity rewarded show"), 1);
  EXPECT_FALSE(m->unityRewardedIsLoaded);
  EXPECT_FALSE(log_->Contains("show start"));
}

TEST_F(UnityFormats, ACompletedRewardedShowWithoutAPendingRewardIsAnError) {
  AdsManager* m = Start();
  m->LoadUnityRewarded();
  Seconds(2);
  EXPECT_TRUE(m->unityRewardedIsLoaded);
  // Calling the Unity method directly registers no reward action, so completion gets as far as
  // assigning the reward and then finds nothing to run.
  m->ShowUnityRewarded();
  Seconds(7);
  EXPECT_TRUE(test::InOrder(
      LogLines(), {"info:  Unity Ads show Completed: Rewarded_Android",
                   "info:  Rewarded ads completed: Assigning reward.", "error:  Rewarded Action missing"}));
}

TEST_F(UnityFormats, TheBannerShowsAtItsPositionAndHidesAgain) {
  AdsManager* m = Start(true);
  // Set after start-up has loaded the banner, and the banner on screen must still follow it.
  m->bannerPositionUnity = sdk::unity::BannerPosition::BOTTOM_LEFT;
  m->ShowUnityBanner();
  Seconds(2);
  EXPECT_TRUE(m->isUnityBanner);
  const auto banners = services_->screen().State().banners;
  // Stops the test here if the list is empty, since the next line indexes it.
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].anchor, sdk::ScreenAnchor::BottomLeft);
  m->UnityBannerClose();
  Seconds(1);
  EXPECT_FALSE(m->isUnityBanner);
  EXPECT_TRUE(services_->screen().State().banners.empty());
}

}  // namespace
