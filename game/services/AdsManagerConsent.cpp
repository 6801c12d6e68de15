// The ads manager's consent step: no network starts before the consent library allows ads.
#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentScript.h"

namespace game {

// If consent already allows ads, the networks start at once and nothing is gathered; otherwise the
// start waits for the gathering callback.
void AdsManager::Consent() {
  if (clients_.consent->CanRequestAds()) {
    StartCoroutine(InitilizeSDK());
    return;
  }
  InitializeGoogleMobileAdsConsent();
}

void AdsManager::InitializeGoogleMobileAdsConsent() {
  eng::Log::Info("Google Mobile Ads gathering consent.");
  eng::Ref<AdsManager> self(this);
  _consentController->GatherConsent([self](std::optional<std::string> error) {
    // The answer comes through a callback, so the manager is tested before it is used.
    if (!self) return;
    if (error)
      eng::Log::Error("Failed to gather consent with error: " + *error);
    else
      eng::Log::Info(std::string("Google Mobile Ads consent updated: ") +
                     sdk::consent::NameOf(self->clients_.consent->consentStatus()));
    // An error does not end the step: CanRequestAds alone decides whether the networks start.
    if (self->clients_.consent->CanRequestAds()) self->StartCoroutine(self->InitilizeSDK());
  });
}

}  // namespace game
