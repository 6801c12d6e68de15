// The consent library stand-in: statuses, the form, and the answer kept between runs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/consent/LocalConsent.h"
#include "support/TempDir.h"

namespace {

using sdk::consent::ConsentStatus;

class LocalConsent : public ::testing::Test {
 protected:
  // Each call builds a new library on the same file, so two calls in one test stand for two runs
  // of the game.
  std::unique_ptr<sdk::LocalConsent> Run(const sdk::ConsentStandInConfig& config) {
    return std::make_unique<sdk::LocalConsent>(timeline_, config, dir_ / "consent.json");
  }
  // One pass as the game runs it: update, then the form when ads may not be requested yet.
  void Pass(sdk::LocalConsent& library, sdk::consent::ConsentRequestParameters request = {}) {
    // The callbacks hold references to the library and this fixture, so both must outlive the
    // frames below. The form is requested only after an update without error, and formError_ keeps
    // its old value when no form is requested.
    library.Update(request, [&library, this](auto error) {
      updateError_ = error ? error->message : "";
      if (!error && !library.CanRequestAds())
        library.LoadAndShowConsentFormIfRequired([this](auto e) { formError_ = e ? e->message : ""; });
    });
    // 600 frames make ten seconds, enough for the update and the form after it. now_ carries on
    // from one pass to the next, so time never runs backwards.
    for (int i = 1; i <= 600; ++i) timeline_.AdvanceTo(now_ += 1.0 / 60);
  }

  test::TempDir dir_;
  sdk::StandInTimeline timeline_;
  double now_ = 0;
  std::string updateError_;
  std::string formError_;
};

TEST_F(LocalConsent, AConsentGivenInOneRunAllowsAdsAtOnceInTheNext) {
  auto first = Run({});
  EXPECT_EQ(first->consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(first->CanRequestAds());
  Pass(*first);
  EXPECT_EQ(first->consentStatus(), ConsentStatus::Obtained);
  first.reset();  // the run ends
  auto next = Run({});
  EXPECT_EQ(next->consentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(next->CanRequestAds());
  EXPECT_EQ(test::ReadFile(dir_ / "consent.json"), "{\"status\":\"Obtained\"}\n");
}

TEST_F(LocalConsent, ADismissedFormLeavesConsentRequired) {
  sdk::ConsentStandInConfig config;
  config.choice = sdk::ConsentChoice::Dismiss;
  auto library = Run(config);
  Pass(*library);
  EXPECT_EQ(library->consentStatus(), ConsentStatus::Required);
  EXPECT_FALSE(library->CanRequestAds());
  // Dismissing the form is an answer, not an error.
  EXPECT_EQ(formError_, "");
}

TEST_F(LocalConsent, WithoutAFormForTheRegionAdsAreAllowedAndTheDebugGeographyDecidesWhenSet) {
  sdk::ConsentStandInConfig config;
  config.formRequired = false;
  auto library = Run(config);
  Pass(*library);
  EXPECT_EQ(library->consentStatus(), ConsentStatus::NotRequired);
  EXPECT_TRUE(library->CanRequestAds());

  // The debug geography must win over formRequired = false. Dismissing keeps the status at
  // Required; a given consent would move it on to Obtained.
  sdk::consent::ConsentRequestParameters inEea;
  inEea.consentDebugSettings.geography = sdk::consent::DebugGeography::EEA;
  config.choice = sdk::ConsentChoice::Dismiss;
  auto forced = Run(config);
  Pass(*forced, inEea);
  EXPECT_EQ(forced->consentStatus(), ConsentStatus::Required);
}

TEST_F(LocalConsent, FailuresAnswerWithTheirTextAndChangeNothing) {
  sdk::ConsentStandInConfig config;
  config.updateError = "No connection.";
  auto library = Run(config);
  Pass(*library);
  EXPECT_EQ(updateError_, "No connection.");
  EXPECT_EQ(library->consentStatus(), ConsentStatus::Unknown);
  // With the update error gone, the second pass reaches the form. The update sets the status to
  // Required, and the failing form leaves it there.
  config.updateError.clear();
  config.formError = "Form unavailable.";
  auto formless = Run(config);
  Pass(*formless);
  EXPECT_EQ(formError_, "Form unavailable.");
  EXPECT_EQ(formless->consentStatus(), ConsentStatus::Required);
}

TEST_F(LocalConsent, AnUnreadableStoredAnswerStartsUnknownAndSaysWhere) {
  eng::ScopedLogCapture log;
  // This is valid JSON, but "Maybe" is not a known status, which counts as unreadable too. The log
  // capture starts earlier because the file is read while the library is built.
  test::WriteFile(dir_ / "consent.json", "{\"status\": \"Maybe\"}");
  auto library = Run({});
  EXPECT_EQ(library->consentStatus(), ConsentStatus::Unknown);
  EXPECT_TRUE(log->Contains((dir_ / "consent.json").string() + ": the stored consent answer is unreadable"));
}

}  // namespace
