// The level routines in the gameplay scene: the conversation order, the dialogue Next button,
// arrivals, the instruction bar and the rate popup of the finish sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/core/SharedPref.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/LevelCompletePopup.h"
#include "game/checkout/CheckoutFlowTest.h"

namespace {

using test::IdleTestLevel;

// Two lines in a row, as a script that does not clear the Next flag between them.
eng::Routine TwoLines(game::Level* level, eng::Ref<game::AiCharHandler> speaker) {
  // A coroutine copies its parameters into its own frame, so the speaker reference stays usable
  // across the waits. The level is only a pointer and must outlive the routine.
  co_await level->ShowDialogue(speaker, "First line");
  co_await level->ShowDialogue(speaker, "Second line");
}

// Runs a level script that does nothing by itself, so that a test can start one level routine at a
// time and watch it. PlayIdle has to come first, since the other helpers look up the running level
// and its managers.
class LevelRoutines : public test::CheckoutFlowTest {
 protected:
  void PlayIdle(const char* type = "IdleTestLevel") {
    UseLevel(type);
    Play();
    ASSERT_GE(FramesUntil([&] { return L().canStartLevel; }, 120), 0);
  }
  IdleTestLevel& L() { return Level<IdleTestLevel>(); }
  bool Running(eng::RoutineId id) { return world().routines().IsRunning(id); }
  eng::Ref<eng::Button> NextBtn() { return game::LevelManager::Instance()->dialogueNextBtn; }
  game::PlayerManager& Pm() { return *game::PlayerManager::Instance(); }
  static bool BubbleShown(game::AiCharHandler& c) { return c.myDialogueBox->myRenderCanvas->enabled(); }
  static const std::string& BubbleText(game::AiCharHandler& c) { return c.myDialogueBox->msgTxt->text; }
  // Taps Next each time it shows, noting the line on screen then, until `id` ends.
  std::vector<std::string> LinesUntilDone(eng::RoutineId id) {
    std::vector<std::string> shown;
    // The wait ends when Next shows or when the routine is over, and the second Running check
    // tells the two apart. FramesUntil returns a negative number after 1200 frames, 20 seconds, so
    // a stuck conversation ends the loop and fails the comparison instead of hanging.
    while (FramesUntil([&] { return Visible(NextBtn()) || !Running(id); }, 20 * 60) >= 0 && Running(id)) {
      // Both speakers are looked at on each tap. If a bubble stayed open after its turn, its line
      // would be noted twice and the list would not match.
      for (game::AiCharHandler* c : {Pm().PlayerAi(), L().customer.get()})
        if (BubbleShown(*c)) shown.push_back(BubbleText(*c));
      TapAt(eng::RectTransform::Of(*NextBtn()->gameObject()).screenRect().center());
    }
    return shown;
  }
};

TEST_F(LevelRoutines, TheScriptStartsAfterTheOpeningFadeAndAtIndexZeroAfterTheIntroTour) {
  struct Case {
    int index;
    double seconds;  // from the level's first frame
  };
  const double fade = 0.5;
  const double tour = game::LevelManager::kIntroStopSeconds * 5;  // five stops after the first view
  for (const Case& c : {Case{1, fade}, Case{0, fade + tour}}) {
    SCOPED_TRACE(c.index);
    UseLevel("IdleTestLevel");
    // The index is stored before the relaunch because the level manager reads it while the scene
    // loads.
    game::LevelManager::SetCurrentLevel(c.index);
    Relaunch(kGameplay);
    Frames(1);  // the level's first frame
    const int frames = FramesUntil([&] { return L().canStartLevel; }, 20 * 60);
    // At 60 frames a second the fade alone takes 30 frames. Index 0 adds the five stops, which at
    // two seconds each makes 10.5 seconds or 630 frames. Two frames either way are allowed.
    EXPECT_NEAR(frames, c.seconds * 60, 2);
  }
}

TEST_F(LevelRoutines, TheConversationAlternatesFromThePlayerAndEndsWhenTheSpeakerHasNoLine) {
  struct Case {
    std::vector<std::string> player, customer, shown;
  };
  // Turns go player, customer, player, until the one whose turn it is has no line left. In the
  // second case that is the player after C1, in the third the customer after P0. In the last the
  // player has nothing to open with, so C0 is not shown at all.
  const std::vector<Case> cases = {
      {{"P0", "P1", "P2"}, {"C0", "C1"}, {"P0", "C0", "P1", "C1", "P2"}},
      {{"P0", "P1"}, {"C0", "C1"}, {"P0", "C0", "P1", "C1"}},
      {{"P0"}, {}, {"P0"}},
      {{}, {"C0"}, {}},
  };
  PlayIdle();
  Pm().SwichPlayerToAi(true);  // conversations show the scripted twin
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.size());
    L().playerDialogues = c.player;
    L().customerDialogues = c.customer;
    eng::RoutineId id = L().StartCoroutine(L().ConverseBetweenPlayerAndCustomer(L().customer));
    EXPECT_EQ(LinesUntilDone(id), c.shown);
    // The flag set by the last tap must be cleared again, or the next conversation would begin
    // with Next already set.
    EXPECT_FALSE(game::LevelManager::Instance()->nextDialogue);
  }
}

