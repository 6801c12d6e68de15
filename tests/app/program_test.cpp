// Runs the game program itself, as a player or CI would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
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

TEST(Program, CheckAssetsNamesALevelWhoseRefillCannotReachSixDrops) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* problem;
  };
  const Case cases[] = {
      {"scenes/2-MainGamePlay.json", R"("product": "Products/P4", "count": 6)", R"("product": "Products/P4", "count": 5)",
       "the level-1 shelf, rack 1 holds 5 product(s); the refill waits for 6 drops"},
      {"CharacterParts/Box.json", R"(,
            {
              "template": "Products/P4",
              "name": "Item5",
              "position": [0.14, -0.12, 0.1],
              "rotation": [0, 90, 0]
            })",
       "", "the player's box, product group 3 holds 5 product(s); the refill waits for 6 drops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempDir dir;
    Outcome o = RunGame("--check-assets --assets-dir " + AssetsWith(dir, c.file, c.from, c.to).string());
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find(std::string("SuperMarket_Levels/Level_00_Level1.json: ") + c.problem), std::string::npos) << o.output;
  }
}

// Count of non-overlapping occurrences of `what` in `text`.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

TEST(Program, CheckAssetsNamesEveryShotThatClipsOrMissesItsBubble) {
  test::TempDir dir;
  const auto root = dir.path() / "assets";
  std::filesystem::copy(SM_SOURCE_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(SM_TEST_DATA_DIR "/shot_check/Level_09_ClippedShots.json",
                             root / "SuperMarket_Levels" / "Level_09_ClippedShots.json");
  Outcome o = RunGame("--check-assets --assets-dir " + root.string());
  EXPECT_EQ(o.exitCode, 1) << o.output;
  const std::string file = "SuperMarket_Levels/Level_09_ClippedShots.json: ";
  struct Case {
    const char* problem;
    size_t times;
  };
  const Case cases[] = {
      {"shot 'ClippedShots/Shots/InWall' has the camera inside 'World/Store/Walls/WestWall'", 1},
      // once: the second path cuts to the inside shot
      {"the blend from shot 'ClippedShots/Shots/Outside' to 'ClippedShots/Shots/Inside' passes through "
       "'World/Store/Walls/FrontWallMiddle'",
       1},
      {"shot 'ClippedShots/Shots/MissesSeatedSpeaker' does not show the bubble 'ClippedShots/Speaker/Bubble' whole", 1},
      {"shot 'ClippedShots/Shots/FramesSpeaker'", 0},
      {"shot 'ClippedShots/Shots/Outside'", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Occurrences(o.output, file + c.problem), c.times) << c.problem << "\n" << o.output;
  EXPECT_NE(o.output.find(": 3 problem(s)"), std::string::npos) << o.output;  // the shipped assets have none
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
