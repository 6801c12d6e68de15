// Unity Ads listeners for the service's own thread: every call is brought to the main thread
// and handed to the ads manager there. One relay serves initialisation and loads; each show gets
// a relay of its own, which passes on only the first completion of that show, so a reward is
// granted at most once per shown ad however often the service reports the completion.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "sdk/ads/UnityAdsClient.h"

namespace game {

class AdsManager;
class MainThreadCallbacks;

class UnityListenerRelay : public sdk::unity::InitializationListener,
                           public sdk::unity::LoadListener,
                           public sdk::unity::ShowListener {
 public:
  UnityListenerRelay(MainThreadCallbacks& callbacks, AdsManager& target);

  void OnInitializationComplete() override { initComplete_(); }
  void OnInitializationFailed(sdk::unity::InitializationError error, const std::string& message) override {
    initFailed_(error, message);
  }
  void OnUnityAdsAdLoaded(const std::string& placementId) override { loaded_(placementId); }
  void OnUnityAdsFailedToLoad(const std::string& placementId, sdk::unity::LoadError error,
                              const std::string& message) override {
    loadFailed_(placementId, error, message);
  }
  void OnUnityAdsShowFailure(const std::string& placementId, sdk::unity::ShowError error,
                             const std::string& message) override {
    showFailed_(placementId, error, message);
  }
  void OnUnityAdsShowStart(const std::string& placementId) override { showStarted_(placementId); }
  void OnUnityAdsShowClick(const std::string& placementId) override { showClicked_(placementId); }
  void OnUnityAdsShowComplete(const std::string& placementId,
                              sdk::unity::ShowCompletionState state) override {
    if (!completed_.exchange(true)) showCompleted_(placementId, state);
  }

 private:
  std::function<void()> initComplete_;
  std::function<void(sdk::unity::InitializationError, const std::string&)> initFailed_;
  std::function<void(const std::string&)> loaded_;
  std::function<void(const std::string&, sdk::unity::LoadError, const std::string&)> loadFailed_;
  std::function<void(const std::string&, sdk::unity::ShowError, const std::string&)> showFailed_;
  std::function<void(const std::string&)> showStarted_;
  std::function<void(const std::string&)> showClicked_;
  std::function<void(const std::string&, sdk::unity::ShowCompletionState)> showCompleted_;
  std::atomic<bool> completed_ = false;
};

}  // namespace game
