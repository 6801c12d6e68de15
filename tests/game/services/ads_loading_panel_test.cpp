// The loading panel before full-screen ads runs on real time, also while the game is paused.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace {

using game::AdsManager;

// Game time is stopped before a request is made, so a panel that still goes down proves its wait
// runs on real time. SetUp selects no SDK, which leaves the panel as the only effect of a request,
// and gives start-up one second before freezing the clock. The tests then step frames and read the
// panel through PanelUp.
class LoadingPanel : public test::AdsManagerTest {
 protected:
  void SetUp() override {
    StartManager()->SDK = AdsManager::SDKs::None;
    Seconds(1);
    world().time().SetTimeScale(0);
  }
  bool PanelUp() { return manager_->loadingpanel->activeInHierarchy(); }
};

TEST_F(LoadingPanel, IsADefaultPersistentScreenCoverBuiltUnderTheManager) {
  ASSERT_TRUE(manager_->loadingpanel);
  EXPECT_EQ(manager_->loadingpanel->parent(), manager_->gameObject());
  EXPECT_NE(manager_->loadingpanel->GetComponent<eng::Canvas>(), nullptr);
  EXPECT_FALSE(PanelUp());
}

TEST_F(LoadingPanel, ItsTextSitsOnABoxOfItsOwn) {
  manager_->ShowInterAds();
  const auto* label = manager_->loadingpanel->GetComponentInChildren<eng::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Loading Ad...");
  const auto* box = label->gameObject()->parent()->GetComponent<eng::Image>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(test::ReadableOn(*label, *box));
}

TEST_F(LoadingPanel, InterstitialRequestHoldsItAboutTwoSecondsOfRealTimeWhilePaused) {
  const double gameTime = world().time().time();
  manager_->ShowInterAds();
  EXPECT_TRUE(PanelUp());
  Frames(120);  // 2 s of real time, no game time
  EXPECT_EQ(world().time().time(), gameTime);
  EXPECT_TRUE(PanelUp());
  Frames(1);  // and the further 0.01 s
  EXPECT_FALSE(PanelUp());
}

TEST_F(LoadingPanel, RewardedRequestHoldsItThreeSecondsOfRealTimeWhilePaused) {
  manager_->ShowRewardedAds([] {});
  EXPECT_TRUE(PanelUp());
  // At 60 frames a second three seconds are 180 frames, so 179 fall just short and two more pass
  // the end.
  Frames(179);
  EXPECT_TRUE(PanelUp());
  Frames(2);
  EXPECT_FALSE(PanelUp());
}

TEST_F(LoadingPanel, OverlappingRequestsAreNotMergedAndTheFirstToFinishHidesIt) {
  manager_->ShowInterAds();
  Seconds(1);
  manager_->ShowInterAds();
  // Now at 2.1 s: the first request ended at about 2.01 s, the second runs until about 3.01 s.
  Seconds(1.1);
  EXPECT_FALSE(PanelUp()) << "the first request's end hides it";
  // Raised by hand, so that the second request's own hiding can be seen at 3.1 s.
  manager_->loadingpanel->SetActive(true);
  Seconds(1);
  EXPECT_FALSE(PanelUp()) << "the second request ends on its own time";
}

}  // namespace
