// The loop of story levels: indices 0 to 8 are the nine story levels by their file names, the
// templates after them play only by name, a level played by name stays outside the loop (the
// saved index, its analytics name, Next), and the intro tour follows the level actually played.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/data/Resources.h"
#include "game/core/Level.h"
#include "game/levels/Level10.h"
#include "game/ui/LevelCompletePopup.h"
#include "StoryLevelTest.h"

namespace {

using game::LevelManager;

class LevelLoopTest : public test::StoryLevelTest {
 protected:
  // Eleven levels that only wait for their opening, named as the story's files are.
  void WriteElevenLevels() {
    for (int i = 0; i <= 10; ++i) {
      const std::string name = Name(i);
      test::WriteFile(assets_ / "SuperMarket_Levels" / (name + ".json"),
                      R"({"name": ")" + name + R"(", "components": [{"type": "Level10"}]})");
    }
  }
  static std::string Name(int i) { return std::string("Level_") + (i < 10 ? "0" : "") + std::to_string(i) + "_Stand"; }
  std::string Playing() {
    const auto& level = LevelManager::Instance()->currentPlayingLevel;
    return level ? level->name() : "";
  }
  game::LevelCompletePopup& Popup() { return *Get<game::LevelCompletePopup>("LevelCompletePopup"); }
};

TEST_F(LevelLoopTest, TheLoopsNineIndicesAreTheStoryLevelsAndTheOthersFollowThem) {
  eng::data::Assets::SetRoot(SM_SOURCE_ASSETS_DIR);
  eng::data::Resources::ClearCache();
  const auto& templates = eng::data::Resources::LoadAll(LevelManager::kLevelsFolder);
  ASSERT_EQ(templates.size(), 11u);
  for (int i = 0; i < LevelManager::kLevelCount; ++i)
    EXPECT_TRUE(templates[static_cast<size_t>(i)].name().starts_with("Level_0" + std::to_string(i) + "_")) << i;
  EXPECT_EQ(templates[0].name(), "Level_00_Level1");
  EXPECT_EQ(templates[8].name(), "Level_08_Level9");
  EXPECT_EQ(templates[9].name(), "Level_09_Level10");
  EXPECT_EQ(templates[10].name(), "Level_10_Preorder");
}

TEST_F(LevelLoopTest, ASavedIndexPlaysOnlyWithinTheLoopAndTheRestPlayByName) {
  struct Case {
    int saved;
    std::string byName;
    std::string played;
  };
  const std::vector<Case> cases = {
      {8, "", Name(8)},
      {9, "", Name(0)},   // a store written by hand: the open level is not a loop index
      {10, "", Name(0)},  // nor the pre-order
      {0, Name(10), Name(10)},
      {2, Name(9), Name(9)},
  };
  WriteElevenLevels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    eng::Prefs::SetInt("CurrentLevel", c.saved);
    LevelManager::templateToPlay = c.byName;
    LoadScene(kGameplay);
    EXPECT_EQ(Playing(), c.played);
    EXPECT_EQ(eng::Prefs::GetInt("CurrentLevel", -1), c.saved) << "choosing a level writes nothing";
  }
}

TEST_F(LevelLoopTest, ALevelWonByNameKeepsTheSavedIndexReportsItsOwnNameAndNextPlaysItAgain) {
  struct Case {
    std::string byName;
    int savedAfter;
    std::string progression;
  };
  WriteElevenLevels();
  for (const Case& c : {Case{"", 4, "Level_3"}, Case{Name(10), 3, Name(10)}, Case{Name(2), 3, Name(2)}}) {
    SCOPED_TRACE(c.progression);
    LevelManager::SetCurrentLevel(3);
    LevelManager::templateToPlay = c.byName;
    LoadScene(kGameplay);
    const std::string first = Playing();
    Seconds(1);
    Popup().ShowLevelComplete(1000);
    EXPECT_EQ(LevelManager::CurrentLevel(), c.savedAfter);
    EXPECT_EQ(Count("progression start \"" + c.progression + "\""), 1);
    EXPECT_EQ(Count("progression complete \"" + c.progression + "\""), 1);

    Tap("LevelCompletePopup/Panel/NextBtn");
    const std::string next = c.byName.empty() ? Name(4) : first;
    EXPECT_GE(FramesUntil([&] { return LevelManager::Instance() && Playing() == next && !Popup().myRender->enabled(); }, 20 * 60), 0)
        << "Next plays " << next;
    analytics_->events.clear();
  }
}

TEST_F(LevelLoopTest, TheIntroTourRunsForTheLevelPlayedNotForTheSavedIndex) {
  struct Case {
    int saved;
    std::string byName;
    bool tour;
  };
  WriteElevenLevels();
  const double fade = 0.5;
  const double tour = LevelManager::kIntroStopSeconds * 5;  // the scene's five stops
  for (const Case& c : {Case{0, "", true}, Case{0, Name(10), false}, Case{3, Name(0), true}, Case{3, "", false}}) {
    SCOPED_TRACE(c.byName + " saved " + std::to_string(c.saved));
    LevelManager::SetCurrentLevel(c.saved);
    LevelManager::templateToPlay = c.byName;
    LoadScene(kGameplay);
    Frames(1);
    auto* level = LevelManager::Instance()->currentPlayingLevel->GetComponent<game::Level>();
    const int frames = FramesUntil([&] { return level->canStartLevel; }, 20 * 60);
    EXPECT_NEAR(frames, (fade + (c.tour ? tour : 0)) * 60, 2);
  }
}

}  // namespace
