// Binds each Unity Ads listener call to the ads manager's handler on the main thread.
#include "game/services/UnityListenerRelay.h"

#include "game/services/AdsManager.h"
#include "game/services/MainThreadCallbacks.h"

namespace game {

using sdk::unity::InitializationError;
using sdk::unity::LoadError;
using sdk::unity::ShowCompletionState;
using sdk::unity::ShowError;

// Prepares one main-thread callback for each listener call, so that the overrides in the header
// only have to forward their arguments from whatever thread the service uses. The manager is
// passed to Bind as the owner, and a queued call is skipped if it no longer exists by then. The
// handlers capture the manager and not the relay, so a relay may be destroyed while its calls are
// still queued.
UnityListenerRelay::UnityListenerRelay(MainThreadCallbacks& callbacks, AdsManager& target) {
  AdsManager* t = &target;
  initComplete_ = callbacks.Bind<>(t, [t] { t->OnInitializationComplete(); });
  // The service passes strings by reference, but Bind stores decayed copies, so the message stays
  // valid until the queue runs.
  initFailed_ = callbacks.Bind<InitializationError, const std::string&>(
      t, [t](InitializationError e, const std::string& m) { t->OnInitializationFailed(e, m); });
  loaded_ = callbacks.Bind<const std::string&>(t, [t](const std::string& p) { t->OnUnityAdsAdLoaded(p); });
  loadFailed_ = callbacks.Bind<const std::string&, LoadError, const std::string&>(
      t,
      [t](const std::string& p, LoadError e, const std::string& m) { t->OnUnityAdsFailedToLoad(p, e, m); });
  showFailed_ = callbacks.Bind<const std::string&, ShowError, const std::string&>(
      t, [t](const std::string& p, ShowError e, const std::string& m) { t->OnUnityAdsShowFailure(p, e, m); });
  showStarted_ =
      callbacks.Bind<const std::string&>(t, [t](const std::string& p) { t->OnUnityAdsShowStart(p); });
  showClicked_ =
      callbacks.Bind<const std::string&>(t, [t](const std::string& p) { t->OnUnityAdsShowClick(p); });
  showCompleted_ = callbacks.Bind<const std::string&, ShowCompletionState>(
      t, [t](const std::string& p, ShowCompletionState s) { t->OnUnityAdsShowComplete(p, s); });
}

}  // namespace game
