// The ad staging file (assets/config/ads_services.json or --ad-services FILE).
#include "FuzzFile.h"
#include "sdk/ads/AdServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  sdk::LoadAdServicesConfig(fuzz::WriteInput("ads_services.json", data, size));
  return 0;
}
