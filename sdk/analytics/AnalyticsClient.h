// The analytics service as the game sees it: start-up, the tracking-authorisation request that
// iOS asks for, and the four kinds of events. A real client library or a local stand-in
// implements it; the game reaches the one in force through `sdk::Analytics` (Analytics.h).
#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// The service's own numbering, which the game passes through as an integer.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
// Source: currency gained; sink: currency spent.
enum class ResourceFlow { Source = 1, Sink = 2 };
enum class AdAction { Request, Loaded, FailedShow, Show, Clicked };
enum class AdType { Banner, Interstitial, RewardedVideo, AppOpen, Video };

// The user's answer to the system's tracking prompt.
enum class TrackingAnswer { NotDetermined, Restricted, Denied, Authorized };

// Lower-case names as the event files show them ("start", "sink", "failed show", "rewarded video").
const char* NameOf(ProgressionStatus status);
const char* NameOf(ResourceFlow flow);
const char* NameOf(AdAction action);
const char* NameOf(AdType type);
const char* NameOf(TrackingAnswer answer);

// Told the answer to a tracking-authorisation request; one callback per request.
class TrackingAuthorizationListener {
 public:
  virtual ~TrackingAuthorizationListener() = default;
  virtual void OnTrackingNotDetermined() = 0;
  virtual void OnTrackingRestricted() = 0;
  virtual void OnTrackingDenied() = 0;
  virtual void OnTrackingAuthorized() = 0;
};

// Calls the callback of `listener` that stands for `answer`.
void Tell(TrackingAuthorizationListener& listener, TrackingAnswer answer);

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Shows the tracking prompt and answers through `listener`, which must outlive the answer.
  virtual void RequestTrackingAuthorization(TrackingAuthorizationListener& listener) = 0;

  virtual void NewDesignEvent(const std::string& eventId) = 0;
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewAdEvent(AdAction action, AdType adType, const std::string& network,
                          const std::string& placement) = 0;
  // The revenue of one paid ad impression (in millionths of `currency`), as the service's own
  // impression listeners report it (AdmobImpressionListener.h).
  virtual void NewAdImpressionEvent(const std::string& network, const std::string& adUnitId, int64_t valueMicros,
                                    const std::string& currency) = 0;
};

}  // namespace sdk
