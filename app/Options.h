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
  std::string assetsDir;                   // empty: the assets the program was built with
  uint64_t seed = 1;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

}  // namespace app