TEST_F(LevelRoutines, ALineShownWhileNextIsStillSetClosesBySelfOneSecondAfterItIsTyped) {
  PlayIdle();
  game::AiCharHandler& customer = *L().customer;
  eng::RoutineId id = L().StartCoroutine(TwoLines(&L(), L().customer));
  ASSERT_GE(TapWhenShown(NextBtn()), 0);
  // Waits until the second line is fully typed, so the frames counted below measure only the pause
  // after typing.
  ASSERT_GE(FramesUntil([&] { return BubbleText(customer) == "Second line" && customer.IsDialoguePrinted(); }, 600), 0);
  int frames = 0;
  // Next must stay hidden during the whole pause, so it is checked on each frame. The limit of 200
  // frames turns a line that never closes into a failure, as about 60 are expected.
  for (; Running(id) && frames < 200; ++frames) {
    EXPECT_FALSE(Visible(NextBtn()));
    Frames(1);
  }
  EXPECT_NEAR(frames, 60, 2);
  EXPECT_FALSE(BubbleShown(customer));
}

TEST_F(LevelRoutines, AnArrivalCountsOnlyAfterTheWaitBeganAndSwitchesItsDestinationOff) {
  PlayIdle();
  auto* first = eng::GameObject::Create("FirstDestination");
  auto* later = eng::GameObject::Create("LaterDestination");
  // The wait must discard this early arrival. If it counted, the routine would already have ended
  // when the five frames below are over.
  L().ReachedInArea();  // arrived before the wait began
  eng::RoutineId id = L().StartCoroutine(L().WaitUntillReached(first));
  Frames(5);
  EXPECT_TRUE(Running(id));
  L().ReachedInArea();
  Frames(1);
  EXPECT_FALSE(Running(id));
  EXPECT_FALSE(first->activeSelf());
  // Only the destination handed to the wait is switched off; other ones stay as they were.
  EXPECT_TRUE(later->activeSelf());
}

TEST_F(LevelRoutines, AnArrivalAtAShownDestinationCountsFromTheMomentItShowed) {
  struct Case {
    const char* what;
    bool arriveBeforeShowing, arriveBeforeWaiting, counted;
  };
  PlayIdle();
  for (const Case& c : {Case{"standing there when it shows", false, true, true},
                        Case{"reached before it showed", true, false, false}}) {
    SCOPED_TRACE(c.what);
    auto* marker = eng::GameObject::Create("BackDoorMarker");
    marker->SetActive(false);
    if (c.arriveBeforeShowing) L().ReachedInArea();
    L().ShowDestination(marker);
    EXPECT_TRUE(marker->activeSelf());
    if (c.arriveBeforeWaiting) L().ReachedInArea();
    Seconds(3);  // the script does other things before it waits
    eng::RoutineId id = L().StartCoroutine(L().WaitUntillReached(marker));
    Frames(2);
    EXPECT_EQ(Running(id), !c.counted);
    L().ReachedInArea();
    Frames(1);
    EXPECT_FALSE(Running(id));
    EXPECT_FALSE(marker->activeSelf());
  }
}

TEST_F(LevelRoutines, TheInstructionBarGivesTheControlsBackOnlyIfTheyWereShown) {
  PlayIdle();
  game::InstructionBox& box = *game::GameManager::Instance()->instructionBox;
  for (bool shownBefore : {true, false}) {
    SCOPED_TRACE(shownBefore);
    Pm().SetPlayerUiControl(shownBefore);
    eng::RoutineId id = L().StartCoroutine(L().ShowInstructionBar("Walk to the counter."));
    // The controls are hidden while the bar shows in both rounds, so the difference appears only
    // after the bar has closed.
    EXPECT_FALSE(Pm().playerUiControlCanvas->enabled());
    ASSERT_GE(TapWhenShown(box.instructionBarBtn), 0);
    Seconds(1.1);
    EXPECT_FALSE(Running(id));
    EXPECT_EQ(Pm().playerUiControlCanvas->enabled(), shownBefore);
    EXPECT_TRUE(Visible(game::GameManager::Instance()->pauseBtn));
  }
}

TEST_F(LevelRoutines, TheRatePopupShowsAfterTheFirstLevelOncePerInstallation) {
  struct Case {
    const char* level;
    bool rated;
  };
  // In order: another level, the first level, the first level again after the index wrapped.
  const std::vector<Case> cases = {{"IdleTestLevel", false}, {"RatingTestLevel", true}, {"RatingTestLevel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    UseLevel(c.level);
    // Index 1 skips the intro tour, so the level is ready after the half-second fade, well inside
    // the 120 frames allowed below.
    game::LevelManager::SetCurrentLevel(1);
    Relaunch(kGameplay);
    ASSERT_GE(FramesUntil([&] { return L().canStartLevel; }, 120), 0);
    L().StartCoroutine(L().LevelFinishSequence());
    Seconds(6.1);
    // The flag stored in the second round survives the relaunch, so the third round shows no popup
    // although it plays the first level again. The level complete popup appears in each round.
    EXPECT_EQ(game::GameManager::Instance()->ratePopup->activeSelf(), c.rated);
    EXPECT_TRUE(game::GameManager::Instance()->levelCompletePopup->myRender->enabled());
  }
  EXPECT_TRUE(game::SharedPref::IsFlagSet(game::SharedPref::RatePopupShown));
}

}  // namespace
