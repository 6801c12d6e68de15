// The gameplay scene's popups and displays as a player meets them: pause and resume, the
// level-complete popup with its three ways on and the double reward, the cash bar and the
// flying cash.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/GenericInteract.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/AudioController.h"
#include "game/ui/CashFly.h"
#include "game/ui/LevelCompletePopup.h"
#include "GameFlowTest.h"

namespace {

using eng::Canvas;
using game::LevelManager;

// Loads the gameplay scene at a chosen saved level, acts on it through taps and direct calls to
// its singletons, and checks the popups, the wallet, the saved index and the ad and analytics
// counts. Each test goes through Play, so anything the scene reads while it opens (level
// templates, stored cash) has to be written before that call. Objects are found by their path in
// the scene, which ties these tests to the scene's object names.
class GameplayFlow : public test::GameFlowTest {
 protected:
  // The scene opens behind the full-screen cover; the test's stand-in levels have no script,
  // so the test reveals the screen the way a level's opening does.
  void Play(int savedLevel) {
    // Stored before the load because the scene picks its level from this index: with 3 stored,
    // Level_3 is the level being played once Play returns.
    LevelManager::SetCurrentLevel(savedLevel);
    LoadScene(kGameplay);
    Frames(1);
    // Instance() is used without a null check, so this has to follow the load.
    game::CinCamHandler::Instance()->ShowScreenShift();
    Seconds(0.75);
  }
  bool Shown(const char* canvas) { return Get<Canvas>(canvas)->enabled(); }
  float timeScale() { return world().time().timeScale(); }
  game::LevelCompletePopup& Popup() { return *Get<game::LevelCompletePopup>("LevelCompletePopup"); }
  std::string AmountShown() { return Get<eng::Text>("LevelCompletePopup/Panel/Amount")->text; }
  // Gives an empty string when there is no manager or no level, so a comparison fails with a
  // readable message instead of crashing on a null pointer.
  std::string PlayingLevel() {
    auto* manager = LevelManager::Instance();
    return manager && manager->currentPlayingLevel ? manager->currentPlayingLevel->name() : "";
  }
  // Waits out the loading screen's fill and the switch.
  void UntilScene(const char* scene) { ASSERT_GE(FramesUntil([&] { return ActiveScene() == scene; }, 400), 0); }
  // Builds the text that Count looks for: progression("start", 3) gives progression start
  // "Level_3", quotes included.
  std::string progression(const char* status, int level) {
    return std::string("progression ") + status + " \"Level_" + std::to_string(level) + "\"";
  }
};

TEST_F(GameplayFlow, PauseStopsGameTimeAndAsksForAnInterstitialResumeRestoresIt) {
  Play(0);
  // The baseline is taken after Play, so requests made while the scene opens do not disturb the
  // counts below.
  const int before = ads_->interstitials;
  Tap("GameUI/PauseBtn");
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(Shown("PausePopup"));
  EXPECT_EQ(ads_->interstitials, before + 1);

  // Frames go on running at time scale 0, but the game clock must not move at all, hence the exact
  // comparison of two doubles after 30 frames.
  const double gameTime = world().time().time();
  Frames(30);
  EXPECT_EQ(world().time().time(), gameTime);

  Tap("PausePopup/Box/ResumeBtn");
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(Shown("PausePopup"));
  // Still before + 1: only pausing asks for an ad, resuming adds none.
  EXPECT_EQ(ads_->interstitials, before + 1);
}

// One order of two competing loads, with the scene that must be active at the end: the target of
// the first request, not of the second.
struct LoadPair {
  const char* name;
  bool firstGoesHome;  // else the first reloads the gameplay scene
  const char* expectedScene;
};

// Runs the same test for both orders, because going home and reloading are separate entry points
// of GameManager and each must be refused while the other is under way.
class LoadDuringLoad : public GameplayFlow, public ::testing::WithParamInterface<LoadPair> {
 protected:
  void Ask(bool home) {
    if (home) game::GameManager::Instance()->GoBackHome();
    else game::GameManager::Instance()->ReloadScene();
  }
};

// The second load is refused, the pause cannot stop the bar, and the first load arrives.
TEST_P(LoadDuringLoad, TheFirstLoadFinishesAndTheSecondIsRefused) {
  Play(0);
  // A marker that lives in the current scene and vanishes with it. The scene's name alone could
  // not show that a reload has finished, since it is the same before and after.
  eng::GameObject::Create("StillHere");
  Ask(GetParam().firstGoesHome);
  // Ten frames put the second request, and the pause after it, in the middle of the first load.
  Frames(10);
  Ask(!GetParam().firstGoesHome);
  EXPECT_TRUE(log_->Contains("is not loaded"));
  // Calls the button's handler directly. The time scale must stay 1, or the loading bar would
  // stand still.
  game::GameManager::Instance()->PauseBtnClicked();
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(Shown("PausePopup"));

  // The limit of 400 frames is over 6 s at 60 frames a second, about twice the bar's 3 s. A
  // negative result means that the marker never went away.
  EXPECT_GE(FramesUntil([&] { return Find("StillHere") == nullptr; }, 400), 0) << "the loading screen hangs";
  EXPECT_EQ(ActiveScene(), GetParam().expectedScene);
}

// The last argument names the cases after their name field, so a failure reads HomeThenReload
// rather than an index. gtest requires such names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Flow, LoadDuringLoad,
                         ::testing::Values(LoadPair{"HomeThenReload", true, "1-MainMenu"},
                                           LoadPair{"ReloadThenHome", false, "2-MainGamePlay"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayFlow, ThePausePanelPunchesWhileGameTimeStandsStill) {
  Play(0);
  eng::Transform& box = Find("PausePopup/Box")->transform();
  // A copy, not a reference, so it keeps the resting scale while the punch changes the transform.
  const eng::Vec3 rest = box.localScale;
  Tap("GameUI/PauseBtn");
  float largestSwing = 0;
  for (int frame = 0; frame < 30; ++frame) {  // the punch's 0.5 s
    // Keeps the largest deviation seen over the frames, so the test does not depend on the moment
    // at which the punch peaks.
    largestSwing = std::max(largestSwing, std::abs(box.localScale.x - rest.x));
    Frames(1);
  }
  EXPECT_GT(largestSwing, 0.05f) << "the punch is seen while paused";
  // A few frames beyond the punch's length let its last step finish before the scale is compared
  // with the resting one.
  Frames(5);
  EXPECT_TRUE(eng::NearlyEqual(box.localScale, rest)) << "and settles at rest";
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(GameplayFlow, HomeFromThePauseGoesToTheMenuAtNormalSpeed) {
  Play(2);
  Tap("GameUI/PauseBtn");
  Tap("PausePopup/Box/HomeBtn");
  // Checked right after the tap, while the gameplay scene is still active, so it is not the menu's
  // arrival that restores the speed.
  EXPECT_EQ(timeScale(), 1.0f) << "the loading screen ends the pause";
  EXPECT_TRUE(Find("LoadingScreen")->activeSelf());
  UntilScene(kMenu);
  // Leaving an unfinished level does not advance the index.
  EXPECT_EQ(LevelManager::CurrentLevel(), 2);
}

TEST_F(GameplayFlow, TheLevelCompletePopupReportsTheLevelAndAdvancesTheIndexAtOnce) {
  // Written before Play so that the manager finds them. Nine templates give the indexes 0 to 8, so
  // winning level 3 leads to 4 without wrapping.
  WriteLevelTemplates(9);
  Play(3);
  EXPECT_EQ(PlayingLevel(), "Level_3");
  EXPECT_EQ(Count(progression("start", 3)), 1);

  Popup().ShowLevelComplete(1000);
  EXPECT_TRUE(Shown("LevelCompletePopup"));
  EXPECT_EQ(AmountShown(), "1000");
  // The report names the level just won, 3, although the stored index has already moved on to 4.
  EXPECT_EQ(Count(progression("complete", 3)), 1);
  // Reads the stored preferences again rather than the values in memory. The fallback -1 is no
  // valid index, so a key that was not saved fails the check.
  EXPECT_EQ(prefs_.Reload().GetInt("CurrentLevel", -1), 4);
}

TEST_F(GameplayFlow, NextReloadsTheGameplaySceneIntoTheNextLevel) {
  WriteLevelTemplates(9);
  Play(3);
  Popup().ShowLevelComplete(1000);
  const int before = ads_->interstitials;
  Tap("LevelCompletePopup/Panel/NextBtn");
  EXPECT_EQ(ads_->interstitials, before + 1);
  EXPECT_EQ(Count("design \"Level Complete Next Press\""), 1);
  // Kept only to be compared with the new manager's object. It must not be dereferenced once the
  // reload has destroyed the scene it belongs to.
  eng::GameObject* oldManager = LevelManager::Instance()->gameObject();

  // Waits for a different manager, because the active scene's name does not change on a reload.
  // Instance() is tested first in case a frame passes without a manager.
  ASSERT_GE(FramesUntil([&] { return LevelManager::Instance() && LevelManager::Instance()->gameObject() != oldManager; },
                        400), 0);
  EXPECT_EQ(ActiveScene(), kGameplay);
  EXPECT_EQ(PlayingLevel(), "Level_4");
  EXPECT_EQ(Count(progression("start", 4)), 1);
}

TEST_F(GameplayFlow, WinningTheLastIndexWrapsToZeroAndRestartWritesItBack) {
  WriteLevelTemplates(9);
  Play(8);
  Popup().ShowLevelComplete(1000);
  EXPECT_EQ(Count(progression("complete", 8)), 1);
  // With nine levels the index after 8 is 0, so the stored value no longer tells which level was
  // won.
  EXPECT_EQ(LevelManager::CurrentLevel(), 0);

  const int before = ads_->interstitials;
  Tap("LevelCompletePopup/Panel/RestartBtn");
  // Restart cannot simply subtract one from the stored 0. It has to write back the level that was
  // played, so the next Play from the menu repeats level 8.
  EXPECT_EQ(LevelManager::CurrentLevel(), 8);
  EXPECT_EQ(Count("design \"Level complete restart press\""), 1);
  EXPECT_EQ(ads_->interstitials, before + 1) << "going home asks for an interstitial";
  UntilScene(kMenu);
}

TEST_F(GameplayFlow, HomeFromTheLevelCompletePopupKeepsTheAdvancedIndex) {
  WriteLevelTemplates(9);
  Play(5);
  Popup().ShowLevelComplete(1000);
  Tap("LevelCompletePopup/Panel/HomeBtn");
  EXPECT_EQ(Count("design \"Level complete Home Pressed\""), 1);
  UntilScene(kMenu);
  EXPECT_EQ(LevelManager::CurrentLevel(), 6);
}

TEST_F(GameplayFlow, TheDoubleRewardPaysOnceAfterTheAdIsWatched) {
  Play(0);
  game::CashSystem::AddCash(1000);  // what the finish sequence pays before the popup
  Popup().ShowLevelComplete(1000);
  Tap("LevelCompletePopup/Panel/RewardBtn");
  EXPECT_EQ(ads_->rewarded, 1);
  // The tap only asks for the ad. The wallet still holds the 1000 paid above.
  EXPECT_EQ(game::CashSystem::cashAmount(), 1000) << "nothing before the ad is watched";

  // Completes the ad: the wallet goes from 1000 to 2000 and the label shows the doubled amount.
  ads_->EarnReward();
  EXPECT_EQ(game::CashSystem::cashAmount(), 2000);
  EXPECT_EQ(AmountShown(), "2000");
  EXPECT_FALSE(Get<eng::Button>("LevelCompletePopup/Panel/RewardBtn")->interactable);

  // A tap on the disabled button must neither ask for another ad nor pay again.
  Tap("LevelCompletePopup/Panel/RewardBtn");
  EXPECT_EQ(ads_->rewarded, 1);
  EXPECT_EQ(game::CashSystem::cashAmount(), 2000);
}

TEST_F(GameplayFlow, AnAdClosedEarlyPaysNothingAndTheButtonStaysForAnotherTry) {
  Play(0);
  Popup().ShowLevelComplete(1000);
  Tap("LevelCompletePopup/Panel/RewardBtn");
  // Dropping the pending callback means the reward never arrives, which is all the popup gets to
  // know about an ad closed early.
  ads_->pendingReward = nullptr;  // the player closed the ad early
  // Zero and not 1000, because this test skips the payment that the finish sequence makes before
  // the popup.
  EXPECT_EQ(game::CashSystem::cashAmount(), 0);
  EXPECT_EQ(AmountShown(), "1000");
  Tap("LevelCompletePopup/Panel/RewardBtn");
  EXPECT_EQ(ads_->rewarded, 2);
}

TEST_F(GameplayFlow, ARewardThatArrivesAfterThePlayerHasLeftIsPaidAllTheSame) {
  Play(0);
  Popup().ShowLevelComplete(1000);
  Tap("LevelCompletePopup/Panel/RewardBtn");
  Tap("LevelCompletePopup/Panel/HomeBtn");
  UntilScene(kMenu);
  // The scene with the popup has been replaced by now, so the payment cannot rely on objects that
  // lived in it. The wallet goes from 0 to 1000.
  ads_->EarnReward();
  EXPECT_EQ(game::CashSystem::cashAmount(), 1000);
}

TEST_F(GameplayFlow, TheCashBarFollowsEveryWalletChange) {
  // Stored before the scene loads, so the bar's first text has to come from the saved amount and
  // not from a change event.
  eng::Prefs::SetInt("CashAmount", 100);
  Play(0);
  auto* amount = Get<eng::Text>("GameUI/CashBar/Amount");
  EXPECT_EQ(amount->text, "100");
  game::CashSystem::AddCash(250);
  EXPECT_EQ(amount->text, "350");
  game::CashSystem::DuductCash(50);
  EXPECT_EQ(amount->text, "300");

  Find("GameUI/CashBar")->SetActive(false);
  // The wallet now holds 301 while the label keeps 300.
  game::CashSystem::AddCash(1);
  EXPECT_EQ(amount->text, "300") << "an inactive bar is not told";
}

TEST_F(GameplayFlow, TheFlyingCashRisesFadesAndHidesAfterItsFlight) {
  Play(0);
  auto& fly = *Get<game::CashFly>("CashFly");
  auto* canvas = Get<Canvas>("CashFly");
  auto* bar = Get<eng::CanvasGroup>("CashFly/Bar");
  EXPECT_FALSE(canvas->enabled()) << "hidden on load";
  // Read before the first flight, since the flight moves the bar and the last check needs the
  // original height.
  const float restY = bar->transform().localPosition.y;

  fly.ShowFlyingCash(500);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(Get<eng::Text>("CashFly/Bar/Amount")->text, " +500");
  EXPECT_FLOAT_EQ(bar->alpha, 1.0f);

  // About halfway through the flight the bar must be well above rest and partly faded, neither
  // untouched nor already gone.
  Seconds(0.5);
  EXPECT_GT(bar->transform().localPosition.y, restY + 50);
  EXPECT_LT(bar->alpha, 0.75f);
  EXPECT_GT(bar->alpha, 0.0f);
  // Both waits add up to 1.05 s, just past the flight, so the end position and the full fade can
  // be checked as final values.
  Seconds(0.55);
  EXPECT_FLOAT_EQ(bar->transform().localPosition.y, game::CashFly::kFlightTopY);
  EXPECT_FLOAT_EQ(bar->alpha, 0.0f);
  EXPECT_FALSE(canvas->enabled());

  // With this flag set the label is left alone: asking for 300 still shows the 500 of the earlier
  // flight.
  fly.showOnlyFly = true;
  fly.ShowFlyingCash(300);
  EXPECT_EQ(Get<eng::Text>("CashFly/Bar/Amount")->text, " +500");
  // Checked without running a frame, so the call itself must bring the bar down from kFlightTopY.
  EXPECT_FLOAT_EQ(bar->transform().localPosition.y, restY) << "each flight starts from rest";
}

TEST_F(GameplayFlow, TheFlyingCashShowsAChargeWithItsMinusAndLeavesTheTextAloneForZero) {
  struct Case {
    int amount;
    const char* shown;  // after a flight of 500
  };
  Play(0);
  auto& fly = *Get<game::CashFly>("CashFly");
  auto* text = Get<eng::Text>("CashFly/Bar/Amount");
  for (const Case& c : {Case{-1000, " -1000"}, Case{0, " +500"}, Case{1, " +1"}}) {
    SCOPED_TRACE(c.amount);
    fly.ShowFlyingCash(500);
    fly.ShowFlyingCash(c.amount);
    EXPECT_EQ(text->text, c.shown);
    EXPECT_TRUE(Get<Canvas>("CashFly")->enabled()) << "it flies all the same";
  }
}

TEST_F(GameplayFlow, TheRatePopupComesOnRequestOpensTheGamesPageAndCloses) {
  Play(0);
  EXPECT_FALSE(Find("RatePopup")->activeSelf());
  game::GameManager::Instance()->ShowRatePopup();
  ASSERT_TRUE(Find("RatePopup")->activeSelf());
  Tap("RatePopup/Panel/RateBtn");
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(OpenedLinks().size(), 1u);
  EXPECT_EQ(OpenedLinks()[0], game::SharedPref::RateUsUrl);
  EXPECT_EQ(Count("design \"Rate Us Btn Clicked\""), 1);
  Tap("RatePopup/Panel/CloseBtn");
  EXPECT_FALSE(Find("RatePopup")->activeSelf());
}

TEST_F(GameplayFlow, TheManagersReachTheSharedStoreObjectsTheLevelsUse) {
  Play(1);
  LevelManager& lm = *LevelManager::Instance();
  EXPECT_EQ(lm.introCams.size(), 6u);
  EXPECT_GE(lm.customersPaths.size(), 2u);
  ASSERT_EQ(lm.frontDoors.size(), 2u);
  // These pointers are used below, so a missing reference in the scene has to end the test here.
  ASSERT_TRUE(lm.storeShutterAnim && lm.boxesInsideTruck && lm.openingTag);
  EXPECT_TRUE(game::GameManager::Instance()->instructionBox);

  Get<game::GenericInteract>("World/Store/StorageRoomDoor/Leaf")->PerformAction();
  EXPECT_TRUE(lm.StoreDoorOpened);
  lm.openingTag->PerformAction();
  EXPECT_TRUE(lm.storeIsOpened);

  lm.SetFrontDoorsToDetetctPlayer();
  // Only(8) is the mask with bit 8 set, 1 << 8 = 256, not the number 8.
  for (const auto& door : lm.frontDoors) EXPECT_EQ(door->layerToDetect, eng::LayerMask::Only(8));
  lm.DisableLevel6StorageBoxes();
  for (const auto& box : lm.level6StorageBoxes) EXPECT_FALSE(box->activeSelf());
  // The level 8 boxes must stay visible, which shows that the two lists do not share objects.
  for (const auto& box : lm.level8StorageBoxes) EXPECT_TRUE(box->activeSelf());

  game::GameManager::Instance()->SetSkyMaterial(false);
  EXPECT_FALSE(Find("World/Environment/Sun")->activeSelf());
}

TEST_F(GameplayFlow, TheFirstFrameStartsTheGameplayMusicAndAsksForABannerWhenNoneIsLoaded) {
  Play(0);
  EXPECT_EQ(ads_->banners, 1);
  auto& music = *game::AudioController::Instance()->bgAudioSource;
  EXPECT_EQ(music.clip->name(), "gamePlay");
  EXPECT_TRUE(music.isPlaying());

  // Set before the relaunch because the decision falls on the first frame. The count staying at 1
  // shows that no second banner was asked for.
  ads_->bannerLoaded = true;
  Relaunch(kGameplay);
  Frames(1);
  EXPECT_EQ(ads_->banners, 1);
}

}  // namespace
