// assets/config/links.json: the outbound links.
#include "FuzzFile.h"
#include "game/core/SharedPref.h"

// Returns 0 whatever LoadLinks makes of the input; only a crash is a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  game::SharedPref::LoadLinks(fuzz::WriteInput("links.json", data, size));
  return 0;
}
