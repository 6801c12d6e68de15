// The local stand-in for the user-consent library. It keeps the consent status in a small JSON
// file (normally <data dir>/consent.json, {"status": "Obtained"}) so that an answer given in one
// run holds in the next; a missing or unreadable file starts as "Unknown" (the fault is logged).
// Ads may be requested once the status is "Obtained" or "NotRequired".
//
// An update answers after `updateDelay`: the configured error, or the status for the user's
// region ("Required" unless already "Obtained" where a form is required, else "NotRequired";
// a debug geography in the request forces the region). The form is shown only while the status
// is "Required": the simulated user takes `formDelay` and consents ("Obtained") or dismisses it
// (still "Required"); a configured form error ends it instead. Answers run on the timeline's
// thread; the file is written on a thread of its own, as the library's storage would be, so an
// answer never waits for the disk (the last writes finish when the stand-in goes).
#pragma once

#include <filesystem>
#include <mutex>

#include "sdk/ads/AdServicesConfig.h"
#include "engine/core/WorkerThread.h"
#include "sdk/ads/StandInTimeline.h"
#include "sdk/consent/ConsentClient.h"

namespace sdk {

class LocalConsent : public consent::ConsentClient {
 public:
  // The answer is read from `storeFile` (empty: none) and, when `saving`, written back to it.
  LocalConsent(StandInTimeline& timeline, ConsentStandInConfig config, std::filesystem::path storeFile,
               bool saving = true);

  void Update(const consent::ConsentRequestParameters& request, consent::ErrorCallback onUpdated) override;
  bool CanRequestAds() const override;
  consent::ConsentStatus consentStatus() const override;
  void LoadAndShowConsentFormIfRequired(consent::ErrorCallback onDismissed) override;
  // The request of the last update.
  consent::ConsentRequestParameters lastRequest() const;

 private:
  void AnswerUpdate(bool formRequired, const consent::ErrorCallback& onUpdated);
  void AnswerForm(const consent::ErrorCallback& onDismissed);
  void SetStatus(consent::ConsentStatus status);
  void Store(consent::ConsentStatus status);

  StandInTimeline& timeline_;
  ConsentStandInConfig config_;
  std::filesystem::path storeFile_;
  bool saving_;
  mutable std::mutex mutex_;  // guards what follows
  consent::ConsentStatus status_ = consent::ConsentStatus::Unknown;
  consent::ConsentRequestParameters lastRequest_;
  eng::WorkerThread storage_;  // last: it finishes its writes before the rest goes
};

}  // namespace sdk
