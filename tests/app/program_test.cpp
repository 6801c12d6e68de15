// Runs the game program itself, as a player or CI would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

// The exit code is -1 when the program did not exit normally, for instance when a signal ended it.
struct Outcome {
  int exitCode;
  std::string output;
};

// Runs the program with `args` (no shell metacharacters in them), output and errors together.
Outcome RunGame(const std::string& args) {
  // The command goes through a shell, which splits the arguments at spaces and sends errors into
  // the same pipe as the output.
  std::string command = std::string(SM_GAME_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  // Closed only after reading to the end, so the program can write all its output first. The
  // result is a wait status, from which the exit code must be extracted.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A wrong command line exits with 2, which sets it apart from the 1 that failed asset checks give.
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
  // The pattern expects the file name to be followed by a place inside it that starts with a
  // slash.
  EXPECT_NE(o.output.find(".json: /"), std::string::npos) << o.output;
}

// A copy of the shipped assets with one text replaced in one file.
std::filesystem::path AssetsWith(const test::TempDir& dir, const std::string& file, const std::string& from,
                                 const std::string& to) {
  // This folder must not exist yet, so each call needs a fresh temporary directory.
  const auto root = dir.path() / "assets";
  std::filesystem::copy(SM_SOURCE_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
  std::string text = test::ReadFile(root / file);
  // Only the first match is replaced. If the text is not in the file, find returns npos and
  // replace throws, so a case that no longer fits the assets fails and does not pass unnoticed.
  text.replace(text.find(from), from.size(), to);
  test::WriteFile(root / file, text);
  return root;
}

// One text of one shipped file changed, and the problem the asset check must then report.
struct CheckCase {
  const char* file;
  const char* from;
  const char* to;
  const char* problem;
};

void ExpectCheckReports(const CheckCase& c, const std::string& reportedFile) {
  SCOPED_TRACE(c.problem);
  test::TempDir dir;
  Outcome o = RunGame("--check-assets --assets-dir " + AssetsWith(dir, c.file, c.from, c.to).string());
  EXPECT_EQ(o.exitCode, 1) << o.output;
  EXPECT_NE(o.output.find(reportedFile + ": " + c.problem), std::string::npos) << o.output;
}

TEST(Program, CheckAssetsNamesALevelWhoseRefillCannotReachSixDrops) {
  const CheckCase cases[] = {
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
  for (const CheckCase& c : cases) ExpectCheckReports(c, "SuperMarket_Levels/Level_00_Level1.json");
}

TEST(Program, CheckAssetsNamesWhatTheLaterLevelsScriptsWouldMiss) {
  const CheckCase cases[] = {
      {"SuperMarket_Levels/Level_08_Level9.json", R"("name": "TrashBinArea",
      "active": false,)", R"("name": "TrashBinArea",)",
       "trashboxIndicator is active on the template; the script shows it at its step"},
      {"SuperMarket_Levels/Level_08_Level9.json", R"("OnActionPerform": [{"target": "Level9/Trash/Piece3", "method": "GameObject.SetActive", "argument": false}])",
       R"("enabled": true)", "trashItems[3] ('Piece3') has no interaction that hides it (OnActionPerform: GameObject.SetActive false on itself), so it "
       "can never be picked up"},
      {"SuperMarket_Levels/Level_10_Preorder.json", R"(,
        "Level_Preorder/Shots/BillingScreen")", "", "level1Cams holds 8 entries; the script uses 9"},
  };
  for (const CheckCase& c : cases) ExpectCheckReports(c, c.file);
}

// A change whose problem is reported for `level`, the template whose script relies on what it
// takes away (even when that lies in another file).
struct ShortTemplate {
  const char* level;
  CheckCase change;
};

constexpr const char* kLevel5 = "SuperMarket_Levels/Level_04_Level5.json";
constexpr const char* kLevel6 = "SuperMarket_Levels/Level_05_Level6.json";

// What the delivery levels' scripts rely on, each taken away in turn; the problem names the
// level's template even when the missing piece lies in the gameplay scene.
TEST(Program, CheckAssetsNamesWhatTheDeliveryLevelsScriptsWouldMiss) {
  const ShortTemplate cases[] = {
      {kLevel5, {kLevel5, R"(, "Level5/Shots/DeliveryIn"])", "]", "levelsCinCams holds 1 entry; the script uses 2"}},
      {kLevel5, {"scenes/2-MainGamePlay.json", R"("components": [{"type": "CollectableGroup"}],)", "",
                 "Boxes (boxesInsideTruck) has no CollectableGroup, so it is never emptied"}},
      {kLevel5, {kLevel5, R"("backDoorIndicator": "Level5/BackDoorIndicator",)", "", "backDoorIndicator is not set"}},
      {kLevel6, {kLevel6, R"(, "Level6/DeliveredBoxes/Box5"])", "]", "allBoxes holds 5 entries; the script uses 6"}},
      {kLevel6, {kLevel6, "StorageShelf/Spots/Spot7", "StorageShelf/Spots/Spot6",
                 "storageBoxesOnShelf has 5 empty spot(s); the level places 6 boxes"}},
  };
  for (const ShortTemplate& c : cases) ExpectCheckReports(c.change, c.level);
}

constexpr const char* kLevel7 = "SuperMarket_Levels/Level_06_Level7.json";
constexpr const char* kLevel8 = "SuperMarket_Levels/Level_07_Level8.json";

// What the scripts of Levels 7 and 8 rely on, each taken away in turn.
const ShortTemplate kShortTemplates[] = {
    {kLevel7, {kLevel7, R"("Level7/Shots/WaitingCustomers", "Level7/Shots/CloserOnThem")", R"("Level7/Shots/WaitingCustomers")",
     "levelsCinCams holds 1 entry; the script uses 2"}},
    {kLevel7, {kLevel7, R"(["P4", "P1", "P3", "P5"])", R"(["P4", "P1", "P3"])",
     "female_2's basket holds 4 products and its list 3"}},
    {kLevel7, {kLevel7, R"("maleCustomersProductIds": ["P8")", R"("maleCustomersProductIds": ["P1")",
     "male_2's trolley product 0 is 'P8', its list says P1"}},
    {kLevel7, {kLevel7, R"("storeOutSidePoint": "Level7/StoreOutSidePoint",)", "", "storeOutSidePoint is not set"}},
    {kLevel7, {"CharacterParts/Basket.json", R"({"template": "Products/P5", )", R"({"template": "Products/P5", "name": "Coffee", )",
     "female_2's basket product 3 is 'Coffee', its list says P5"}},
    {kLevel8, {kLevel8, R"(["Level8/Boxes/Box0", "Level8/Boxes/Box1", "Level8/Boxes/Box2"])",
     R"(["Level8/Boxes/Box0", "Level8/Boxes/Box1"])", "boxesOnStorage holds 2 entries; the script uses 3"}},
    {kLevel8, {kLevel8, R"(,
            {"template": "CharacterParts/Indicator", "name": "Marker", "active": false, "position": [0, 1.3, 0]})",
     "", "boxesOnStorage[0] has 1 child; the script uses child 1"}},
    {kLevel8, {kLevel8, R"({"type": "BoxCollider", "enabled": false, )", R"({"type": "BoxCollider", )",
     "boxesOnStorage[0]'s box collider starts enabled; it is enabled in the box's own pass"}},
    {kLevel8, {kLevel8, R"(["P1", "P3", "P6"])", R"(["P1", "P3"])", "productsToFill holds 2 entries; the script uses 3"}},
    {kLevel8, {kLevel8, R"("Level8/Shots/Shelf2Approach",
        "Level8/Shots/Shelf2Close")",
     R"("Level8/Shots/Shelf2Approach")", "levelsCinCams holds 5 entries; the script uses 6"}},
    {kLevel8, {"scenes/2-MainGamePlay.json", R"(, "Level8Shelves/Shelf2"])", "]",
     "the ProductManager's level8ProductShelfs holds 2 entries; the script uses 3"}},
    {kLevel8, {"scenes/2-MainGamePlay.json", R"("Products/P3", "count": 6, "spacing": 0.22, "lodDistance": 0)",
     R"("Products/P3", "count": 5, "spacing": 0.22, "lodDistance": 0)",
     "the level-8 shelf 1, rack 1 holds 5 product(s); the refill waits for 6 drops"}},
    {kLevel8, {"scenes/2-MainGamePlay.json", R"("name": "DropPoint", "tag": "Dropable", )", R"("name": "DropPoint", )",
     "the level-8 shelf 0, rack 1 has no drop point (a child tagged Dropable)"}},
    {kLevel8, {"CharacterParts/Box.json", R"("name": "P3",
          "active": false,
          "tag": "Pickable",)",
     R"("name": "P3",
          "active": false,)",
     "the player's box, product group P3 is not tagged Pickable"}},
};

