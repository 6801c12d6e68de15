// A whole run of the game program played by the autoplay bot, headless, and what it left: the
// bot's transcript of what it saw and did ("Autoplay: ..." lines), the saved preferences and the
// analytics events. Story tests assert on these as a player and the store would see them.
//
//   auto run = test::StoryRun::Play({"--scene", "1-MainMenu", "--level", "1", "--autoplay-levels", "1"});
//   EXPECT_EQ(run.Said("instruction"), (std::vector<std::string>{"Open store And deal with a customer.", ...}));
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace test {

struct StoryRun {
  // Runs `supermarket --headless --autoplay` with `args`, a fresh data directory (holding the
  // preferences `savedPrefs`, as an earlier run would have left them) and the assets in
  // `assetsDir`, and reads back what it left. Every "[error]" or "[warning]" line of the run
  // fails the test unless it contains one of the texts `expectedProblems` allows (a missing
  // controller or a broken reference shows at once).
  static StoryRun Play(const std::vector<std::string>& args,
                       const std::filesystem::path& assetsDir = SM_SOURCE_ASSETS_DIR,
                       const nlohmann::json& savedPrefs = nlohmann::json::object(),
                       const std::vector<std::string>& expectedProblems = {});

  // The run's "[error]" and "[warning]" lines that contain none of `expected`.
  std::vector<std::string> UnexpectedProblems(const std::vector<std::string>& expected) const;

  // The quoted texts of the bot's lines of one kind, in order: "instruction", "line", "sees".
  std::vector<std::string> Said(std::string_view kind) const;
  // The bot's lines (without "Autoplay: ") that begin with `start`, in order.
  std::vector<std::string> Lines(std::string_view start) const;
  // Analytics events with these fields, e.g. {{"kind", "progression"}, {"status", "complete"}}.
  int CountEvents(const nlohmann::json& fields) const;
  // The first "Autoplay: " line containing `text` comes before the first containing `later`.
  bool InOrder(std::string_view text, std::string_view later) const;

  int exitCode = -1;
  std::string output;
  std::vector<std::string> transcript;  // the bot's lines, without "Autoplay: "
  nlohmann::json prefs;                 // the preference store it saved
  std::vector<nlohmann::json> analytics;
};

}  // namespace test
