// The autoplay bot and the level choice of the command line, on the program itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// Runs the game binary as a child process on a temporary data directory and judges it from
// outside: by exit code, by printed output and by the prefs.json it leaves. RunGame puts the
// binary's path ahead of the arguments and waits for the end. Output whose order matters goes
// through FirstMissingInOrder, the rest through plain searches.
test::ProcessOutcome RunGame(std::vector<std::string> args) {
  args.insert(args.begin(), SM_GAME_BINARY);
  return test::RunToEnd(args, test::EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY"}, {}));
}

// The lines of `output` that contain each of `expected`, in that order; the first missing one.
std::string FirstMissingInOrder(const std::string& output, const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const std::string& line : expected) {
    at = output.find(line, at);
    if (at == std::string::npos) return line;
    // The next search starts behind this match, so order counts: looking for "a" then "b" in "b a"
    // returns "b". An empty result means that all were found.
    at += line.size();
  }
  return "";
}

TEST(Autoplay, FromTheMenuToTheLevelThenTheWatchdogEndsARunWithoutProgress) {
  test::TempDir data;
  // The open level has no objective, so nothing changes once the bot has looked around.
  auto run = RunGame({"--headless", "--autoplay", "--data-dir", data.str(), "--exit-after", "600", "--scene", "1-MainMenu",
                      "--level", "Level_09_Level10"});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_EQ(FirstMissingInOrder(run.output,
                                {"Autoplay: presses PrivacyPolicyPopup/Panel/OkBtn",
                                 "Autoplay: presses MenuCanvas/PlayBtn",
                                 "Autoplay: level \"Level10\" started",
                                 "Autoplay: no progress for 180 s of game time in level \"Level10\"",
                                 "last instruction: none"}),
            "")
      << run.output;
  // The interstitial asked for by Play runs beside the scene load; the bot closes it.
  EXPECT_NE(run.output.find("Autoplay: presses AdsManager/AdOverlay/FullScreenAd/Close"), std::string::npos);
  EXPECT_NE(test::ReadFile(data / "prefs.json").find("\"PrivacyPolicyShown\""), std::string::npos);
}

TEST(Autoplay, ALevelChosenByIndexOrByNameStartsInTheGameplayScene) {
  // The index and the template name must lead to the same level. Each pass gets its own data
  // directory, so nothing saved by the first can help the second.
  for (const char* level : {"0", "Level_00_Level1"}) {
    test::TempDir data;
    auto run = RunGame({"--headless", "--autoplay", "--exit-after", "5", "--data-dir", data.str(), "--level", level});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Autoplay: level \"Level1\" started"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("MenuCanvas/PlayBtn"), std::string::npos) << "no menu on the way";
  }
}

TEST(Autoplay, ALevelIndexIsSavedAsTheCurrentLevel) {
  test::TempDir data;
  // Runs without --autoplay, so the saved index can only come from the command line and not from
  // the bot's play.
  auto run = RunGame({"--headless", "--exit-after", "1", "--data-dir", data.str(), "--level", "6"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The match includes the space after the colon, so it depends on how prefs.json is formatted.
  EXPECT_NE(test::ReadFile(data / "prefs.json").find("\"CurrentLevel\": 6"), std::string::npos);
}

TEST(Autoplay, ALevelTemplateThatDoesNotExistIsNamedWithTheOnesThatDo) {
  test::TempDir data;
  // No --exit-after is given: the unknown name itself has to end the run, with code 1.
  auto run = RunGame({"--headless", "--level", "Level_42", "--data-dir", data.str()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("--level Level_42: no such level template in"), std::string::npos) << run.output;
  // Only the first name in the list is checked, so templates listed after it can be added without
  // touching this test.
  EXPECT_NE(run.output.find("SuperMarket_Levels (there are: Level_00_Level1"), std::string::npos)
      << run.output;
}

}  // namespace
