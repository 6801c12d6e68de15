// The publisher's own ad identifiers, supplied with the build rather than written in code: the
// live AdMob ad units for each platform and the Unity Ads game identifiers. Read once at start-up
// from a JSON file (assets/config/ads.json) whose keys are the ads manager's field names:
//   {"AdmobAndroidLiveID": {"BannerID": "...", "InterID": "...", "RewardedID": "...",
//                           "AppOpenID": "...", "NativeID": "..."},
//    "AdmobIosLiveID": {...}, "UnityID_Adroid": "...", "UnityID_iOS": "..."}
// Every key is optional. An ads manager that registers afterwards takes the values read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/services/AdsManager.h"

namespace game {

class AdsPublisherConfig {
 public:
  std::optional<AdsManager::AdmobIds> AdmobAndroidLiveID;
  std::optional<AdsManager::AdmobIds> AdmobIosLiveID;
  std::optional<std::string> UnityID_Adroid;
  std::optional<std::string> UnityID_iOS;

  // Logs every fault with the file and the key and returns false; the valid identifiers are kept
  // even then. A file that cannot be read or parsed keeps what was read before.
  static bool Load(const std::filesystem::path& file);
  // Forgets what was read.
  static void Clear();
  // Copies the values read into the manager's live fields.
  static void ApplyTo(AdsManager& manager);

 private:
  static AdsPublisherConfig& Current();
};

}  // namespace game
