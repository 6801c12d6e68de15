// One consent pass through the user-consent library: update the consent information and, where
// the library says a form is required, let it show its form. The library decides by itself, from
// the user's region and earlier answers; the game only reads its verdict. The library's answers
// are brought to the main thread before the pass goes on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/consent/ConsentClient.h"

namespace game {

class MainThreadCallbacks;

class ConsentScript : public eng::Component {
 public:
  // Told the pass's error message, or nothing when it ended without error.
  using Completion = std::function<void(std::optional<std::string> error)>;

  // Runs one pass and calls `onComplete` once at its end, then UpdateErrorPopup.
  void GatherConsent(Completion onComplete);
  // Logs a consent error; nothing is shown to the user.
  void UpdateErrorPopup(std::optional<std::string> message);
  bool CanRequestAds() const;
  // The library the pass talks to: the ads manager hands over its own, so that the consent pass
  // and the networks it unlocks are always the same services. Unset, the one in force is used.
  void UseLibrary(std::shared_ptr<sdk::consent::ConsentClient> library);

 private:
  sdk::consent::ConsentClient& Library() const;
  void ShowFormIfRequired(Completion finish);
  MainThreadCallbacks& Callbacks() const;

  std::shared_ptr<sdk::consent::ConsentClient> library_;
};

}  // namespace game
