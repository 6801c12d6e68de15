// The stand-ins' shared screen: at most one full-screen ad open at a time (across both
// networks) and any number of banners. The stand-ins change it from the timeline's thread; the
// main thread reads it through AdDisplay. A countdown is counted on the timeline.
#pragma once

#include <functional>
#include <mutex>

#include "sdk/ads/AdDisplay.h"
#include "sdk/ads/StandInTimeline.h"

namespace sdk {

class AdScreen : public AdDisplay {
 public:
  explicit AdScreen(StandInTimeline& timeline) : timeline_(timeline) {}

  AdScreenState State() const override;
  void PressClose() override;

  // False when another full-screen ad is open. `onClosePressed` runs on the timeline when the
  // player presses the close button once the ad is closable. Returns a token for the calls below.
  bool Open(FullScreenAdView view, double length, std::function<void()> onClosePressed, uint64_t& token);
  void MarkClosable(uint64_t token);
  void Close(uint64_t token);

  uint64_t AddBanner(BannerAdView view);
  void RemoveBanner(uint64_t id);

 private:
  struct OpenAd {
    uint64_t token = 0;
    FullScreenAdView view;
    double endsAt = 0;
    std::function<void()> onClosePressed;
  };

  StandInTimeline& timeline_;
  mutable std::mutex mutex_;
  std::optional<OpenAd> open_;
  std::vector<BannerAdView> banners_;
  uint64_t nextId_ = 1;
};

}  // namespace sdk
