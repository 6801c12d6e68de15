// The analytics client in force for the whole process, so that static game code can report
// events. The program puts its client in force at start-up; until then events go to a client
// that drops them. Main thread only.
#pragma once

#include <memory>

#include "sdk/analytics/AnalyticsClient.h"

namespace sdk {

class Analytics {
 public:
  static AnalyticsClient& Client();
  // Puts `client` in force (null: a client that drops events) and returns the one it replaces.
  static std::shared_ptr<AnalyticsClient> Use(std::shared_ptr<AnalyticsClient> client);

 private:
  static std::shared_ptr<AnalyticsClient>& Slot();
};

// Drops every event; answers a tracking request at once with "not determined".
class DroppingAnalyticsClient : public AnalyticsClient {
 public:
  void Initialize() override { initialized_ = true; }
  bool IsInitialized() const override { return initialized_; }
  void RequestTrackingAuthorization(TrackingAuthorizationListener& listener) override {
    Tell(listener, TrackingAnswer::NotDetermined);
  }
  void NewDesignEvent(const std::string&) override {}
  void NewProgressionEvent(ProgressionStatus, const std::string&) override {}
  void NewResourceEvent(ResourceFlow, const std::string&, double, const std::string&,
                        const std::string&) override {}
  void NewAdEvent(AdAction, AdType, const std::string&, const std::string&) override {}
  void NewAdImpressionEvent(const std::string&, const std::string&, int64_t, const std::string&) override {}

 private:
  bool initialized_ = false;
};

}  // namespace sdk
