// The level manager: which template it plays and when the level comes to life, the analytics
// start event, the shared flags, and the intro camera tour.
#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Prefs.h"
#include "engine/data/Registry.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/LevelManager.h"
#include "game/interaction/GenericInteract.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/interaction/RayCasterPick_n_Drop.h"
#include "game/presentation/CinCamHandler.h"
#include "game/ui/GameFlowTest.h"

namespace {

using game::LevelManager;

// Stands in for a level script: notes when its hooks ran.
class LevelProbe : public eng::Component {
 public:
  // Static because the probes are built from level files by type name, so a test has no chance to
  // hand each one a pointer. While it is null the hooks record nothing.
  static inline std::vector<std::string>* journal = nullptr;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }

 private:
  // An entry is the object's name, a space and the hook, such as "Level_0 Awake", so the journal
  // shows both which level ran and in what order.
  void Note(const char* hook) {
    if (journal) journal->push_back(gameObject()->name() + " " + hook);
  }
};

// Registers the probe type before a test writes or loads levels, since the level files refer to it
// by the name "LevelProbe". Tests write templates first, then set the saved index, and call Make
// last, because the manager reads both while it loads.
class LevelManagerTest : public test::GameFlowTest {
 protected:
  LevelManagerTest() {
    eng::data::ComponentRegistry::Global().Register<LevelProbe>("LevelProbe");
    LevelProbe::journal = &journal_;
  }
  // The journal is a member and is destroyed before the base fixture. Clearing the pointer here
  // keeps a hook that runs during the base's teardown from writing into a dead vector.
  ~LevelManagerTest() override { LevelProbe::journal = nullptr; }

  // Writes Level_0 up to Level_(count - 1), each with one probe and the position 1, 2, 3. A count
  // of zero writes nothing, which gives the case without templates.
  void WriteProbeLevels(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "Level_" + std::to_string(i);
      test::WriteFile(assets_ / "SuperMarket_Levels" / (name + ".json"),
                      R"({"name": ")" + name + R"(", "position": [1, 2, 3], "components": [{"type": "LevelProbe"}]})");
    }
  }

  // A manager whose fields `configure` sets before it loads, as a scene file would.
  LevelManager& Make(const std::function<void(LevelManager&)>& configure = {}) {
    world().SetActiveScene(&world().CreateScene(kGameplay));
    eng::GameObject* g = eng::GameObject::Create("LevelManager");
    // The object stays inactive while the component is added and configured, so the manager's load
    // waits for SetActive(true) below. Without this it would load before `configure` had set its
    // fields.
    g->SetActive(false);
    // The offset makes a wrong pose visible: a level that kept its template's numbers as a local
    // position would end up at x = 11 instead of 1.
    g->transform().localPosition = {10, 0, 0};
    auto* manager = g->AddComponent<LevelManager>();
    if (configure) configure(*manager);
    g->SetActive(true);
    return *manager;
  }
  std::string Playing(const LevelManager& m) { return m.currentPlayingLevel ? m.currentPlayingLevel->name() : ""; }
  // Counts start events of whatever level, so a test can also prove that none was sent.
  int Starts() {
    return static_cast<int>(std::count_if(analytics_->events.begin(), analytics_->events.end(),
                                          [](const std::string& e) { return e.starts_with("progression start"); }));
  }

  std::vector<std::string> journal_;
};

TEST_F(LevelManagerTest, PlaysTheSavedIndexAndReportsItsStart) {
  WriteProbeLevels(9);
  eng::Prefs::SetInt("CurrentLevel", 6);
  LevelManager& manager = Make();
  EXPECT_EQ(manager.levelsPrefabs.size(), 9u);
  EXPECT_EQ(Playing(manager), "Level_6");
  EXPECT_EQ(manager.currentPlayingLevel->parent(), manager.gameObject());
  EXPECT_EQ(Count("progression start \"Level_6\""), 1);
}

// `saved` is the stored index and `playing` the name of the level expected to run for it.
struct BrokenSlot {
  int saved;
  const char* playing;  // empty: nothing plays
};

class LevelAfterABrokenOne : public LevelManagerTest, public ::testing::WithParamInterface<BrokenSlot> {};

