// Command-line options of the game program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool checkAssets = false;
  bool help = false;
  std::optional<double> exitAfterSeconds;  // of game time
  std::string dataDir;                     // empty: the default data directory
  std::string assetsDir;                   // empty: the installed assets, else those it was built with
  std::string adServicesFile;              // empty: config/ads_services.json of the assets
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string scene;  // empty: the configured first scene (the gameplay scene with --level)

  // Which level plays.
  std::optional<int> levelIndex;  // stored as the saved level index (0 to 8)
  std::string levelName;          // a level template played in place of the saved index

  // The autoplay bot.
  bool autoplay = false;
  int autoplayLevels = 0;  // > 0: exit after this many level completions

  // The window.
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string screenshotFile;  // a PNG of the frame at atSeconds of game time
  std::string momentsDir;      // with --autoplay: a PNG of every moment the bot sees change
  double atSeconds = 0;        // the screenshot's moment, or where the measurement starts
  int measureFrames = 0;       // > 0: the measurement mode

  // Sessions (app/replay).
  std::string recordFile;
  std::string replayFile;
  std::optional<double> untilSeconds;  // of game time, for a replay

  // Whether the game starts at its configured first scene (the menu): no scene nor level chosen.
  bool startsAtFirstScene() const { return scene.empty() && !levelIndex && levelName.empty(); }
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The game time at which a run in the window ends by itself: --exit-after, else right after a
// screenshot is taken (a replay with --until ends there instead); none: it plays on.
std::optional<double> WindowStopSeconds(const Options& options);
std::string UsageText(const std::string& program);

}  // namespace app
