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

TEST(Program, HeadlessRunStopsAfterTheGivenGameTimeAndKeepsItsData) {
  test::TempDir data;
  Outcome o = RunGame("--headless --exit-after 1 --data-dir " + data.str());
  EXPECT_EQ(o.exitCode, 0) << o.output;
  EXPECT_NE(o.output.find("Stopped after 60 frames"), std::string::npos) << o.output;
  EXPECT_TRUE(std::filesystem::exists(data / "game.log"));
  EXPECT_NE(test::ReadFile(data / "analytics.jsonl").find("\"initialize\""), std::string::npos);
}

}  // namespace
