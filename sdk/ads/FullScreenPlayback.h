// One showing of a full-screen ad by a stand-in, as its behaviour says: it opens after the show
// delay (or fails to show), may be clicked, counts down its length, earns its reward when the
// countdown ends, and is closed by the simulated viewer or by the player's close button.
#pragma once

#include <functional>
#include <string>

#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdServicesConfig.h"
#include "sdk/ads/StandInTimeline.h"

namespace sdk {

// Told on the timeline's thread; any may be empty.
struct PlaybackHooks {
  std::function<void(const std::string& error)> failedToShow;
  std::function<void()> opened;
  std::function<void()> clicked;
  std::function<void()> rewardEarned;              // once per report, in the configured order
  std::function<void(bool countdownOver)> closed;  // countdownOver: watched to the end
};

void PlayFullScreenAd(StandInTimeline& timeline, AdScreen& screen, const FullScreenBehaviour& behaviour,
                      FullScreenAdView view, PlaybackHooks hooks);

}  // namespace sdk
