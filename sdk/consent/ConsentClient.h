// The user-consent library as the game sees it: update the consent information for a request,
// ask whether ads may be requested and what the consent status is, and load and show the consent
// form when one is required. A real client library or the local stand-in (LocalConsent.h)
// implements it. Answers may arrive on a thread of the library's own; the two questions may be
// asked from any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::consent {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

// "Unknown", "Required", "NotRequired", "Obtained".
const char* NameOf(ConsentStatus status);
// The status named by `name`, or nothing.
std::optional<ConsentStatus> ConsentStatusNamed(const std::string& name);

// Forces a test region when not disabled.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
};

using ErrorCallback = std::function<void(std::optional<FormError> error)>;

class ConsentClient {
 public:
  virtual ~ConsentClient() = default;
  virtual void Update(const ConsentRequestParameters& request, ErrorCallback onUpdated) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual ConsentStatus consentStatus() const = 0;
  // Shows the form only when the status is Required; answers once the form is dismissed (or at
  // once, later, when none was needed).
  virtual void LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed) = 0;
};

}  // namespace sdk::consent