// Level_1 does not parse: its index plays nothing and logs why; the others keep their indices.
TEST_P(LevelAfterABrokenOne, KeepsEveryLevelAtItsIndex) {
  WriteProbeLevels(4);
  // The text is well-formed JSON, so the level fails on its content and not on its syntax.
  test::WriteFile(assets_ / "SuperMarket_Levels" / "Level_1.json", R"({"name": "Level_1", "nope": 1})");
  eng::Prefs::SetInt("CurrentLevel", GetParam().saved);
  LevelManager& manager = Make();
  // The broken file still takes up a slot. If it were dropped, the list would have three entries
  // and the saved index 2 would play Level_3.
  EXPECT_EQ(manager.levelsPrefabs.size(), 4u);
  EXPECT_EQ(Playing(manager), GetParam().playing);
  // An empty string has its terminator as first character, so this is false just for the slot
  // where nothing plays.
  const bool plays = *GetParam().playing != 0;
  EXPECT_EQ(Starts(), plays ? 1 : 0);
  // Compares both ways: the message must be there for index 1 and must be absent for the indices
  // that play.
  EXPECT_EQ(log_->Contains("LevelManager: the level at index 1 did not load; no level plays"), !plays);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAfterABrokenOne,
                         ::testing::Values(BrokenSlot{0, "Level_0"}, BrokenSlot{1, ""}, BrokenSlot{2, "Level_2"},
                                           BrokenSlot{3, "Level_3"}));

class SavedIndexOutOfRange : public LevelManagerTest, public ::testing::WithParamInterface<int> {};

// A saved index no level has would leave the store empty for good: the first level plays, and
// the start says what was saved.
TEST_P(SavedIndexOutOfRange, PlaysTheFirstLevelAndNamesTheValue) {
  WriteProbeLevels(9);
  eng::Prefs::SetInt("CurrentLevel", GetParam());
  LevelManager& manager = Make();
  EXPECT_EQ(Playing(manager), "Level_0");
  EXPECT_EQ(LevelManager::CurrentLevel(), 0);
  EXPECT_TRUE(log_->Contains("The saved CurrentLevel " + std::to_string(GetParam()) +
                             " is not a level index (0 to 8); level index 0 plays."))
      << LogText();
}

INSTANTIATE_TEST_SUITE_P(Levels, SavedIndexOutOfRange, ::testing::Values(9, 99, -1, INT_MIN));

TEST_F(LevelManagerTest, EveryPlayedLevelStartsWithTargetingOff) {
  WriteProbeLevels(1);
  game::PlayerCamRayCaster::allowRayDetection = true;  // left on by the level played before
  Make();
  EXPECT_FALSE(game::PlayerCamRayCaster::allowRayDetection);
}

TEST_F(LevelManagerTest, ALoadStartsTheDragCounterAndTheDragCallbacksEmpty) {
  using game::RayCasterPick_n_Drop;
  WriteProbeLevels(1);
  // Left by a drag task of the scene before, whose objects outlive nothing.
  auto* oldShelf = eng::GameObject::Create("OldShelf");
  int calls = 0;
  // Both listeners belong to an object that is still alive when the manager loads, so the lists
  // can only be empty afterwards because the load cleared them.
  RayCasterPick_n_Drop::UpdateOnItemDrop.AddListener(oldShelf, [&calls] { ++calls; });
  RayCasterPick_n_Drop::UpdateOnItemPick.AddListener(oldShelf, [&calls] { ++calls; });
  RayCasterPick_n_Drop::dropedObjCount = 4;
  Make();
  EXPECT_EQ(RayCasterPick_n_Drop::dropedObjCount, 0);
  EXPECT_TRUE(RayCasterPick_n_Drop::UpdateOnItemDrop.empty());
  EXPECT_TRUE(RayCasterPick_n_Drop::UpdateOnItemPick.empty());
  // Invoking after the load confirms that the old callback is really gone: the count would
  // otherwise become 1.
  RayCasterPick_n_Drop::UpdateOnItemDrop.Invoke();
  EXPECT_EQ(calls, 0);
}

TEST_F(LevelManagerTest, TheLevelWakesDuringTheManagersLoadAndStartsOnTheNextFrame) {
  WriteProbeLevels(1);
  LevelManager& manager = Make();
  // The whole journal is compared before a frame has run, so this proves both that Awake and
  // OnEnable happen inside Make and that Start does not.
  EXPECT_EQ(journal_, (std::vector<std::string>{"Level_0 Awake", "Level_0 OnEnable"}));
  EXPECT_TRUE(manager.currentPlayingLevel->activeSelf());
  Frames(1);
  EXPECT_EQ(journal_.back(), "Level_0 Start");
}

