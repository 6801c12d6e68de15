// The process-wide analytics client.
#include "sdk/analytics/Analytics.h"

#include <utility>

namespace sdk {

// Keeps the client in a function-local static built on first use, so Client() has an object to
// return before any Use(); Use() puts a dropping client in place of null.
std::shared_ptr<AnalyticsClient>& Analytics::Slot() {
  static std::shared_ptr<AnalyticsClient> client = std::make_shared<DroppingAnalyticsClient>();
  return client;
}

AnalyticsClient& Analytics::Client() { return *Slot(); }

std::shared_ptr<AnalyticsClient> Analytics::Use(std::shared_ptr<AnalyticsClient> client) {
  if (!client) client = std::make_shared<DroppingAnalyticsClient>();
  return std::exchange(Slot(), std::move(client));
}

}  // namespace sdk
