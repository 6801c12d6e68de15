// Rewards: granted at most once per shown ad whatever the order and number of the networks'
// reports, and never after a skip, an early close or a failed show.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/services/UnityListenerRelay.h"

namespace {

using game::AdsManager;
using sdk::RewardOrder;
using sdk::Viewer;

// The tests count grants in granted_ and check RewardAction, which a grant empties and an unearned
// show leaves in place. Start selects the network and runs start-up; WatchRewarded then takes one
// request from asking to closing. Changes to config_ have to come before Start. Two wrappers
// produce reports at awkward moments: one triples Unity's completion report, the other keeps
// AdMob's reward callback so that a test can call it long after the show.
class Rewards : public test::AdsManagerTest {
 protected:
  AdsManager* Start(AdsManager::SDKs sdk) {
    config_.consent.formRequired = false;
    AdsManager* m = StartManager();
    m->SDK = sdk;
    m->UnityID_Adroid = "1234567";
    Seconds(8);
    return m;
  }
  // Asks for a rewarded ad and lets the whole show play out.
  void WatchRewarded() {
    manager_->ShowRewardedAds([this] { ++granted_; });
    // Covers the three-second loading panel as well as the show and its closing.
    Seconds(15);
  }
  // Some tests add 100 for a reward that must not be granted and 1 for the right one, so the total
  // also tells which of them ran.
  int granted_ = 0;
};

struct AdmobReport {
  const char* name;
  RewardOrder order;
  // How often the network reports the reward for a single show; with 3, the last two reports must
  // add nothing.
  int reports;
};

class AdmobRewardReports : public Rewards, public ::testing::WithParamInterface<AdmobReport> {};

TEST_P(AdmobRewardReports, GrantTheRewardExactlyOnce) {
  config_.admob.rewarded.rewardOrder = GetParam().order;
  config_.admob.rewarded.rewardReports = GetParam().reports;
  Start(AdsManager::SDKs::Admob);
  WatchRewarded();
  EXPECT_EQ(granted_, 1);
  EXPECT_FALSE(manager_->RewardAction);
  EXPECT_EQ(CountInfo(" Admob: Rewarded ad closed."), 1);
  // The first of the two requests belongs to start-up, the second follows the closing, since a
  // shown ad is used up.
  EXPECT_EQ(CountInfo(" Admob: Requesting Rewarded Ads with ID: ca-app-pub-3940256099942544/5224354917"), 2)
      << "a new rewarded ad is asked for once the shown one closes";
}

INSTANTIATE_TEST_SUITE_P(Orders, AdmobRewardReports,
                         ::testing::Values(AdmobReport{"BeforeClose", RewardOrder::BeforeClose, 1},
                                           AdmobReport{"AfterClose", RewardOrder::AfterClose, 1},
                                           AdmobReport{"BeforeCloseRepeated", RewardOrder::BeforeClose, 3},
                                           AdmobReport{"AfterCloseRepeated", RewardOrder::AfterClose, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Unwatched {
  const char* name;
  Viewer viewer;
  const char* showError;
};

// The same three rows run against both networks, through the AdMob test and the Unity test below.
class UnwatchedRewarded : public Rewards, public ::testing::WithParamInterface<Unwatched> {};

TEST_P(UnwatchedRewarded, AdmobGrantsNothingAndKeepsTheRewardPending) {
  config_.admob.rewarded.viewer = GetParam().viewer;
  config_.admob.rewarded.showError = GetParam().showError;
  // With the reward due only after the close, the close is reported on its own first and must not
  // count as earning it.
  config_.admob.rewarded.rewardOrder = RewardOrder::AfterClose;
  Start(AdsManager::SDKs::Admob);
  WatchRewarded();
  EXPECT_EQ(granted_, 0);
  EXPECT_TRUE(manager_->RewardAction) << "the pending reward stays until replaced";
}

INSTANTIATE_TEST_SUITE_P(Ways, UnwatchedRewarded,
                         ::testing::Values(Unwatched{"ClosedEarly", Viewer::CloseEarly, ""},
                                           Unwatched{"Skipped", Viewer::Skip, ""},
                                           Unwatched{"FailedToShow", Viewer::Watch, "Video player error."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewards, UnityCompletedShowGrantsOnce) {
  Start(AdsManager::SDKs::Unity);
  WatchRewarded();
  EXPECT_EQ(granted_, 1);
  EXPECT_EQ(CountInfo(" Rewarded ads completed: Assigning reward."), 1);
  EXPECT_FALSE(manager_->RewardAction);
}

TEST_P(UnwatchedRewarded, UnityLogsTheCompletionButGrantsNothing) {
  config_.unity.rewarded.viewer = GetParam().viewer;
  config_.unity.rewarded.showError = GetParam().showError;
  Start(AdsManager::SDKs::Unity);
  WatchRewarded();
  EXPECT_EQ(granted_, 0);
  EXPECT_TRUE(manager_->RewardAction);
  // A show that ran logs the completion line even when it was skipped or closed early, so that
  // line is no proof of a grant. A show that failed logs the failure instead.
  if (GetParam().showError[0] == '\0')
    EXPECT_EQ(CountInfo(" Rewarded ads completed: Assigning reward."), 1);
  else
    EXPECT_EQ(CountInfo(" Unity Ads failed to show: Rewarded_Android"), 1);
}

// Unity Ads reporting the completion of one show several times.
class RepeatingShowListener : public sdk::unity::ShowListener {
 public:
  explicit RepeatingShowListener(std::shared_ptr<sdk::unity::ShowListener> inner)
      : inner_(std::move(inner)) {}
  void OnUnityAdsShowFailure(const std::string& p, sdk::unity::ShowError e, const std::string& m) override {
    inner_->OnUnityAdsShowFailure(p, e, m);
  }
  void OnUnityAdsShowStart(const std::string& p) override { inner_->OnUnityAdsShowStart(p); }
  void OnUnityAdsShowClick(const std::string& p) override { inner_->OnUnityAdsShowClick(p); }
  void OnUnityAdsShowComplete(const std::string& p, sdk::unity::ShowCompletionState s) override {
    // The repeats arrive within one call, before any frame has run between them.
    for (int i = 0; i < 3; ++i) inner_->OnUnityAdsShowComplete(p, s);
  }

 private:
  std::shared_ptr<sdk::unity::ShowListener> inner_;
};

TEST_F(Rewards, ARepeatedUnityCompletionOfOneShowGrantsOnceAndReportsNoMissingReward) {
  Start(AdsManager::SDKs::Unity);
  // The relay is driven directly, with no request or show, so the test supplies the pending reward
  // and the placement itself.
  auto relay =
      std::make_shared<game::UnityListenerRelay>(world().Service<game::MainThreadCallbacks>(), *manager_);
  RepeatingShowListener repeating(relay);
  manager_->RewardAction = [this] { ++granted_; };
  manager_->RewardedPlacementID = "Rewarded_Android";
  repeating.OnUnityAdsShowComplete("Rewarded_Android", sdk::unity::ShowCompletionState::COMPLETED);
  // The relay works through the main-thread callback service, so frames have to pass before the
  // result is checked.
  Frames(2);
  EXPECT_EQ(granted_, 1);
  // The second and third reports must not be taken for a show whose reward was never set.
  EXPECT_EQ(CountError(" Rewarded Action missing"), 0);
}

// AdMob whose last shown rewarded ad's earned-reward report the test can repeat at any time.
class ReplayingAdmob : public test::ForwardingAdmob {
 public:
  using Earned = std::function<void(const sdk::admob::Reward&)>;

  using ForwardingAdmob::ForwardingAdmob;
  void LoadRewarded(const std::string& unit, const sdk::admob::AdRequest& request,
                    sdk::admob::LoadCallback<sdk::admob::RewardedAd> done) override {
    // Wraps each ad that loads and passes a failed load on as null with its error. The callback
    // captures the shared slot and not this object, so it does not depend on the wrapper's
    // lifetime.
    inner_->LoadRewarded(unit, request, [earned = lastEarned, done](auto ad, auto error) {
      done(ad ? std::make_shared<Ad>(ad, earned) : nullptr, error);
    });
  }

  // Empty until an ad is shown and overwritten by each later show. The wrapped ads share it, so
  // the test can reach the callback without holding the ad.
  std::shared_ptr<Earned> lastEarned = std::make_shared<Earned>();

 private:
  class Ad : public sdk::admob::RewardedAd {
   public:
    Ad(std::shared_ptr<sdk::admob::RewardedAd> inner, std::shared_ptr<Earned> earned)
        : inner_(std::move(inner)), earned_(std::move(earned)) {}
    bool CanShowAd() const override { return inner_->CanShowAd(); }
    std::string ResponseInfo() const override { return inner_->ResponseInfo(); }
    void SetCallbacks(sdk::admob::FullScreenContentCallbacks c) override { inner_->SetCallbacks(std::move(c)); }
    void SetPaidHandler(std::function<void(const sdk::admob::AdValue&)> h) override {
      inner_->SetPaidHandler(std::move(h));
    }
    void Destroy() override { inner_->Destroy(); }
    void Show(Earned onReward) override {
      *earned_ = onReward;
      // The callback is moved away here, so the copy for the slot has to be taken first.
      inner_->Show(std::move(onReward));
    }

   private:
    std::shared_ptr<sdk::admob::RewardedAd> inner_;
    std::shared_ptr<Earned> earned_;
  };
};

TEST_F(Rewards, ALateRepeatOfAnAdmobRewardNeverGrantsTheNextRequestsReward) {
  config_.consent.formRequired = false;
  StartServices();
  auto admob = std::make_shared<ReplayingAdmob>(services_->clients().admob);
  sdk::AdServiceClients clients = services_->clients();
  clients.admob = admob;
  // The wrapper must be in place before PlaceManager, so that the manager's first rewarded ad is
  // already loaded through it.
  sdk::AdServices::Use(clients);
  PlaceManager();
  Seconds(8);
  WatchRewarded();
  ASSERT_EQ(granted_, 1);
  ASSERT_TRUE(*admob->lastEarned);
  manager_->RewardAction = [this] { granted_ += 100; };  // a later request's reward, pending
  (*admob->lastEarned)(sdk::admob::Reward{});            // the shown ad reports again, late
  Frames(2);
  // Still 1 and not 101: the late report belongs to the finished show and leaves the new pending
  // reward untouched.
  EXPECT_EQ(granted_, 1);
  EXPECT_TRUE(manager_->RewardAction);
}

TEST_F(Rewards, OfTwoRequestsASecondApartOnlyTheSecondRewardCanBeGranted) {
  Start(AdsManager::SDKs::Admob);
  manager_->ShowRewardedAds([this] { granted_ += 100; });
  Seconds(1);
  // Arrives while the first request is still in its three-second wait, and its reward replaces the
  // first one. The total is therefore 1, not 100 or 101.
  manager_->ShowRewardedAds([this] { ++granted_; });
  Seconds(15);
  EXPECT_EQ(granted_, 1);
}

TEST_F(Rewards, NoSdkShowsTheLoadingPanelForThreeSecondsAndGrantsNothing) {
  Start(AdsManager::SDKs::None);
  manager_->ShowRewardedAds([this] { ++granted_; });
  EXPECT_TRUE(manager_->loadingpanel->activeSelf());
  Frames(179);
  EXPECT_TRUE(manager_->loadingpanel->activeSelf());
  Frames(2);
  EXPECT_FALSE(manager_->loadingpanel->activeSelf());
  // Leaves time for a late grant to show up after the panel has gone.
  Seconds(10);
  EXPECT_EQ(granted_, 0);
}

}  // namespace