TEST_F(LevelManagerTest, TheLevelKeepsItsTemplatesWorldPose) {
  WriteProbeLevels(1);
  LevelManager& manager = Make();
  // The manager stands at x = 10, so a world x of 1 means the level was given a local x of -9.
  eng::Vec3 p = manager.currentPlayingLevel->transform().position();
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 2);
  EXPECT_FLOAT_EQ(p.z, 3);
}

// `levelidToPlay` is the forced index, `stored` the index saved afterwards, and `plays` the level
// expected to run.
struct Forced {
  int levelidToPlay;
  int stored;
  const char* plays;
};

class ForcedLevel : public LevelManagerTest, public ::testing::WithParamInterface<Forced> {};

TEST_P(ForcedLevel, ReplacesTheSavedIndexBeforeTheTemplateIsChosen) {
  WriteProbeLevels(9);
  // No case expects index 2, so a manager that ignored the forced index would fail in each of
  // them.
  eng::Prefs::SetInt("CurrentLevel", 2);
  LevelManager& manager = Make([](LevelManager& m) {
    m.playInEditor = true;
    m.levelidToPlay = GetParam().levelidToPlay;
  });
  EXPECT_EQ(LevelManager::CurrentLevel(), GetParam().stored);
  EXPECT_EQ(Playing(manager), GetParam().plays);
}

// With nine templates the valid indices are 0 to 8. The last one, 8, is kept, while 9 and 11 lie
// past the end and are stored as 0.
INSTANTIATE_TEST_SUITE_P(Indices, ForcedLevel,
                         ::testing::Values(Forced{4, 4, "Level_4"}, Forced{11, 0, "Level_0"}, Forced{8, 8, "Level_8"},
                                           Forced{9, 0, "Level_0"}));

// `templates` is the number of level files written and `saved` the stored index. The label names
// the case in the test's name and in failure output.
struct Missing {
  const char* label;
  int templates;
  int saved;
  friend void PrintTo(const Missing& m, std::ostream* os) { *os << m.label; }
};

class NoLevel : public LevelManagerTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(NoLevel, LeavesTheSceneWithoutALevelAndReportsNothing) {
  WriteProbeLevels(GetParam().templates);
  eng::Prefs::SetInt("CurrentLevel", GetParam().saved);
  LevelManager& manager = Make();
  EXPECT_FALSE(manager.currentPlayingLevel);
  EXPECT_EQ(Starts(), 0);
  EXPECT_TRUE(journal_.empty());
  // A saved index without a template is silent, unlike a template that exists but fails to load,
  // which logs an error.
  EXPECT_TRUE(log_->Entries().empty()) << LogText();
}

