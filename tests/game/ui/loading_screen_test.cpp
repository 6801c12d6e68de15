// The loading screen's edges, on the menu scene's real loading screen: a scene name without a
// scene file, a screen that starts by itself without a scene, a load asked for while paused,
// and the transition callback.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/LoadingScript.h"
#include "GameFlowTest.h"

namespace {

using game::LoadingScript;

// Drives the menu scene's LoadingScript directly and watches whether its object is active, how
// full its bar is and which scene is active. SetUp opens the menu and keeps a pointer to the
// script, which stays usable only while that scene is loaded. The waits sit just before and just
// after the 3 s fill, so they depend on that length.
class LoadingScreen : public test::GameFlowTest {
 protected:
  void SetUp() override {
    LoadScene(kMenu);
    Frames(1);
    screen_ = Get<LoadingScript>("LoadingScreen");
  }
  // The callback is static and outlives the test, while the tests store lambdas that capture this
  // fixture. Left in place, it could later call into a destroyed object.
  ~LoadingScreen() override { LoadingScript::onTransitionEnd = nullptr; }

  bool Showing() { return Find("LoadingScreen")->activeSelf(); }
  float Fill() { return screen_->loadingFiller->fillAmount; }

  LoadingScript* screen_ = nullptr;
  int transitionEnds_ = 0;
};

TEST_F(LoadingScreen, ASceneNameWithoutASceneFileLeavesTheGameWhereItIsAndHidesTheScreen) {
  screen_->LoadScene("NoSuchScene");
  EXPECT_TRUE(Showing());
  Seconds(2.9);
  EXPECT_TRUE(Showing()) << "the bar fills all the same";
  // 2.9 s and 0.2 s straddle the end of the 3 s fill.
  Seconds(0.2);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(ActiveScene(), kMenu);
  EXPECT_TRUE(log_->Contains("ao finished with loading filler"));
  // This line is logged when a scene really is switched to, so it must be absent here.
  EXPECT_FALSE(log_->Contains("Loading Scene"));
}

TEST_F(LoadingScreen, StartingByItselfWithoutASceneCoversOneFillAndHides) {
  screen_->canLoadScene = true;
  screen_->sceneToLoad.clear();
  Find("LoadingScreen")->SetActive(true);  // its first frame comes next
  Frames(1);
  EXPECT_FALSE(screen_->canLoadScene) << "starts by itself at most once";
  EXPECT_TRUE(Showing());
  // One frame of a 3 s fill is well under a hundredth, so the bar must have started from empty.
  EXPECT_LT(Fill(), 0.1f);
  Seconds(3.1);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(ActiveScene(), kMenu);
  EXPECT_FALSE(log_->Contains("now lets wait"));
}

TEST_F(LoadingScreen, LoadingWhilePausedRunsAtNormalSpeed) {
  world().time().SetTimeScale(0);
  screen_->LoadScene(kGameplay);
  EXPECT_EQ(world().time().timeScale(), 1.0f);
  // At 60 frames a second the 3 s fill takes 180 frames. Fewer would mean the scene did not wait
  // for the bar, and no arrival within 200 that the pause still held it back.
  EXPECT_GE(FramesUntil([this] { return ActiveScene() == kGameplay; }, 200), 180);
}

TEST_F(LoadingScreen, EveryLoadClearsTheTransitionCallbackAndAFillCallsIt) {
  LoadingScript::onTransitionEnd = [this] { ++transitionEnds_; };
  screen_->LoadScene("NoSuchScene");
  // Cleared by the call itself, before the fill ends, so a callback set for an earlier transition
  // cannot fire at the end of a load.
  EXPECT_FALSE(LoadingScript::onTransitionEnd);
  Seconds(3.5);
  EXPECT_EQ(transitionEnds_, 0);

  // Has to be set again, since the load above removed it.
  LoadingScript::onTransitionEnd = [this] { ++transitionEnds_; };
  // A fill of 1 s without a scene; the flag asks for the screen to hide afterwards.
  screen_->ShowTransition(1, true);
  EXPECT_TRUE(Showing());
  Seconds(1.1);
  EXPECT_EQ(transitionEnds_, 1);
  EXPECT_FALSE(Showing()) << "hidden after the fill when asked to";
}

}  // namespace