TEST(Program, CheckAssetsNamesWhatTheScriptsOfLevelsSevenAndEightLack) {
  for (const ShortTemplate& c : kShortTemplates) ExpectCheckReports(c.change, c.level);
}

TEST(Program, AShortStoryTemplateIsNamedAtRunTimeAndItsScriptDoesNotStart) {
  const CheckCase& c = kShortTemplates[5].change;  // two supply boxes for three shelves
  test::TempDir dir;
  const auto assets = AssetsWith(dir, c.file, c.from, c.to);
  Outcome o = RunGame("--headless --level 7 --exit-after 5 --assets-dir " + assets.string() + " --data-dir " +
                      (dir.path() / "data").string());
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_NE(o.output.find(std::string("[error] Level 'Level8': ") + c.problem + "; the level is not played."), std::string::npos)
      << o.output;
}

TEST(Program, CheckAssetsNamesWhatLevelThreesScriptReadsAndItsTemplateLacks) {
  const char* file = "SuperMarket_Levels/Level_02_Level3.json";
  const CheckCase cases[] = {
      {file, R"(,
                        {"template": "Products/P8", "name": "Detergent", "active": false, "position": [0.11, 0, 0.05]})",
       "", "the customer's basket holds 2 product(s); the level adds 3 to it"},
      {file, R"("Level3/Markers/ChipsSection",)", "", "destinationIndicators holds 3 entries; the script uses 4"},
      {file, R"("collectedFlyBar": "Level3/CollectedFly",)", "", "collectedFlyBar is not set"},
  };
  for (const CheckCase& c : cases) ExpectCheckReports(c, file);
}

TEST(Program, CheckAssetsNamesWhatKeepsLevel4FromBeingPlayedThrough) {
  const char* file = "SuperMarket_Levels/Level_03_Level4.json";
  const CheckCase cases[] = {
      {file, R"("argument": false}])", R"("argument": true}])",
       "scanBtn's click does not hide it (onClick: GameObject.SetActive false on itself); the level waits for that"},
      {file, R"(,
        "Level4/Shots/Cam3Aisle2")", "", "levelsCinCams holds 5 entries; the script uses 6"},
  };
  for (const CheckCase& c : cases) ExpectCheckReports(c, file);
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
  // One second of game time makes 60 frames, so a headless run advances by a sixtieth of a second
  // per frame and not by the real clock.
  EXPECT_NE(o.output.find("Stopped after 60 frames"), std::string::npos) << o.output;
  EXPECT_TRUE(std::filesystem::exists(data / "game.log"));
  EXPECT_NE(test::ReadFile(data / "analytics.jsonl").find("\"initialize\""), std::string::npos);
}

}  // namespace
