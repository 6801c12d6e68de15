// An analytics client that records every call as a short line of text, for tests that check
// what the game reports, and a guard that puts it in force for one test:
//   initialize
//   tracking request                  (the listener waits in `trackingListener` for the test)
//   design "Play Button Clicked"
//   progression start "Level_0"
//   resource sink "Cash" 500 "" ""
//   ad request banner "Admob" "unit-id"
//   impression "Admob" "unit-id" 1500 "USD"
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

namespace test {

class RecordingAnalytics : public sdk::AnalyticsClient {
 public:
  void Initialize() override {
    initialized = true;
    events.push_back("initialize");
  }
  bool IsInitialized() const override { return initialized; }
  void RequestTrackingAuthorization(sdk::TrackingAuthorizationListener& listener) override {
    trackingListener = &listener;
    events.push_back("tracking request");
  }
  void NewDesignEvent(const std::string& eventId) override { events.push_back("design " + Q(eventId)); }
  void NewProgressionEvent(sdk::ProgressionStatus status, const std::string& progression) override {
    events.push_back(std::string("progression ") + sdk::NameOf(status) + " " + Q(progression));
  }
  void NewResourceEvent(sdk::ResourceFlow flow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override {
    events.push_back(std::string("resource ") + sdk::NameOf(flow) + " " + Q(currency) + " " + Amount(amount) +
                     " " + Q(itemType) + " " + Q(itemId));
  }
  void NewAdEvent(sdk::AdAction action, sdk::AdType adType, const std::string& network,
                  const std::string& placement) override {
    events.push_back(std::string("ad ") + sdk::NameOf(action) + " " + sdk::NameOf(adType) + " " + Q(network) +
                     " " + Q(placement));
  }

  void NewAdImpressionEvent(const std::string& network, const std::string& adUnitId, int64_t valueMicros,
                            const std::string& currency) override {
    events.push_back("impression " + Q(network) + " " + Q(adUnitId) + " " + std::to_string(valueMicros) + " " +
                     Q(currency));
  }

  std::vector<std::string> events;
  bool initialized = false;
  sdk::TrackingAuthorizationListener* trackingListener = nullptr;

 private:
  static std::string Q(const std::string& text) { return "\"" + text + "\""; }
  static std::string Amount(double amount) {
    return std::trunc(amount) == amount ? std::to_string(static_cast<int64_t>(amount))
                                        : std::to_string(amount);
  }
};

// Puts a fresh RecordingAnalytics in force and restores the previous client afterwards.
class ScopedAnalytics {
 public:
  ScopedAnalytics()
      : recorder_(std::make_shared<RecordingAnalytics>()), previous_(sdk::Analytics::Use(recorder_)) {}
  ~ScopedAnalytics() { sdk::Analytics::Use(previous_); }
  ScopedAnalytics(const ScopedAnalytics&) = delete;
  ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;

  RecordingAnalytics& operator*() { return *recorder_; }
  RecordingAnalytics* operator->() { return recorder_.get(); }

 private:
  std::shared_ptr<RecordingAnalytics> recorder_;
  std::shared_ptr<sdk::AnalyticsClient> previous_;
};

}  // namespace test
