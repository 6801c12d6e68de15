// Templates that instance each other: the input is up to four template files, Fuzz/T0 to
// Fuzz/T3, separated by lines of "---"; T0 is parsed as a template (its instances load the others
// through the template cache, so they nest, repeat and refer to themselves), built and destroyed
// again. A build never makes more objects than the plan counted, nor more than one file may
// expand to.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "FuzzFile.h"
#include "FuzzWorld.h"
#include "engine/data/Assets.h"
#include "engine/data/Parser.h"
#include "engine/data/Resources.h"

namespace {

constexpr std::string_view kSeparator = "\n---\n";
constexpr int kFiles = 4;

// Writes the parts as the files; the first part's text is returned.
std::string_view WriteTemplates(std::string_view text, const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "Fuzz");
  std::string_view first;
  for (int i = 0; i < kFiles; ++i) {
    const size_t end = std::min(text.find(kSeparator), text.size());
    const std::string_view part = text.substr(0, end);
    if (i == 0) first = part;
    std::ofstream(root / "Fuzz" / ("T" + std::to_string(i) + ".json"), std::ios::binary | std::ios::trunc)
        .write(part.data(), static_cast<std::streamsize>(part.size()));
    text = text.substr(std::min(text.size(), end + kSeparator.size()));
  }
  return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto root = fuzz::ScratchFolder() / "assets";
  eng::data::Assets::SetRoot(root);
  eng::data::Resources::ClearCache();
  const std::string_view first = WriteTemplates(std::string_view(reinterpret_cast<const char*>(data), size), root);
  auto plan = eng::data::ParsePlan(first, eng::data::PlanKind::Template, "T0", "Fuzz/T0.json");
  const size_t built = fuzz::BuildAndDestroy(*plan);
  if (built > plan->objectCount || built > eng::data::kMaxPlanObjects) std::abort();
  return 0;
}
