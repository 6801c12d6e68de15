// assets/config/ads.json: the publisher's ad identifiers.
#include "FuzzFile.h"
#include "game/services/AdsPublisherConfig.h"

// Clear follows each Load so that one input's identifiers do not carry over into the next run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  game::AdsPublisherConfig::Load(fuzz::WriteInput("ads.json", data, size));
  game::AdsPublisherConfig::Clear();
  return 0;
}
