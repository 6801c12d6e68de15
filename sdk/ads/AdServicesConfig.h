// How the local stand-ins of the outside services behave in one run: fill, load delays, failure
// texts, how the simulated viewer treats a full-screen ad, the consent library's region and the
// user's answer, and whether the network is up. Read from one JSON file per run (comments
// allowed); every key is optional and a missing one keeps the default below. The documented
// default file is assets/config/ads_services.json.
//
//   {
//     "network":  {"mode": "online" | "offline" | "system", "offlineUntil": 60},
//     "admob": {
//       "initDelay": 0.5,
//       "adapters": [{"name": "GADMobileAds", "ready": true}, {"name": "Mediation", "ready": false}],
//       "banner": {"fill": true, "loadDelay": 1, "loadError": "No fill.", "clickAfter": -1},
//       "interstitial" | "rewarded" | "appOpen": {
//         "fill": true, "loadDelay": 1, "loadError": "No fill.",
//         "showDelay": 0.2, "showError": "", "length": 5,
//         "viewer": "watch" | "closeEarly" | "skip" | "player", "closeAfter": 2, "closeDelay": 0.5,
//         "clickAfter": -1, "rewardOrder": "beforeClose" | "afterClose", "rewardReports": 1,
//         "valueMicros": 1500}
//     },
//     "unity": {
//       "initDelay": 0.5, "initFailure": {"kind": "INTERNAL_ERROR", "message": "..."},
//       "banner": {... as AdMob's banner, "placements": ["Banner_Android", "Banner_iOS"]},
//       "interstitial" | "rewarded": {... as AdMob's, "placements": [...]}
//     },
//     "consent": {"formRequired": true, "updateDelay": 0.3, "updateError": "",
//                 "formDelay": 2, "formError": "", "choice": "consent" | "dismiss"}
//   }
//
// Times are seconds of the world's real time. The viewer of a full-screen ad: "watch" waits for
// the countdown (`length`; a rewarded ad earns its reward then) and closes `closeDelay` later;
// "closeEarly" closes `closeAfter` seconds after the ad opened; "skip" closes it as soon as it
// opens; "player" leaves it to the close button of the on-screen overlay, which appears when the
// countdown ends. `rewardOrder` says whether the earned reward is reported before or after the
// close, `rewardReports` how many times it is reported (the field sees duplicates).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/AdmobClient.h"
#include "sdk/ads/UnityAdsClient.h"

namespace sdk {

enum class Viewer { Watch, CloseEarly, Skip, Player };
enum class RewardOrder { BeforeClose, AfterClose };
// System: the machine's own network interfaces decide.
enum class NetworkMode { Online, Offline, System };
enum class ConsentChoice { Consent, Dismiss };

struct LoadBehaviour {
  bool fill = true;
  double loadDelay = 1;
  std::string loadError = "No fill.";

  bool operator==(const LoadBehaviour&) const = default;
};

struct BannerBehaviour : LoadBehaviour {
  double clickAfter = -1;  // seconds after the banner appears; negative: never tapped
  int64_t valueMicros = 200;

  bool operator==(const BannerBehaviour&) const = default;
};

struct FullScreenBehaviour : LoadBehaviour {
  double showDelay = 0.2;
  std::string showError;  // not empty: every show fails with this text
  double length = 5;
  Viewer viewer = Viewer::Watch;
  double closeAfter = 2;
  double closeDelay = 0.5;
  double clickAfter = -1;
  RewardOrder rewardOrder = RewardOrder::BeforeClose;
  int rewardReports = 1;
  int64_t valueMicros = 1500;

  bool operator==(const FullScreenBehaviour&) const = default;
};

struct NetworkStaging {
  NetworkMode mode = NetworkMode::Online;
  double offlineUntil = 0;  // offline before this time whatever the mode

  bool operator==(const NetworkStaging&) const = default;
};

struct AdmobStandInConfig {
  double initDelay = 0.5;
  admob::InitializationStatus adapters{{"GADMobileAds", true, "Ready"}};
  BannerBehaviour banner;
  FullScreenBehaviour interstitial;
  FullScreenBehaviour rewarded;
  FullScreenBehaviour appOpen;

  bool operator==(const AdmobStandInConfig&) const = default;
};

struct UnityInitFailure {
  unity::InitializationError kind = unity::InitializationError::INTERNAL_ERROR;
  std::string message;

  bool operator==(const UnityInitFailure&) const = default;
};

template <class Behaviour>
struct UnityPlacements : Behaviour {
  std::vector<std::string> placements;

  bool operator==(const UnityPlacements&) const = default;
};

struct UnityStandInConfig {
  double initDelay = 0.5;
  std::optional<UnityInitFailure> initFailure;
  UnityPlacements<BannerBehaviour> banner{{}, {"Banner_Android", "Banner_iOS"}};
  UnityPlacements<FullScreenBehaviour> interstitial{{}, {"Interstitial_Android", "Interstitial_iOS"}};
  UnityPlacements<FullScreenBehaviour> rewarded{{}, {"Rewarded_Android", "Rewarded_iOS"}};

  bool operator==(const UnityStandInConfig&) const = default;
};

struct ConsentStandInConfig {
  bool formRequired = true;  // the user's region asks for a consent form
  double updateDelay = 0.3;
  std::string updateError;
  double formDelay = 2;  // how long the user spends on the form
  std::string formError;
  ConsentChoice choice = ConsentChoice::Consent;

  bool operator==(const ConsentStandInConfig&) const = default;
};

struct AdServicesConfig {
  NetworkStaging network;
  AdmobStandInConfig admob;
  UnityStandInConfig unity;
  ConsentStandInConfig consent;

  bool operator==(const AdServicesConfig&) const = default;
};

struct AdServicesConfigResult {
  AdServicesConfig config;
  std::string error;  // empty when the file was read; else the file, the key path and the fault

  bool ok() const { return error.empty(); }
};

// `label` names the source in error texts.
AdServicesConfigResult ParseAdServicesConfig(const std::string& text, const std::string& label);
AdServicesConfigResult LoadAdServicesConfig(const std::filesystem::path& file);

}  // namespace sdk
