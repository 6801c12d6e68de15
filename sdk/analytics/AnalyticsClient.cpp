// Names of the analytics enumerations and the dispatch of a tracking answer.
#include "sdk/analytics/AnalyticsClient.h"

#include <array>
#include <cstddef>

namespace sdk {

namespace {

// The name at the enumerator's position; `fallback` for values outside the table.
template <class E, size_t N>
const char* Lookup(const std::array<const char*, N>& names, E value, const char* fallback) {
  // A negative value turns into a huge unsigned index here, so the one upper-bound test covers
  // both ends of the table.
  auto index = static_cast<size_t>(value);
  return index < N ? names[index] : fallback;
}

}  // namespace

const char* NameOf(ProgressionStatus status) {
  // The table follows the enumerators' numbering from 0, so Start = 1 gives "start". The array is
  // a temporary, but the returned pointer stays valid because it points at a string literal.
  return Lookup(std::array{"undefined", "start", "complete", "fail"}, status, "undefined");
}

// ResourceFlow is numbered from 1, so a lookup by position would be off by one; every value but
// Source reads "sink".
const char* NameOf(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

const char* NameOf(AdAction action) {
  return Lookup(std::array{"request", "loaded", "failed show", "show", "clicked"}, action, "unknown");
}

const char* NameOf(AdType type) {
  return Lookup(std::array{"banner", "interstitial", "rewarded video", "app open", "video"}, type, "unknown");
}

const char* NameOf(TrackingAnswer answer) {
  return Lookup(std::array{"not determined", "restricted", "denied", "authorized"}, answer, "unknown");
}

void Tell(TrackingAuthorizationListener& listener, TrackingAnswer answer) {
  // Without a default case, a value outside the four enumerators calls nothing and the listener
  // gets no answer.
  switch (answer) {
    case TrackingAnswer::NotDetermined: return listener.OnTrackingNotDetermined();
    case TrackingAnswer::Restricted: return listener.OnTrackingRestricted();
    case TrackingAnswer::Denied: return listener.OnTrackingDenied();
    case TrackingAnswer::Authorized: return listener.OnTrackingAuthorized();
  }
}

}  // namespace sdk
