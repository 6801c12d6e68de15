// The local stand-ins of every outside ad service, set up from one configuration
// (AdServicesConfig.h) and sharing one timeline and one screen. It takes part in the frame:
// at the start of each frame it applies the configured network staging to the world's
// reachability and advances the timeline to the world's real time, so the stand-ins answer on
// their thread, reproducibly, before the game's updates of that frame.
//
//   auto services = std::make_shared<sdk::LocalAdServices>(config, dataDir);
//   sdk::AdServices::Use(services->clients());
//   world.AddSystem(services.get());
//
// Keep it alive while its clients are in force.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/FrameSystem.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AdServicesConfig.h"
#include "sdk/ads/LocalAdmob.h"
#include "sdk/ads/LocalUnityAds.h"
#include "sdk/ads/StandInTimeline.h"
#include "sdk/consent/LocalConsent.h"

namespace sdk {

class LocalAdServices : public eng::FrameSystem {
 public:
  // The consent answer is kept in <dataDir>/consent.json; an empty `dataDir` keeps it only in
  // memory, and without `saving` the stored answer is read but never written.
  LocalAdServices(const AdServicesConfig& config, const std::filesystem::path& dataDir, bool saving = true);

  AdServiceClients clients() const;
  StandInTimeline& timeline() { return *timeline_; }
  AdScreen& screen() { return *screen_; }
  LocalAdmob& admob() { return *admob_; }
  LocalUnityAds& unity() { return *unity_; }
  LocalConsent& consent() { return *consent_; }

  void OnInput() override;

 private:
  NetworkStaging network_;
  std::unique_ptr<StandInTimeline> timeline_;  // first made, last gone: the clients' jobs point at them
  std::shared_ptr<AdScreen> screen_;
  std::shared_ptr<LocalAdmob> admob_;
  std::shared_ptr<LocalUnityAds> unity_;
  std::shared_ptr<LocalConsent> consent_;
};

}  // namespace sdk
