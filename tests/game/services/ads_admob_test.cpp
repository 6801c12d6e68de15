// The AdMob formats: requests, loads, shows, their callbacks, log texts and ad events.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using game::AdsManager;
using Lines = std::vector<std::string>;

class AdmobFormats : public test::AdsManagerTest {
 protected:
  AdsManager* Start() {
    config_.consent.formRequired = false;
    AdsManager* m = StartManager();
    Seconds(5);
    return m;
  }
  void Fallback() { ++fallbacks_; }
  int fallbacks_ = 0;
};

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
  EXPECT_EQ(CountInfo(" Admob: Requesting Interstitial Ads with ID: " + unit), 2);
  EXPECT_TRUE(test::InOrder(analytics_->events, {"ad request interstitial \"Admob\" \"" + unit + "\"",
                                                 "ad loaded interstitial \"Admob\" \"" + unit + "\"",
                                                 "ad show interstitial \"Admob\" \"" + unit + "\"",
                                                 "impression \"Admob\" \"" + unit + "\" 1500 \"USD\"",
                                                 "ad request interstitial \"Admob\" \"" + unit + "\""}));
  EXPECT_EQ(fallbacks_, 0);
}

TEST_F(AdmobFormats, AClickIsLoggedAndReported) {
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
  EXPECT_TRUE(m->bannerView);
  EXPECT_TRUE(services_->screen().State().banners.empty());
}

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
  m->appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::hours(1);  // loaded 5 hours ago
  EXPECT_FALSE(m->IsAppOpenAdAvailable());
  m->ShowAppOpenAd();
  Seconds(5);
  EXPECT_EQ(CountInfo("Admob: Requesting AppOpen Ads with ID: ca-app-pub-3940256099942544/9257395921"), 2);
  EXPECT_FALSE(log_->Contains("App open ad opened"));
  EXPECT_FALSE(m->showappopenOnLoad);
}

TEST_F(AdmobFormats, AnAppOpenAdNotReadyIsShownOnceTheNextOneLoads) {
  config_.consent.formRequired = false;
  AdsManager* m = StartManager();
  m->RequestAppOpenAd = true;
  Seconds(5);
  m->appOpenExpireTime = std::chrono::system_clock::now() + std::chrono::hours(1);
  m->DestroyAppOpenAd();
  m->ShowAppOpenAd();
  EXPECT_EQ(CountError(" Admob: AppOpen Ads not ready"), 1);
  EXPECT_TRUE(m->showappopenOnLoad);
  Seconds(3);
  EXPECT_EQ(CountInfo("Admob: App open ad opened."), 1);
}

}  // namespace
