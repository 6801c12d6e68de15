// consent.json in the data directory: the stored consent answer.
#include "FuzzFile.h"
#include "sdk/ads/StandInTimeline.h"
#include "sdk/consent/LocalConsent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  sdk::StandInTimeline timeline;
  sdk::LocalConsent consent(timeline, {}, fuzz::WriteInput("consent.json", data, size), false);
  consent.CanRequestAds();
  return 0;
}
