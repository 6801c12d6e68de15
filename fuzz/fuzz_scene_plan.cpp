// Scene and template files: each input is parsed as a scene and as a template, and what parsed
// is built (field values read, references bound) in a world kept for the whole run, then
// destroyed again. Nothing wakes up.
#include "FuzzFile.h"
#include "FuzzWorld.h"
#include "engine/data/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto kind : {eng::data::PlanKind::Scene, eng::data::PlanKind::Template})
    fuzz::BuildAndDestroy(*eng::data::ParsePlan(text, kind, "Fuzz", "Fuzz.json"));
  return 0;
}
