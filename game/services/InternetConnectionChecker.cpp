// The connectivity checker's repeating check and the notice it shows.
#include "game/services/InternetConnectionChecker.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace game {

// Starts one endless coroutine that checks the network, stores the result, updates the notice and
// then pauses for a time that depends on the result.
void InternetConnectionChecker::Start() { StartCoroutine(CheckRepeatedly()); }

bool InternetConnectionChecker::CheckInternetAccessibility() {
  reachabilityStatus = eng::Application::internetReachability();
  switch (reachabilityStatus) {
    case eng::NetworkReachability::NotReachable: eng::Log::Info("No internet access."); return false;
    case eng::NetworkReachability::ReachableViaCarrierDataNetwork:
    case eng::NetworkReachability::ReachableViaLocalAreaNetwork:
      eng::Log::Info("Internet access available.");
      return true;
  }
  return false;
}

void InternetConnectionChecker::UpdateConnectionStatus(bool connected) {
  if (connectionStatusText) connectionStatusText->SetActive(!connected);
}

eng::Routine InternetConnectionChecker::CheckRepeatedly() {
  for (;;) {
    const bool connected = CheckInternetAccessibility();
    isInternetAccessible_ = connected;
    UpdateConnectionStatus(connected);
    // The pause is a routine of its own, so ending it early only brings the next full check
    // forward.
    co_await WaitBeforeNextCheck(connected);
  }
}

eng::Routine InternetConnectionChecker::WaitBeforeNextCheck(bool connected) {
  if (!connected) {
    co_await eng::WaitForSecondsRealtime(shortCheckInterval);
    co_return;
  }
  // A lost network cuts the long pause short, so the notice comes within the short interval.
  float waited = 0;
  // With 10 and 5, one short wait is followed by a peek, then 5 + 5 < 10 fails and the last 5
  // seconds are waited below. With 12 and 5, the waits are 5, 5 and 2. The test for a positive
  // step is needed because a zero step would never advance `waited`.
  while (shortCheckInterval > 0 && waited + shortCheckInterval < checkInterval) {
    co_await eng::WaitForSecondsRealtime(shortCheckInterval);
    waited += shortCheckInterval;
    if (eng::Application::internetReachability() == eng::NetworkReachability::NotReachable) co_return;
  }
  co_await eng::WaitForSecondsRealtime(checkInterval - waited);
}

}  // namespace game
