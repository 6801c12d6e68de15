// One consent pass: update, then the form where the library asks for one, then the caller's callback.
#include "game/services/ConsentScript.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/MainThreadCallbacks.h"
#include "sdk/ads/AdServices.h"

namespace game {

namespace {

namespace consent = sdk::consent;

// Runs the consent pass as a chain of callbacks. GatherConsent asks the library for an update, and
// its answer either ends the pass or leads to ShowFormIfRequired, whose answer ends it. Both
// answers arrive through MainThreadCallbacks with this component as owner, so if the component is
// gone by then, the pass stops there and the completion is not called.
std::optional<std::string> MessageOf(const std::optional<consent::FormError>& error) {
  if (!error) return std::nullopt;
  return error->message;
}

}  // namespace

void ConsentScript::GatherConsent(Completion onComplete) {
  eng::Log::Info("Gathering consent.");
  consent::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings.geography = consent::DebugGeography::Disabled;

  // Both ways out of the pass share this closure, which keeps the order fixed: the caller hears
  // the result first, then the error is logged. An empty callback is allowed.
  Completion finish = [this, onComplete = std::move(onComplete)](std::optional<std::string> error) {
    if (onComplete) onComplete(error);
    UpdateErrorPopup(error);
  };
  Library().Update(request, Callbacks().Bind<std::optional<consent::FormError>>(
                                this, [this, finish](std::optional<consent::FormError> error) {
                                  // An update error ends the pass without a form. So does
                                  // permission that already holds, for example from an earlier
                                  // answer.
                                  if (error || Library().CanRequestAds()) return finish(MessageOf(error));
                                  ShowFormIfRequired(finish);
                                }));
}

void ConsentScript::ShowFormIfRequired(Completion finish) {
  Library().LoadAndShowConsentFormIfRequired(Callbacks().Bind<std::optional<consent::FormError>>(
      this, [finish](std::optional<consent::FormError> error) { finish(MessageOf(error)); }));
}

MainThreadCallbacks& ConsentScript::Callbacks() const { return world().Service<MainThreadCallbacks>(); }

void ConsentScript::UpdateErrorPopup(std::optional<std::string> message) {
  // An absent message means success, and an empty one is not logged either.
  if (message && !message->empty()) eng::Log::Error("Error of consent " + *message);
}

bool ConsentScript::CanRequestAds() const { return Library().CanRequestAds(); }

void ConsentScript::UseLibrary(std::shared_ptr<consent::ConsentClient> library) { library_ = std::move(library); }

consent::ConsentClient& ConsentScript::Library() const {
  return library_ ? *library_ : *sdk::AdServices::Clients().consent;
}

}  // namespace game
