// The consent pass before the ad networks start.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/services/ConsentScript.h"

namespace {

using game::AdsManager;
using Lines = std::vector<std::string>;

class ConsentPass : public test::AdsManagerTest {
 protected:
  // Holds the message from the last callback. An empty optional could mean success or no call at
  // all, which is why calls_ is counted beside it.
  std::optional<std::string> told_;
  int calls_ = 0;
};

// Besides the timing, the log must lack both gathering lines, one from the manager and one from
// the consent script, so the pass is skipped and not merely quick.
TEST_F(ConsentPass, AStoredAnswerThatAllowsAdsStartsTheNetworksAtOnce) {
  StoreConsent("Obtained");
  AdsManager* m = StartManager();
  Seconds(1);  // AdMob answers after half a second; a consent pass would take longer
  EXPECT_TRUE(m->AdmobInitialized);
  EXPECT_FALSE(log_->Contains("Gathering consent."));
  EXPECT_FALSE(log_->Contains("gathering consent"));
}

TEST_F(ConsentPass, NoFormRequiredIsOnePassWithoutAFormAndTheNetworksStart) {
  config_.consent.formRequired = false;
  // Far longer than the three seconds the test runs, so a form shown by mistake would keep AdMob
  // from initializing in time.
  config_.consent.formDelay = 1000;  // a form, were one shown, would hold things up
  AdsManager* m = StartManager();
  Seconds(3);
  EXPECT_TRUE(
      test::InOrder(LogLines(), {"info: Google Mobile Ads gathering consent.", "info: Gathering consent.",
                                 "info: Google Mobile Ads consent updated: NotRequired",
                                 "info:  Admob: Adapter: GADMobileAds is initialized."}));
  EXPECT_EQ(CountInfo("Gathering consent."), 1);
  EXPECT_TRUE(m->AdmobInitialized);
  // The request the library received: not tagged as under age, and with no debug geography forced.
  const auto request = services_->consent().lastRequest();
  EXPECT_FALSE(request.tagForUnderAgeOfConsent);
  EXPECT_EQ(request.consentDebugSettings.geography, sdk::consent::DebugGeography::Disabled);
}

TEST_F(ConsentPass, AFormDismissedWithoutConsentStartsNoNetworkInThisRun) {
  config_.consent.choice = sdk::ConsentChoice::Dismiss;
  AdsManager* m = StartManager();
  // Both networks are selected and Unity gets an identifier, so a silent log cannot be put down to
  // a network that was never configured.
  m->SDK = AdsManager::SDKs::Both;
  m->UnityID_Adroid = "1234567";
  Seconds(60);
  EXPECT_EQ(CountInfo("Google Mobile Ads consent updated: Required"), 1);
  EXPECT_FALSE(log_->Contains("Admob: Adapter"));
  EXPECT_FALSE(log_->Contains("Unity Ads IDs"));
  // An explicit show call must not get round the refusal either: no ad on screen and no attempt in
  // the log.
  m->ShowInterAds();
  Seconds(5);
  EXPECT_FALSE(services_->screen().State().fullScreen);
  EXPECT_FALSE(log_->Contains("Showing Admob"));
}

// One failing step of the consent pass. The message is the text expected in both error lines,
// whichever step it came from.
struct Failure {
  const char* name;
  const char* updateError;
  const char* formError;
  const char* message;
};

class ConsentFailure : public test::AdsManagerTest, public ::testing::WithParamInterface<Failure> {};

// The same message is logged twice, first by the manager's gathering step and then as the consent
// error. Neither the updated line nor AdMob's start may follow.
TEST_P(ConsentFailure, LogsBothErrorsAndStartsNothingWhileAdsAreNotAllowed) {
  config_.consent.updateError = GetParam().updateError;
  config_.consent.formError = GetParam().formError;
  AdsManager* m = StartManager();
  Seconds(10);
  const std::string message = GetParam().message;
  EXPECT_TRUE(test::InOrder(
      LogLines(), {"info: Gathering consent.", "error: Failed to gather consent with error: " + message,
                   "error: Error of consent " + message}));
  EXPECT_FALSE(log_->Contains("consent updated"));
  EXPECT_FALSE(m->AdmobInitialized);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ConsentFailure,
    ::testing::Values(Failure{"Update", "Consent servers unreachable.", "", "Consent servers unreachable."},
                      Failure{"Form", "", "The form failed to load.", "The form failed to load."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentPass, AnUpdateErrorEndsThePassOnceWithItsMessageThenTheErrorPopup) {
  // The stored answer is what keeps CanRequestAds() true below: a failed update reports its error
  // but does not withdraw an earlier permission.
  StoreConsent("NotRequired");
  config_.consent.updateError = "Consent servers unreachable.";
  StartServices();
  auto* script = eng::GameObject::Create("Consent")->AddComponent<game::ConsentScript>();
  script->GatherConsent([this](std::optional<std::string> error) {
    told_ = error;
    ++calls_;
  });
  Seconds(1);
  // Checked as a count because a pass that reported the error and then carried on to the form
  // could call back a second time.
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(told_, std::optional<std::string>("Consent servers unreachable."));
  EXPECT_TRUE(script->CanRequestAds());
  EXPECT_TRUE(test::InOrder(
      LogLines(), {"info: Gathering consent.", "error: Error of consent Consent servers unreachable."}));
}

TEST_F(ConsentPass, ErrorPopupIgnoresAMissingOrEmptyMessage) {
  StartServices();
  auto* script = eng::GameObject::Create("Consent")->AddComponent<game::ConsentScript>();
  script->UpdateErrorPopup(std::nullopt);
  script->UpdateErrorPopup(std::string());
  // The log must be entirely empty, so this also relies on starting the services without a line of
  // their own.
  EXPECT_TRUE(log_->Entries().empty());
}

}  // namespace

namespace {

// The consent pass talks to the library the manager took at registration, the same services as
// its networks, even when other clients are put in force afterwards.
TEST_F(ConsentPass, ThePassUsesTheManagersOwnLibrary) {
  config_.consent.formRequired = false;
  AdsManager* m = StartManager();
  // Swapped after the manager is placed but before its first frame. A pass that looked up the
  // clients only when it ran would get the library that never answers, and AdMob would not start.
  sdk::AdServices::Use(sdk::UnreachableAdServices());  // a library that never answers
  Seconds(3);
  EXPECT_EQ(CountInfo("Google Mobile Ads consent updated: NotRequired"), 1);
  EXPECT_TRUE(m->AdmobInitialized);
}

}  // namespace
