// Runs the game program itself, as a player or CI would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct Outcome {
  int exitCode;
  std::string output;
};

// Runs the program with `args` (no shell metacharacters in them), output and errors together.
Outcome RunGame(const std::string& args) {
  std::string command = std::string(SM_GAME_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Program, UnknownOptionPrintsUsageAndFails) {
  Outcome o = RunGame("--frobnicate");
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.output.find("unknown option '--frobnicate'"), std::string::npos);
  EXPECT_NE(o.output.find("Usage:"), std::string::npos);
}

TEST(Program, TheShippedAssetsPassTheCheck) {
  Outcome o = RunGame("--check-assets --assets-dir " SM_SOURCE_ASSETS_DIR);
  EXPECT_EQ(o.exitCode, 0) << o.output;
}

TEST(Program, CheckAssetsReportsEveryProblemWithFileAndPlace) {
  Outcome o = RunGame("--check-assets --assets-dir " SM_TEST_DATA_DIR "/engine_data_check");
  EXPECT_EQ(o.exitCode, 1) << o.output;
  EXPECT_NE(o.output.find("problem(s)"), std::string::npos);
  EXPECT_NE(o.output.find(".json: /"), std::string::npos) << o.output;
}

// A copy of the shipped assets with one text replaced in one file.
std::filesystem::path AssetsWith(const test::TempDir& dir, const std::string& file, const std::string& from,
                                 const std::string& to) {
  const auto root = dir.path() / "assets";
  std::filesystem::copy(SM_SOURCE_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
  std::string text = test::ReadFile(root / file);
  text.replace(text.find(from), from.size(), to);
  test::WriteFile(root / file, text);
  return root;
}

// What a level's script relies on and its template lacks is a problem naming the template.
TEST(Program, CheckAssetsNamesWhatALevelTemplateLacks) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* level;
    const char* problem;
  };
  const char* level1 = "Level_00_Level1.json";
  const char* level5 = "Level_04_Level5.json";
  const char* level6 = "Level_05_Level6.json";
  const Case cases[] = {
      {"scenes/2-MainGamePlay.json", R"("product": "Products/P4", "count": 6)", R"("product": "Products/P4", "count": 5)",
       level1, "the level-1 shelf, rack 1 holds 5 product(s); the refill waits for 6 drops"},
      {"CharacterParts/Box.json", R"(,
            {
              "template": "Products/P4",
              "name": "Item5",
              "position": [0.14, -0.12, 0.1],
              "rotation": [0, 90, 0]
            })",
       "", level1, "the player's box, product group 3 holds 5 product(s); the refill waits for 6 drops"},
      {"SuperMarket_Levels/Level_04_Level5.json", R"(, "Level5/Shots/DeliveryIn"])", "]", level5,
       "Level5: levelsCinCams holds 1 shot(s); the script uses 2"},
      {"scenes/2-MainGamePlay.json", R"("components": [{"type": "CollectableGroup"}],)", "", level5,
       "Level5: Boxes (boxesInsideTruck) has no CollectableGroup, so it is never emptied"},
      {"SuperMarket_Levels/Level_04_Level5.json", R"("backDoorIndicator": "Level5/BackDoorIndicator",)", "", level5,
       "Level5: backDoorIndicator is not set"},
      {"SuperMarket_Levels/Level_05_Level6.json", R"(, "Level6/DeliveredBoxes/Box5"])", "]", level6,
       "Level6: allBoxes holds 5 box(es); the level places 6"},
      {"SuperMarket_Levels/Level_05_Level6.json", "StorageShelf/Spots/Spot7", "StorageShelf/Spots/Spot6", level6,
       "Level6: storageBoxesOnShelf has 5 empty spot(s); the level places 6 boxes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    test::TempDir dir;
    Outcome o = RunGame("--check-assets --assets-dir " + AssetsWith(dir, c.file, c.from, c.to).string());
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find(std::string("SuperMarket_Levels/") + c.level + ": " + c.problem), std::string::npos) << o.output;
  }
}

TEST(Program, HeadlessRunStopsAfterTheGivenGameTimeAndKeepsItsData) {
  test::TempDir data;
  Outcome o = RunGame("--headless --exit-after 1 --data-dir " + data.str());
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_NE(o.output.find("Stopped after 60 frames"), std::string::npos) << o.output;
  EXPECT_TRUE(std::filesystem::exists(data / "game.log"));
  EXPECT_NE(test::ReadFile(data / "analytics.jsonl").find("\"initialize\""), std::string::npos);
}

}  // namespace
