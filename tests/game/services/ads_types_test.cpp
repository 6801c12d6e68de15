// Scene files reach the ad layer's settings, and the publisher's identifiers come from their file.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/data/Registry.h"
#include "game/services/AdsTypes.h"
#include "game/services/CustomeAdBtn.h"
#include "game/services/InternetConnectionChecker.h"
#include "support/RegisteredComponent.h"

namespace {

using game::AdsManager;
using game::AdsPublisherConfig;

// GoogleTest builds a new fixture object for each test, so every test starts with a registry of
// its own, filled by the constructor before the test body runs.
class AdsRegistration : public ::testing::Test {
 protected:
  AdsRegistration() { game::RegisterAdsTypes(registry_); }
  eng::data::ComponentRegistry registry_;
};

// The JSON keys have to match the registered names letter for letter, including odd spellings such
// as UnityIOSPlacemenntIDs and the lower-case showappopenOnLoad. Enum values are given by
// enumerator name, so "BOTTOM_LEFT" becomes BannerPosition::BOTTOM_LEFT.
TEST_F(AdsRegistration, TheManagersSceneFieldsReadByName) {
  auto m = test::BuildRegistered<AdsManager>(registry_, "AdsManager", R"({
    "IsTesting": true, "m_Platform": "IOS", "SDK": "Both", "priority": "Unity",
    "RequestAppOpenAd": true, "showappopenOnLoad": true, "EnableUnityBanner": true,
    "bannerPositionUnity": "BOTTOM_LEFT",
    "UnityIOSPlacemenntIDs": {"BannerPlacementID": "B", "InterPlacementID": "I", "RewardedPlacementID": "R"},
    "AdmobIOSTestingID": {"BannerID": "test/banner"}})");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->IsTesting);
  EXPECT_EQ(m->m_Platform, AdsManager::Platform::IOS);
  EXPECT_EQ(m->SDK, AdsManager::SDKs::Both);
  EXPECT_EQ(m->priority, AdsManager::Priority::Unity);
  EXPECT_TRUE(m->RequestAppOpenAd && m->showappopenOnLoad && m->EnableUnityBanner);
  EXPECT_EQ(m->bannerPositionUnity, sdk::unity::BannerPosition::BOTTOM_LEFT);
  EXPECT_EQ(m->UnityIOSPlacemenntIDs.RewardedPlacementID, "R");
  EXPECT_EQ(m->AdmobIOSTestingID.BannerID, "test/banner");
  // The scene text gives AdmobIOSTestingID a BannerID and nothing else. A nested object is
  // therefore merged into the defaults field by field instead of replacing the whole group.
  EXPECT_EQ(m->AdmobIOSTestingID.InterID, "ca-app-pub-3940256099942544/4411468910")
      << "unset units keep defaults";
}

TEST_F(AdsRegistration, TheCheckerAndTheAdButtonReadTheirFields) {
  auto checker = test::BuildRegistered<game::InternetConnectionChecker>(
      registry_, "InternetConnectionChecker", R"({"checkInterval": 20, "shortCheckInterval": 2})");
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->checkInterval, 20);
  EXPECT_EQ(checker->shortCheckInterval, 2);
  auto button = test::BuildRegistered<game::CustomeAdBtn>(
      registry_, "CustomeAdBtn", R"({"adUrlAndroid": "https://a", "adUrlIos": "https://i"})");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->adUrlAndroid, "https://a");
  // This looks up the registration by name without building the component.
  EXPECT_NE(registry_.Find("ConsentScript"), nullptr);
}

class PublisherIds : public test::AdsManagerTest {};

TEST_F(PublisherIds, TheShippedFileFillsTheLiveFieldsOfTheNextManager) {
  // Load comes before StartManager because the identifiers are picked up by a manager started
  // afterwards.
  ASSERT_TRUE(AdsPublisherConfig::Load(std::string(SM_SOURCE_ASSETS_DIR) + "/config/ads.json"));
  AdsManager* m = StartManager();
  // Checking for non-empty text lets the shipped identifiers change without touching this test.
  EXPECT_FALSE(m->AdmobAndroidLiveID.BannerID.empty());
  EXPECT_FALSE(m->AdmobIosLiveID.InterID.empty());
  EXPECT_FALSE(m->UnityID_Adroid.empty());
  EXPECT_FALSE(m->UnityID_iOS.empty());
}

// One bad value names its file and key and costs only that identifier.
TEST_F(PublisherIds, ABadValueNamesTheKeyAndKeepsTheValidIdentifiers) {
  const auto file = dataDir_ / "ads.json";
  // Two faults sit beside two good values: a number where text is expected, and the key UnityId,
  // which is not known.
  test::WriteFile(file, R"({"UnityID_Adroid": "1", "UnityId": "2",
                            "AdmobAndroidLiveID": {"BannerID": 5, "InterID": "inter"}})");
  EXPECT_FALSE(AdsPublisherConfig::Load(file));
  // A nested key is reported with its dotted path, so the message leads straight to the entry in
  // the file.
  EXPECT_EQ(CountError(file.string() + ": AdmobAndroidLiveID.BannerID: expected a text"), 1);
  EXPECT_EQ(CountError(file.string() + ": UnityId: unknown key"), 1);
  // Load returned false, yet "1" and "inter" still reach the manager; the faulty BannerID stays
  // empty.
  AdsManager* m = StartManager();
  EXPECT_EQ(m->UnityID_Adroid, "1");
  EXPECT_EQ(m->AdmobAndroidLiveID.InterID, "inter");
  EXPECT_TRUE(m->AdmobAndroidLiveID.BannerID.empty());
}

// A file that cannot be read, or a folder in its place, is an error naming it; nothing is thrown.
TEST_F(PublisherIds, AFileThatCannotBeReadIsAnErrorNamingIt) {
  const auto folder = dataDir_ / "ads.json";
  std::filesystem::create_directory(folder);
  const auto overflow = dataDir_ / "overflow.json";
  // 1e400 is valid JSON syntax but exceeds the largest double, about 1.8e308, so the failure comes
  // from converting the number.
  test::WriteFile(overflow, R"({"UnityID_Adroid": 1e400})");
  for (const auto& file : {folder, overflow, dataDir_ / "missing.json"}) {
    // Clearing the log on each round means the path found below must come from this Load and not
    // from an earlier one.
    log_->Clear();
    EXPECT_FALSE(AdsPublisherConfig::Load(file));
    EXPECT_TRUE(log_->Contains(file.string())) << file;
  }
}

}  // namespace
