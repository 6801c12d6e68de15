// The ad services in force for the whole process: the two ad networks, the consent library and
// what they show on screen. The program puts its clients in force at start-up (the local
// stand-ins, LocalAdServices.h); until then, and for any client left empty, services that never
// answer stand in, as if their servers could not be reached. Main thread only.
#pragma once

#include <memory>

#include "sdk/ads/AdDisplay.h"
#include "sdk/ads/AdmobClient.h"
#include "sdk/ads/UnityAdsClient.h"
#include "sdk/consent/ConsentClient.h"

namespace sdk {

struct AdServiceClients {
  std::shared_ptr<admob::AdmobClient> admob;
  std::shared_ptr<unity::UnityAdsClient> unity;
  std::shared_ptr<consent::ConsentClient> consent;
  std::shared_ptr<AdDisplay> display;
};

class AdServices {
 public:
  // Every member set.
  static const AdServiceClients& Clients();
  // Puts `clients` in force and returns the ones they replace.
  static AdServiceClients Use(AdServiceClients clients);
};

// Clients that never answer: no initialisation completes, no ad loads, no consent update ends.
AdServiceClients UnreachableAdServices();

}  // namespace sdk
