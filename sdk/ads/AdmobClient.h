// AdMob as the game sees it: start-up with one status per mediation adapter, banners of a size
// at a screen position, and interstitial, rewarded and app-open ads that are loaded for an ad
// unit, asked whether they can be shown, shown, and report what happens to them. A real client
// library or the local stand-in (LocalAdmob.h) implements it.
//
// Every callback may arrive on a thread of the service's own; callers bring them to their
// thread. Callbacks set on an ad replace the ones set before; an ad that has been destroyed
// reports nothing more of what it had not started yet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/ScreenAnchor.h"

namespace sdk::admob {

struct AdSize {
  int width = 320;  // density-independent pixels
  int height = 50;

  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

ScreenAnchor AnchorOf(AdPosition position);

struct AdError {
  int code = 0;
  std::string message;
};

// One paid impression: its value in millionths of the currency unit.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

struct AdapterStatus {
  std::string name;
  bool ready = false;
  std::string description;

  bool operator==(const AdapterStatus&) const = default;
};
// Every adapter's state, in the order the service reports them.
using InitializationStatus = std::vector<AdapterStatus>;

// Ad requests carry no targeting; the record is kept so callers read like the service's API.
struct AdRequest {};

// What reports paid impressions: every ad and banner.
class PaidEventSource {
 public:
  virtual ~PaidEventSource() = default;
  virtual void SetPaidHandler(std::function<void(const AdValue&)> handler) = 0;
};

struct FullScreenContentCallbacks {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> clicked;
  std::function<void(const AdError&)> failedToShow;
};

class FullScreenAd : public PaidEventSource {
 public:
  virtual bool CanShowAd() const = 0;
  // The service's description of the fill, as text.
  virtual std::string ResponseInfo() const = 0;
  virtual void SetCallbacks(FullScreenContentCallbacks callbacks) = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `onUserEarnedReward` is told each time the service reports the reward earned.
  virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

struct BannerCallbacks {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opened;  // full-screen content after a tap
  std::function<void()> clicked;
};

class BannerView : public PaidEventSource {
 public:
  virtual void SetCallbacks(BannerCallbacks callbacks) = 0;
  // Loads and, once loaded, shows the banner.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdmobClient {
 public:
  virtual ~AdmobClient() = default;
  // iOS only: pause the app while a full-screen ad is displayed.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback<RewardedAd> onLoaded) = 0;
  virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                           LoadCallback<AppOpenAd> onLoaded) = 0;
};

}  // namespace sdk::admob
