// The stand-ins set up together, and their part in the frame: network staging, then the timeline.
#include "sdk/ads/LocalAdServices.h"

#include "engine/core/World.h"
#include "engine/platform/Reachability.h"

namespace sdk {

namespace {

eng::ReachabilityOverride OverrideFor(const NetworkStaging& network, double now) {
  if (now < network.offlineUntil) return eng::ReachabilityOverride::ForceOffline;
  switch (network.mode) {
    case NetworkMode::Online: return eng::ReachabilityOverride::ForceOnline;
    case NetworkMode::Offline: return eng::ReachabilityOverride::ForceOffline;
    case NetworkMode::System: break;
  }
  return eng::ReachabilityOverride::None;
}

}  // namespace

// Later initialisers dereference the timeline and the screen, so those two must stay declared
// first. An empty dataDir is passed on as it is, since joining it would give the relative path
// consent.json.
LocalAdServices::LocalAdServices(const AdServicesConfig& config, const std::filesystem::path& dataDir,
                                 bool saving)
    : network_(config.network),
      timeline_(std::make_unique<StandInTimeline>()),
      screen_(std::make_shared<AdScreen>(*timeline_)),
      admob_(std::make_shared<LocalAdmob>(*timeline_, *screen_, config.admob)),
      unity_(std::make_shared<LocalUnityAds>(*timeline_, *screen_, config.unity)),
      consent_(std::make_shared<LocalConsent>(*timeline_, config.consent,
                                              dataDir.empty() ? dataDir : dataDir / "consent.json", saving)) {}

AdServiceClients LocalAdServices::clients() const { return {admob_, unity_, consent_, screen_}; }

void LocalAdServices::OnInput() {
  eng::World& world = eng::World::Current();
  const double now = world.time().unscaledTime();
  world.Service<eng::Reachability>().SetOverride(OverrideFor(network_, now));
  timeline_->AdvanceTo(now);
}

}  // namespace sdk
