// The consent library stand-in: the stored status, the update, the form and the simulated user.
#include "sdk/consent/LocalConsent.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {

namespace {

using consent::ConsentStatus;
using Json = nlohmann::json;

ConsentStatus ReadStored(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return ConsentStatus::Unknown;
  std::ifstream in(file, std::ios::binary);
  const Json doc = Json::parse(in, nullptr, false);
  if (doc.is_object() && doc.contains("status") && doc["status"].is_string())
    if (auto status = consent::ConsentStatusNamed(doc["status"].get<std::string>())) return *status;
  eng::Log::Error(file.string() + ": the stored consent answer is unreadable; starting as Unknown.");
  return ConsentStatus::Unknown;
}

bool RegionRequiresForm(const consent::ConsentRequestParameters& request, bool configured) {
  switch (request.consentDebugSettings.geography) {
    case consent::DebugGeography::EEA: return true;
    case consent::DebugGeography::NotEEA: return false;
    case consent::DebugGeography::Disabled: break;
  }
  return configured;
}

}  // namespace

LocalConsent::LocalConsent(StandInTimeline& timeline, ConsentStandInConfig config,
                           std::filesystem::path storeFile)
    : timeline_(timeline),
      config_(std::move(config)),
      storeFile_(std::move(storeFile)),
      status_(ReadStored(storeFile_)) {}

void LocalConsent::Update(const consent::ConsentRequestParameters& request,
                          consent::ErrorCallback onUpdated) {
  {
    std::lock_guard lock(mutex_);
    lastRequest_ = request;
  }
  const bool formRequired = RegionRequiresForm(request, config_.formRequired);
  timeline_.After(config_.updateDelay, [this, formRequired, onUpdated = std::move(onUpdated)] {
    AnswerUpdate(formRequired, onUpdated);
  });
}

void LocalConsent::AnswerUpdate(bool formRequired, const consent::ErrorCallback& onUpdated) {
  if (!config_.updateError.empty()) return onUpdated(consent::FormError{1, config_.updateError});
  if (!formRequired)
    SetStatus(ConsentStatus::NotRequired);
  else if (consentStatus() != ConsentStatus::Obtained)
    SetStatus(ConsentStatus::Required);
  onUpdated(std::nullopt);
}

void LocalConsent::LoadAndShowConsentFormIfRequired(consent::ErrorCallback onDismissed) {
  const double delay = consentStatus() == ConsentStatus::Required ? config_.formDelay : 0;
  timeline_.After(delay, [this, onDismissed = std::move(onDismissed)] { AnswerForm(onDismissed); });
}

void LocalConsent::AnswerForm(const consent::ErrorCallback& onDismissed) {
  if (consentStatus() != ConsentStatus::Required) return onDismissed(std::nullopt);
  if (!config_.formError.empty()) return onDismissed(consent::FormError{2, config_.formError});
  if (config_.choice == ConsentChoice::Consent) SetStatus(ConsentStatus::Obtained);
  onDismissed(std::nullopt);
}

bool LocalConsent::CanRequestAds() const {
  const ConsentStatus status = consentStatus();
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

ConsentStatus LocalConsent::consentStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

consent::ConsentRequestParameters LocalConsent::lastRequest() const {
  std::lock_guard lock(mutex_);
  return lastRequest_;
}

void LocalConsent::SetStatus(ConsentStatus status) {
  {
    std::lock_guard lock(mutex_);
    if (status_ == status) return;
    status_ = status;
  }
  Store(status);
}

// Written through a temporary file, so a crash never leaves half an answer.
void LocalConsent::Store(ConsentStatus status) const {
  if (storeFile_.empty()) return;
  const std::filesystem::path temporary = storeFile_.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Json{{"status", consent::NameOf(status)}}.dump() << "\n";
    if (!out.flush()) {
      eng::Log::Error(temporary.string() + ": the consent answer cannot be written.");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, storeFile_, ec);
  if (ec) eng::Log::Error(storeFile_.string() + ": the consent answer cannot be stored: " + ec.message());
}

}  // namespace sdk
