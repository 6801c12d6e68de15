// The game program: reads the command line, sets up logging, the data directory, preferences,
// the outside services and the world, then runs the game (or checks the assets) and shuts down
// in order, so nothing reported before a clean exit is lost.
#pragma once

#include <string>
#include <vector>

namespace app {

int RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace app
