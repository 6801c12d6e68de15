// Reports each paid AdMob impression of a subscribed ad to the analytics client in force.
#include "sdk/analytics/AdmobImpressionListener.h"

#include "sdk/analytics/Analytics.h"

namespace sdk {

void AdmobImpressionListener::Subscribe(const std::string& adUnitId, admob::PaidEventSource& ad) {
  ad.SetPaidHandler([adUnitId](const admob::AdValue& value) {
    Analytics::Client().NewAdImpressionEvent("Admob", adUnitId, value.valueMicros, value.currencyCode);
  });
}

}  // namespace sdk
