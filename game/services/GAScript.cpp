// Analytics reporting and the service's start-up.
#include "game/services/GAScript.h"

#include "engine/platform/Application.h"
#include "sdk/analytics/Analytics.h"

namespace game {

// Forwards game events to the analytics client, which is fetched anew for each call. On iOS, Start
// only asks for tracking permission, and the listener methods start the service once an answer
// comes; elsewhere it starts at once.
void GAScript::Start() {
  if (eng::Application::platform() == eng::RuntimePlatform::IPhonePlayer)
    sdk::Analytics::Client().RequestTrackingAuthorization(*this);
  else
    StartService();
}

void GAScript::StartService() { sdk::Analytics::Client().Initialize(); }

void GAScript::LevelProgression(int levelId, int status) { LevelProgression(ProgressionName(levelId), status); }

void GAScript::LevelProgression(const std::string& progression, int status) {
  sdk::Analytics::Client().NewProgressionEvent(static_cast<sdk::ProgressionStatus>(status), progression);
}

void GAScript::SendEvent(const std::string& eventName) { sdk::Analytics::Client().NewDesignEvent(eventName); }

void GAScript::SendEconomyEvent(bool add, int amount) {
  sdk::Analytics::Client().NewResourceEvent(add ? sdk::ResourceFlow::Source : sdk::ResourceFlow::Sink, "Cash",
                                            amount, "", "");
}

}  // namespace game
