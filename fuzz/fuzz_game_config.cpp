// assets/config/game.json: the first scene and the layer names.
#include "FuzzFile.h"
#include "app/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  app::GameConfig config;
  app::LoadGameConfig(fuzz::WriteInput("game.json", data, size), config);
  return 0;
}
