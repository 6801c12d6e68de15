// Names and screen anchors of the ad services' enumerations.
#include <array>
#include <cstddef>

#include "sdk/ads/AdmobClient.h"
#include "sdk/ads/ScreenAnchor.h"
#include "sdk/ads/UnityAdsClient.h"

namespace sdk {

namespace {

// Maps the ad services' enumerations to texts and to places on the screen. Each network's AnchorOf
// turns its own position type into the shared ScreenAnchor, which PointOf then turns into a pair
// of fractions. Values outside the enumerations get a fallback instead of failing.
template <class E, size_t N>
const char* Lookup(const std::array<const char*, N>& names, E value) {
  // A negative value becomes a very large index, so the one upper bound check covers both ends.
  auto index = static_cast<size_t>(value);
  return index < N ? names[index] : "UNKNOWN";
}

}  // namespace

// The first number runs from 0 at the left to 1 at the right, the second from 0 at the bottom to 1
// at the top, so AdMob's Bottom becomes BottomCenter and then {0.5, 0}.
AnchorPoint PointOf(ScreenAnchor anchor) {
  switch (anchor) {
    case ScreenAnchor::TopLeft: return {0, 1};
    case ScreenAnchor::TopCenter: return {0.5f, 1};
    case ScreenAnchor::TopRight: return {1, 1};
    case ScreenAnchor::Center: return {0.5f, 0.5f};
    case ScreenAnchor::BottomLeft: return {0, 0};
    case ScreenAnchor::BottomCenter: return {0.5f, 0};
    case ScreenAnchor::BottomRight: return {1, 0};
  }
  return {};
}

namespace admob {

ScreenAnchor AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return ScreenAnchor::TopCenter;
    case AdPosition::Bottom: return ScreenAnchor::BottomCenter;
    case AdPosition::TopLeft: return ScreenAnchor::TopLeft;
    case AdPosition::TopRight: return ScreenAnchor::TopRight;
    case AdPosition::BottomLeft: return ScreenAnchor::BottomLeft;
    case AdPosition::BottomRight: return ScreenAnchor::BottomRight;
    case AdPosition::Center: return ScreenAnchor::Center;
  }
  // Reached only by a value that is none of the enumerators.
  return ScreenAnchor::TopCenter;
}

}  // namespace admob

namespace unity {

const char* NameOf(InitializationError error) {
  // Texts are picked by position, so they must stand in the order of the enumerators' values.
  return Lookup(std::array{"UNKNOWN", "INTERNAL_ERROR", "INVALID_ARGUMENT", "AD_BLOCKER_DETECTED"}, error);
}

ScreenAnchor AnchorOf(BannerPosition position) {
  switch (position) {
    case BannerPosition::TOP_LEFT: return ScreenAnchor::TopLeft;
    case BannerPosition::TOP_CENTER: return ScreenAnchor::TopCenter;
    case BannerPosition::TOP_RIGHT: return ScreenAnchor::TopRight;
    case BannerPosition::BOTTOM_LEFT: return ScreenAnchor::BottomLeft;
    case BannerPosition::BOTTOM_CENTER: return ScreenAnchor::BottomCenter;
    case BannerPosition::BOTTOM_RIGHT: return ScreenAnchor::BottomRight;
    case BannerPosition::CENTER: return ScreenAnchor::Center;
  }
  return ScreenAnchor::TopCenter;
}

}  // namespace unity

}  // namespace sdk
