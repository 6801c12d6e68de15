// The game's wrapper around the analytics service: one persistent instance that starts the
// service on its first frame (on iOS once the user has answered the tracking prompt) and reports
// design, progression and economy events to the client in force (sdk::Analytics).
#pragma once

#include <string>

#include "game/core/Singleton.h"
#include "sdk/analytics/AnalyticsClient.h"

namespace game {

class GAScript : public SingletonDontDestroy<GAScript>, public sdk::TrackingAuthorizationListener {
 public:
  // `status` in the service's numbering: 1 start, 2 complete. The name is "Level_" + `levelId`.
  void LevelProgression(int levelId, int status);
  // The same for a level known by its own name (one played outside the loop).
  void LevelProgression(const std::string& progression, int status);
  static std::string ProgressionName(int levelId) { return "Level_" + std::to_string(levelId); }
  void SendEvent(const std::string& eventName);
  // Cash gained (`add`) or spent, in the currency "Cash" with empty item type and identifier.
  static void SendEconomyEvent(bool add, int amount);

  // Every answer to the tracking prompt starts the service; the answer itself is not used.
  void OnTrackingNotDetermined() override { StartService(); }
  void OnTrackingRestricted() override { StartService(); }
  void OnTrackingDenied() override { StartService(); }
  void OnTrackingAuthorized() override { StartService(); }

 protected:
  void Start() override;

 private:
  static void StartService();
};

}  // namespace game
