// Unity Ads as the game sees it: start-up with a game identifier, a test-mode switch and an
// initialisation listener; loading and showing placements with load and show listeners; a banner
// placement shown at a set position with shown and hidden callbacks. A real client library or
// the local stand-in (LocalUnityAds.h) implements it.
//
// Listener calls may arrive on a thread of the service's own; the listeners bring them to their
// caller's thread. The service keeps the listeners it was given until it has answered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/ScreenAnchor.h"

namespace sdk::unity {

enum class InitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ShowError {
  UNKNOWN,
  NOT_INITIALIZED,
  NOT_READY,
  VIDEO_PLAYER_ERROR,
  INVALID_ARGUMENT,
  NO_CONNECTION,
  ALREADY_SHOWING,
  INTERNAL_ERROR,
  TIMEOUT
};
enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
enum class BannerPosition {
  TOP_LEFT,
  TOP_CENTER,
  TOP_RIGHT,
  BOTTOM_LEFT,
  BOTTOM_CENTER,
  BOTTOM_RIGHT,
  CENTER
};

// The enumerator's name as written above ("INTERNAL_ERROR").
const char* NameOf(InitializationError error);
ScreenAnchor AnchorOf(BannerPosition position);

class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnUnityAdsFailedToLoad(const std::string& placementId, LoadError error,
                                      const std::string& message) = 0;
};

class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnUnityAdsShowFailure(const std::string& placementId, ShowError error,
                                     const std::string& message) = 0;
  virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
  virtual void OnUnityAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// Show options carry nothing the game sets; the record keeps calls reading like the service's.
struct ShowOptions {};

struct BannerOptions {
  std::function<void()> showCallback;
  std::function<void()> hideCallback;
  std::function<void()> clickCallback;
};

class UnityAdsClient {
 public:
  virtual ~UnityAdsClient() = default;
  virtual void Initialize(const std::string& gameId, bool testMode,
                          std::shared_ptr<InitializationListener> listener) = 0;
  // Safe to ask from any thread.
  virtual bool isInitialized() const = 0;
  virtual void Load(const std::string& placementId, std::shared_ptr<LoadListener> listener) = 0;
  virtual void Show(const std::string& placementId, const ShowOptions& options,
                    std::shared_ptr<ShowListener> listener) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placementId, BannerOptions options) = 0;
  // Hides the banner; `destroy` also lets go of it.
  virtual void HideBanner(bool destroy) = 0;
};

}  // namespace sdk::unity
