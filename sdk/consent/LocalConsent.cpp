// The consent library stand-in: the stored status, the update, the form and the simulated user.
#include "sdk/consent/LocalConsent.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"

namespace sdk {

namespace {

using consent::ConsentStatus;
using Json = nlohmann::json;

// Simulates the consent flow around one stored status, which is read at construction and written
// back when it changes. Update and the form request only schedule work on the timeline;
// AnswerUpdate and AnswerForm decide the outcome when it runs. With nothing stored the status is
// Unknown, so an update has to set Required before a form request shows anything. The mutex guards
// the status and the last request, since they may be read from other threads.
ConsentStatus ReadStored(const std::filesystem::path& file) {
  if (file.empty()) return ConsentStatus::Unknown;
  std::string error;
  bool missing = false;
  const std::optional<Json> doc = eng::data::LoadJsonFile(file, error, &missing);
  // A missing file is the normal first run, so it is not logged as an error.
  if (missing) return ConsentStatus::Unknown;
  // Each test guards the one after it. {"status": "Obtained"} returns Obtained; {"status": 3} or
  // an unknown name falls through to the log and starts as Unknown.
  if (doc && doc->is_object() && doc->contains("status") && (*doc)["status"].is_string())
    if (auto status = consent::ConsentStatusNamed((*doc)["status"].get<std::string>())) return *status;
  eng::Log::Error(file.string() + ": the stored consent answer is unreadable; starting as Unknown." +
                  (doc ? "" : " (" + error + ")"));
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

// storeFile_ is declared before status_, so it is already filled when ReadStored uses it; the
// parameter has been moved from by then.
LocalConsent::LocalConsent(StandInTimeline& timeline, ConsentStandInConfig config,
                           std::filesystem::path storeFile, bool saving)
    : timeline_(timeline),
      config_(std::move(config)),
      storeFile_(std::move(storeFile)),
      saving_(saving),
      status_(ReadStored(storeFile_)) {}

void LocalConsent::Update(const consent::ConsentRequestParameters& request,
                          consent::ErrorCallback onUpdated) {
  {
    std::lock_guard lock(mutex_);
    lastRequest_ = request;
  }
  // The region is settled from this request now, so a later Update does not change the answer
  // already queued. The queued call holds a plain `this`, so the object must still exist when it
  // runs.
  const bool formRequired = RegionRequiresForm(request, config_.formRequired);
  timeline_.After(config_.updateDelay, [this, formRequired, onUpdated = std::move(onUpdated)] {
    AnswerUpdate(formRequired, onUpdated);
  });
}

void LocalConsent::AnswerUpdate(bool formRequired, const consent::ErrorCallback& onUpdated) {
  // A configured error leaves the status and the file as they were, so an earlier Obtained still
  // allows ads.
  if (!config_.updateError.empty()) return onUpdated(consent::FormError{1, config_.updateError});
  // NotRequired replaces even Obtained, so a later update for a region that needs a form asks
  // again. Where a form is required, Obtained is kept.
  if (!formRequired)
    SetStatus(ConsentStatus::NotRequired);
  else if (consentStatus() != ConsentStatus::Obtained)
    SetStatus(ConsentStatus::Required);
  // Called last and outside the mutex, so the callback sees the new status and may query this
  // object without deadlock.
  onUpdated(std::nullopt);
}

void LocalConsent::LoadAndShowConsentFormIfRequired(consent::ErrorCallback onDismissed) {
  // The status now only picks the delay; AnswerForm tests it again, because an update may change
  // it in the meantime.
  const double delay = consentStatus() == ConsentStatus::Required ? config_.formDelay : 0;
  timeline_.After(delay, [this, onDismissed = std::move(onDismissed)] { AnswerForm(onDismissed); });
}

void LocalConsent::AnswerForm(const consent::ErrorCallback& onDismissed) {
  if (consentStatus() != ConsentStatus::Required) return onDismissed(std::nullopt);
  if (!config_.formError.empty()) return onDismissed(consent::FormError{2, config_.formError});
  // Any other choice leaves Required in place, so the next request shows the form again; the
  // caller gets no error either way.
  if (config_.choice == ConsentChoice::Consent) SetStatus(ConsentStatus::Obtained);
  onDismissed(std::nullopt);
}

bool LocalConsent::CanRequestAds() const {
  // Read once, so both comparisons judge the same value even if another thread changes the status.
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
    // An unchanged status returns early and spares a rewrite of the file.
    if (status_ == status) return;
    status_ = status;
  }
  // Stored after the lock is released, so questions from other threads do not wait for the disk.
  // If storing fails, the new status still holds for this run.
  Store(status);
}

// Replaced atomically, so a crash never leaves half an answer.
void LocalConsent::Store(ConsentStatus status) {
  if (storeFile_.empty() || !saving_) return;
  storage_.Post([file = storeFile_, text = Json{{"status", consent::NameOf(status)}}.dump() + "\n"] {
    if (std::string problem = eng::ReplaceFileAtomically(file, text); !problem.empty())
      eng::Log::Error(file.string() + ": the consent answer cannot be stored: " + problem);
  });
}

}  // namespace sdk
