// The ads manager's registration and start-up: network wait, identifiers, consent, networks.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/World.h"

namespace {

using game::AdsManager;
using Lines = std::vector<std::string>;

// Start-up goes from waiting for the network through consent to the selected networks and their
// first ad requests, and the tests follow it through log lines and the manager's flags. It runs as
// frames pass, so a test can still set the manager's fields after StartManager returns, as long as
// no time has been stepped. Changes to config_ come before StartManager, and a replaced ad client
// has to be in use before PlaceManager.
class AdsStartUp : public test::AdsManagerTest {};

TEST_F(AdsStartUp, OfflineStartWaitsWithoutLimitThenStartsEverythingInOrderOnceOnline) {
  config_.network.offlineUntil = 60;
  StartManager();
  // 59.9 s is just before the connection at 60 s, and the 0.2 s below cross it.
  Seconds(59.9);
  // One line for the whole wait, however often the connection is checked.
  EXPECT_EQ(CountInfo(" Waiting for internet connection"), 1);
  EXPECT_EQ(CountInfo(" Internet connected"), 0);
  // Consent must not begin while offline, and the networks come after consent.
  EXPECT_FALSE(log_->Contains("consent"));
  Seconds(0.2);
  EXPECT_EQ(CountInfo(" Internet connected"), 1);
  Seconds(5);
  EXPECT_TRUE(
      test::InOrder(LogLines(), {"info:  Waiting for internet connection", "info:  Internet connected",
                                 "info: Google Mobile Ads gathering consent.", "info: Gathering consent.",
                                 "info: Google Mobile Ads consent updated: Obtained",
                                 "info:  Admob: Adapter: GADMobileAds is initialized.",
                                 "info:  Admob: Requesting Interstitial Ads with ID: "
                                 "ca-app-pub-3940256099942544/1033173712",
                                 "info:  Admob: Requesting Rewarded Ads with ID: "
                                 "ca-app-pub-3940256099942544/5224354917"}));
  EXPECT_TRUE(manager_->AdmobInitialized);
}

TEST_F(AdsStartUp, NoSdkSelectedIsAnErrorAndStartsNothing) {
  // Set before any frame has run, so start-up sees this value and not the default.
  StartManager()->SDK = AdsManager::SDKs::None;
  Seconds(10);
  EXPECT_EQ(CountError("No SDK selected."), 1);
  EXPECT_FALSE(log_->Contains("Admob: Adapter"));
  EXPECT_FALSE(log_->Contains("Unity Ads"));
  EXPECT_FALSE(manager_->AdmobInitialized);
  EXPECT_FALSE(manager_->UnityInitialized());
}

TEST_F(AdsStartUp, UnityOnlyStartsUnityInTestModeAndNoBannerRoutine) {
  AdsManager* m = StartManager();
  m->SDK = AdsManager::SDKs::Unity;
  m->UnityID_Adroid = "1234567";
  m->showappopenOnLoad = true;  // the banner routine would not wait for an app-open ad
  Seconds(10);
  EXPECT_TRUE(
      test::InOrder(LogLines(), {"info:  Unity Ads IDs: 1234567", "info:  Unity Ads initialization complete.",
                                 "info:  Loading Unity Ads", "info:  Unity inter Loading",
                                 "info:  Unity Ads Loaded: Interstitial_Android"}));
  EXPECT_TRUE(services_->unity().testMode());
  EXPECT_FALSE(m->AdmobInitialized);
  EXPECT_FALSE(log_->Contains("Admob"));
  EXPECT_FALSE(log_->Contains("Unity banner"));
  // The first analytics event names the network and the game ID it was started with.
  EXPECT_EQ(analytics_->events.front(), "ad request video \"Unity\" \"1234567\"");
}

TEST_F(AdsStartUp, AdmobOnlyShowsTheFirstBannerHalfASecondAfterItIsReady) {
  config_.consent.formRequired = false;
  AdsManager* m = StartManager();
  m->showappopenOnLoad = true;
  // A valid ID is given on purpose: that Unity stays silent is then due to the selection and not
  // to a missing ID.
  m->UnityID_Adroid = "1234567";
  int readyFrame = -1;
  for (int frame = 0; frame < 600 && CountInfo(" Admob: Rectangle Banner show") == 0; ++frame) {
    if (readyFrame < 0 && m->AdmobInitialized) readyFrame = frame;
    Frames(1);
  }
  ASSERT_GE(readyFrame, 0);
  EXPECT_EQ(CountInfo(" Admob: Rectangle Banner show"), 1);
  EXPECT_FALSE(log_->Contains("Unity Ads IDs"));
  Seconds(2);
  EXPECT_TRUE(m->isAdmobBannerLoaded);
  EXPECT_EQ(CountInfo(" Admob: Banner add loaded."), 1);
}

TEST_F(AdsStartUp, WithoutAppOpenOnLoadTheStartUpBannerWaitsForAnAppOpenAdToClose) {
  AdsManager* m = StartManager();
  Seconds(20);
  EXPECT_TRUE(m->AdmobInitialized);
  EXPECT_EQ(CountInfo(" Admob: Rectangle Banner show"), 0);
  // Twenty seconds with AdMob ready brought no banner, so setting this flag is what releases it.
  m->appopenClosed = true;
  Seconds(1);
  EXPECT_EQ(CountInfo(" Admob: Rectangle Banner show"), 1);
}

// Notes the frame in which each network is asked to start, then asks the stand-in.
class FrameNotingAdmob : public test::ForwardingAdmob {
 public:
  using ForwardingAdmob::ForwardingAdmob;
  void Initialize(std::function<void(const sdk::admob::InitializationStatus&)> done) override {
    // Noted before forwarding, so the frame is that of the request and not that of its completion.
    askedInFrame = eng::World::Current().time().frameCount();
    inner_->Initialize(std::move(done));
  }
  // Stays negative until Initialize is called, which the test's check for a positive frame would
  // catch.
  int64_t askedInFrame = -1;
};

TEST_F(AdsStartUp, BothAsksAdmobFirstAndUnityOneFrameLater) {
  StartServices();
  auto admob = std::make_shared<FrameNotingAdmob>(services_->clients().admob);
  sdk::AdServiceClients clients = services_->clients();
  clients.admob = admob;
  // Has to precede PlaceManager, or the manager could start on the client that takes no notes.
  sdk::AdServices::Use(clients);
  AdsManager* m = PlaceManager();
  m->SDK = AdsManager::SDKs::Both;
  m->UnityID_Adroid = "1234567";
  int64_t unityAskedInFrame = -1;
  // Steps single frames because the gap to be measured is one frame; 600 frames, ten seconds,
  // bound the wait if Unity is never asked.
  for (int frame = 0; frame < 600 && unityAskedInFrame < 0; ++frame) {
    Frames(1);
    // The ID line marks the moment Unity is asked, so no Unity wrapper is needed.
    if (CountInfo(" Unity Ads IDs: 1234567") == 1) unityAskedInFrame = world().time().frameCount();
  }
  ASSERT_GT(admob->askedInFrame, 0);
  EXPECT_EQ(unityAskedInFrame, admob->askedInFrame + 1);
  Seconds(3);
  EXPECT_TRUE(m->AdmobInitialized);
  EXPECT_TRUE(m->UnityInitialized());
}

TEST_F(AdsStartUp, AnEmptyUnityGameIdIsAnErrorAndLeavesAdmobAlone) {
  // UnityID_Adroid is left unset, which is the case under test.
  StartManager()->SDK = AdsManager::SDKs::Both;
  Seconds(10);
  EXPECT_EQ(CountError("Unity Ads IDs is Missing"), 1);
  // The leading blank and the colon belong to the start line only, so the error text counted above
  // does not match.
  EXPECT_FALSE(log_->Contains(" Unity Ads IDs: "));
  EXPECT_FALSE(manager_->UnityInitialized());
  EXPECT_TRUE(manager_->AdmobInitialized);
}

TEST_F(AdsStartUp, TwoAdaptersTheLastNotReadyRequestOnceAndLeaveAdmobUninitialised) {
  // One ready adapter is enough for the ad requests, but the second one, not ready, leaves
  // AdmobInitialized false.
  config_.admob.adapters = {{"GADMobileAds", true, ""}, {"Mediation", false, ""}};
  AdsManager* m = StartManager();
  // Removes the wait for an app-open ad, so the missing banner can only come from AdMob not being
  // initialised.
  m->showappopenOnLoad = true;
  Seconds(30);
  EXPECT_TRUE(test::InOrder(LogLines(), {"info:  Admob: Adapter: GADMobileAds is initialized.",
                                         "error:  Admob: Adapter: Mediation not ready."}));
  EXPECT_EQ(CountInfo(" Admob: Requesting Interstitial Ads with ID: ca-app-pub-3940256099942544/1033173712"),
            1);
  EXPECT_EQ(CountInfo(" Admob: Requesting Rewarded Ads with ID: ca-app-pub-3940256099942544/5224354917"), 1);
  EXPECT_FALSE(m->AdmobInitialized);
  EXPECT_EQ(CountInfo(" Admob: Rectangle Banner show"), 0);
}

// The inputs are the test flag and the platform; the remaining strings are the identifiers
// expected after trimming.
struct IdCase {
  const char* name;
  bool testing;
  AdsManager::Platform platform;
  const char* banner;
  const char* inter;
  const char* rewarded;
  const char* appOpen;
  const char* gameId;
  const char* rewardedPlacement;
};

class AdsIdentifiers : public test::AdsManagerTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(AdsIdentifiers, AreChosenByTestFlagAndPlatformAndTrimmedExceptTheGameId) {
  const IdCase& c = GetParam();
  AdsManager* m = StartManager();
  m->IsTesting = c.testing;
  m->m_Platform = c.platform;
  // Identifiers are chosen even with no SDK selected, so the networks can stay out of this test.
  m->SDK = AdsManager::SDKs::None;
  // Blanks, a tab and a newline stand before, after or around the values, so trimming is tried at
  // both ends and with each kind.
  m->AdmobAndroidLiveID = {" live/banner ", "\tlive/inter", "live/rewarded\n", "  live/open  ", ""};
  m->AdmobIosLiveID = {" ios/banner", "ios/inter ", " ios/rewarded ", "ios/open", ""};
  // The game ID is padded too, but the Android rows expect it back with its blanks.
  m->UnityID_Adroid = " 1234567 ";
  m->UnityID_iOS = "7654321";
  m->UnityAndroidPlacemenntIDs.RewardedPlacementID = "  Rewarded_Android ";
  Seconds(1);
  EXPECT_EQ(m->BannerAdsID, c.banner);
  EXPECT_EQ(m->InterstitialAdsID, c.inter);
  EXPECT_EQ(m->RewardedAdsID, c.rewarded);
  EXPECT_EQ(m->AppOpenAdsID, c.appOpen);
  EXPECT_EQ(m->unityGameId, c.gameId);
  EXPECT_EQ(m->RewardedPlacementID, c.rewardedPlacement);
}

// The test flag switches only the AdMob identifiers. The game ID and the rewarded placement depend
// on the platform alone, so they are the same in the test and live rows.
INSTANTIATE_TEST_SUITE_P(
    Sets, AdsIdentifiers,
    ::testing::Values(
        IdCase{"TestAndroid", true, AdsManager::Platform::Android, "ca-app-pub-3940256099942544/6300978111",
               "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/5224354917",
               "ca-app-pub-3940256099942544/9257395921", " 1234567 ", "Rewarded_Android"},
        IdCase{"TestIos", true, AdsManager::Platform::IOS, "ca-app-pub-3940256099942544/2934735716",
               "ca-app-pub-3940256099942544/4411468910", "ca-app-pub-3940256099942544/1712485313",
               "ca-app-pub-3940256099942544/5575463023", "7654321", "Rewarded_iOS"},
        IdCase{"LiveAndroid", false, AdsManager::Platform::Android, "live/banner", "live/inter",
               "live/rewarded", "live/open", " 1234567 ", "Rewarded_Android"},
        IdCase{"LiveIos", false, AdsManager::Platform::IOS, "ios/banner", "ios/inter", "ios/rewarded",
               "ios/open", "7654321", "Rewarded_iOS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsStartUp, ABlankSurroundedGameIdIsUsedAsConfigured) {
  AdsManager* m = StartManager();
  m->SDK = AdsManager::SDKs::Unity;
  m->UnityID_Adroid = " 1234567 ";
  Seconds(5);
  // Two blanks follow the colon: one from the message, one from the untrimmed ID.
  EXPECT_EQ(CountInfo(" Unity Ads IDs:  1234567 "), 1);
}

TEST_F(AdsStartUp, IosAsksAdmobToPauseTheAppOnlyOnIos) {
  StartManager()->m_Platform = AdsManager::Platform::IOS;
  Seconds(5);
  EXPECT_TRUE(services_->admob().pausesAppOnIos());
}

TEST_F(AdsStartUp, ACopyLoadedLaterRemovesItselfAndTheFirstSurvivesSceneChanges) {
  AdsManager* first = StartManager();
  // A plain pointer could not tell whether the manager was destroyed; this reference tests false
  // once it is.
  eng::Ref<AdsManager> kept(first);
  EXPECT_EQ(AdsManager::Instance.get(), first);
  EXPECT_EQ(first->gameObject()->scene(), &world().persistentScene());
  Frames(1);
  // The first manager already sits in the persistent scene, so unloading the active one must not
  // take it along. The new scene gives the copy a place to load into.
  world().UnloadScene(world().activeScene());
  world().SetActiveScene(&world().CreateScene("Menu again"));
  eng::GameObject* copyObject = eng::GameObject::Create("AdsManager");
  copyObject->AddComponent<AdsManager>();
  Frames(1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(AdsManager::Instance.get(), first);
  // Only the component goes; the copy's game object is still there to be inspected.
  EXPECT_EQ(copyObject->GetComponent<AdsManager>(), nullptr);
  EXPECT_EQ(copyObject->childCount(), 0) << "the copy builds nothing of its own";
  Seconds(5);
  // A second waiting line would mean that the copy had begun a start-up of its own.
  EXPECT_EQ(CountInfo(" Waiting for internet connection"), 1);
  EXPECT_TRUE(first->AdmobInitialized);
}

}  // namespace
