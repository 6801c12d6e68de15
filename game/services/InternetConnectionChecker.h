// Watches the platform's network reachability and shows a notice of lost connection while there
// is none. It checks on real time: every `checkInterval` seconds while connected (peeking at the
// network every `shortCheckInterval` seconds in between, so that a loss shows as quickly as a
// return does) and every `shortCheckInterval` seconds while not connected. It reports that a
// network is up, not that a server answers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Reachability.h"

namespace game {

class InternetConnectionChecker : public eng::Component {
 public:
  eng::NetworkReachability reachabilityStatus = eng::NetworkReachability::NotReachable;
  eng::Ref<eng::GameObject> connectionStatusText;
  float checkInterval = 10;
  float shortCheckInterval = 5;

  bool IsInternetAccessible() const { return isInternetAccessible_; }
  bool CheckInternetAccessibility();
  // Shows the notice exactly when not connected.
  void UpdateConnectionStatus(bool connected);

 protected:
  void Start() override;

 private:
  eng::Routine CheckRepeatedly();
  eng::Routine WaitBeforeNextCheck(bool connected);

  bool isInternetAccessible_ = false;
};

}  // namespace game
