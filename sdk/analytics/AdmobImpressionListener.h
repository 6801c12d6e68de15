// The analytics service's listener for AdMob impression revenue: subscribed to a loaded ad (or a
// new banner) with its ad unit, it reports every paid impression of that ad to the analytics
// client in force as an impression event of the network "Admob". The ad's paid handler is
// replaced; it runs on whatever thread the ad reports on, so callers that need the main thread
// pass a source that brings the report there.
#pragma once

#include <string>

#include "sdk/ads/AdmobClient.h"

namespace sdk {

class AdmobImpressionListener {
 public:
  static void Subscribe(const std::string& adUnitId, admob::PaidEventSource& ad);
};

}  // namespace sdk
