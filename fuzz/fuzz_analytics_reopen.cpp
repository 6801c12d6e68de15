// analytics.jsonl as a start finds it, whatever an earlier run (or a kill, or a full disk) left:
// opening it and appending an event keeps every whole line there was, cuts off only a torn last
// line, and leaves the new event on a line of its own at the end.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "FuzzFile.h"
#include "engine/core/RegularFile.h"
#include "sdk/analytics/FileAnalyticsClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string before(reinterpret_cast<const char*>(data), size);
  const auto file = fuzz::WriteInput("analytics.jsonl", data, size);
  sdk::FileAnalyticsClient(file, {std::chrono::hours(24), sdk::TrackingAnswer::Authorized}).NewDesignEvent("fuzz");
  std::string after;
  if (!eng::ReadRegularFile(file, after, size + 4096).ok) std::abort();
  const size_t kept = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
  if (after.compare(0, kept, before, 0, kept) != 0 || after.empty() || after.back() != '\n') std::abort();
  if (nlohmann::json::parse(after.substr(kept))["eventId"] != "fuzz") std::abort();
  return 0;
}