// Five templates have the indices 0 to 4, so 5 is the first one without a level and 7 is well past
// the end.
INSTANTIATE_TEST_SUITE_P(Cases, NoLevel,
                         ::testing::Values(Missing{"IndexBeyondFiveTemplates", 5, 7}, Missing{"NoTemplates", 0, 0},
                                           Missing{"IndexJustPastTheLast", 5, 5}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelManagerTest, TheSharedFlagsStartClearAndAreSetByTheirControls) {
  // The Next button gets a canvas, a size and an image so that a tap at a screen position can hit
  // it, as a player's would.
  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* next = eng::GameObject::Create("Next", canvas);
  auto& nextRect = eng::RectTransform::Of(*next);
  nextRect.sizeDelta = {300, 120};
  next->AddComponent<eng::Image>();
  auto* nextBtn = next->AddComponent<eng::Button>();
  auto* tag = eng::GameObject::Create("OpeningTag")->AddComponent<game::GenericInteract>();
  LevelManager& manager = Make([&](LevelManager& m) {
    m.dialogueNextBtn = nextBtn;
    m.openingTag = tag;
  });
  EXPECT_FALSE(manager.nextDialogue);
  EXPECT_FALSE(manager.storeIsOpened);
  EXPECT_FALSE(manager.StoreDoorOpened);

  // Hiding and showing goes through the manager. The button has to be visible again before the tap
  // below.
  manager.EnableDialogueNextBtn(false);
  EXPECT_FALSE(next->activeSelf());
  manager.EnableDialogueNextBtn(true);
  // The test adds no listener of its own, so the flag can only change through what the manager
  // attached to the button it was given.
  TapAt(nextRect.screenRect().center());
  EXPECT_TRUE(manager.nextDialogue);

  // The opening tag works the same way: performing its action reaches the manager, which sets the
  // flag.
  tag->PerformAction();
  EXPECT_TRUE(manager.storeIsOpened);
  manager.StorageDoorOpened();
  EXPECT_TRUE(manager.StoreDoorOpened);
}

// Camera 0 is the starting view and the later cameras are the stops. The tests watch which camera
// object is active, whether the routine still runs, and the screen's sleep setting.
class IntroTour : public LevelManagerTest {
 protected:
  LevelManager& MakeWithCams(int count) {
    eng::GameObject::Create("CinCamHandler")->AddComponent<game::CinCamHandler>();
    std::vector<eng::Ref<eng::VirtualCamera>> cams;
    for (int i = 0; i < count; ++i) {
      eng::GameObject* cam = eng::GameObject::Create("IntroCam" + std::to_string(i));
      cams.emplace_back(cam->AddComponent<eng::VirtualCamera>());
      // Each camera starts inactive, so one that is live later was switched on by the manager or
      // the tour.
      cam->SetActive(false);
    }
    return Make([cams](LevelManager& m) { m.introCams = cams; });
  }
  // The running tour, nested in a routine of the manager the way a level awaits it.
  eng::RoutineId Tour(LevelManager& manager) { return manager.StartCoroutine(manager.StartIntro()); }
  bool Running(eng::RoutineId id) { return world().routines().IsRunning(id); }
  int Sleep() { return world().Service<eng::ScreenSleep>().timeout(); }
  bool Live(LevelManager& m, int i) { return m.introCams[static_cast<size_t>(i)]->gameObject()->activeSelf(); }
};

TEST_F(IntroTour, AtIndexZeroStopsTwoSecondsAtEachCameraWithTheScreenAwake) {
  // Three cameras give two stops, cameras 1 and 2, so the tour lasts 2 x 2 = 4 seconds.
  LevelManager& manager = MakeWithCams(3);
  manager.SetIntroCamToInitPoint();
  EXPECT_TRUE(Live(manager, 0));
  // Starting the routine runs it up to its first wait, so the checks below hold without a frame in
  // between: the screen is kept awake and camera 1 has replaced camera 0.
  eng::RoutineId tour = Tour(manager);
  EXPECT_EQ(Sleep(), eng::SleepTimeout::NeverSleep);
  EXPECT_TRUE(Live(manager, 1));
  EXPECT_FALSE(Live(manager, 0));
  // The clock is checked on both sides of the change: at 1.9 seconds camera 1 is still live, at
  // 2.1 camera 2 is. The last two seconds lead to 4.1, just past the end of the tour.
  Seconds(1.9);
  EXPECT_TRUE(Live(manager, 1));
  Seconds(0.2);
  EXPECT_TRUE(Live(manager, 2));
  EXPECT_TRUE(Running(tour));
  Seconds(2);
  EXPECT_FALSE(Running(tour));
  EXPECT_EQ(Sleep(), eng::SleepTimeout::SystemSetting);
}

TEST_F(IntroTour, WithOnlyTheStartingViewItRestoresTheSleepSettingAtOnce) {
  LevelManager& manager = MakeWithCams(1);
  // One camera leaves no stops, so the routine passes straight through to its end and puts the
  // sleep setting back within this call.
  eng::RoutineId tour = Tour(manager);
  EXPECT_FALSE(Running(tour));
  EXPECT_EQ(Sleep(), eng::SleepTimeout::SystemSetting);
}

TEST_F(IntroTour, AtAnyOtherIndexItEndsAtOnceAndLeavesTheScreenAwake) {
  // At an index other than 0 the tour ends before its first stop and also before the sleep setting
  // is restored, so the screen stays awake here, unlike after the one-camera tour.
  eng::Prefs::SetInt("CurrentLevel", 3);
  LevelManager& manager = MakeWithCams(3);
  eng::RoutineId tour = Tour(manager);
  EXPECT_FALSE(Running(tour));
  EXPECT_EQ(Sleep(), eng::SleepTimeout::NeverSleep);
  EXPECT_FALSE(Live(manager, 1));
}

}  // namespace
