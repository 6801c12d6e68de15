// Which network serves a banner, an interstitial or a rewarded request, by SDK, priority and
// readiness: every row of the placement tables.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using game::AdsManager;
using Lines = std::vector<std::string>;
using SDKs = AdsManager::SDKs;
using Priority = AdsManager::Priority;

// Each table row brings the two networks into a given state, makes one request and compares the
// decision lines it logs with the expected ones. Start-up runs with both SDKs selected whatever
// the row says, and the row's SDK and priority are put in place only afterwards, so choice and
// readiness vary independently. The log position is taken just before the request, which keeps
// start-up lines out of the comparison. The last test leaves the tables and checks in which order
// banners of both networks are taken down.
enum class Ask { Banner, Interstitial, Rewarded };

// Rows are filled by position, so moving a field silently changes the meaning of the four adjacent
// flags in every table below.
struct Row {
  const char* name;
  Ask ask;
  SDKs sdk;
  Priority priority;
  // The state AdmobInitialized must have reached once start-up is over, not merely a wish:
  // StartAsRowSays asserts it.
  bool admobReady;
  bool unityReady;
  bool unityBanner;  // EnableUnityBanner
  bool admobFill;    // AdMob has a full-screen ad loaded
  // The whole expected sequence, in order; an empty list means that the request logs none of the
  // decision texts.
  Lines decisions;
};

// Lines are picked by how they start, so the leading blanks count. The priority text is listed
// twice because the interstitial path logs "Priority: Admob" without the blank that the other
// priority lines have. A decision text that is absent from this list is filtered out, and no row
// would notice it.
const Lines kDecisionTexts{" Priority: ",
                           "Priority: ",
                           " Admob: Rectangle Banner show",
                           " Unity banner show",
                           " Admob: Showing Admob Inter Ads",
                           " Admob: Interstitial Ads not ready",
                           " Unity inter show",
                           " Admob: Showing Admob Rewarded Video Ads",
                           " Admob: Rewarded ad is not ready yet.",
                           " Unity rewarded show"};

class PlacementPolicy : public test::AdsManagerTest, public ::testing::WithParamInterface<Row> {
 protected:
  // Both networks start (or fail to) as the row says; then the row's SDK and priority apply.
  void StartAsRowSays(const Row& row) {
    config_.consent.formRequired = false;
    // The only adapter reports not ready, which leaves AdmobInitialized false. Like the other
    // config_ changes this comes before StartManager.
    if (!row.admobReady) config_.admob.adapters = {{"GADMobileAds", false, ""}};
    if (!row.unityReady) config_.unity.initFailure = sdk::UnityInitFailure{};
    // One flag sets both full-screen formats, since a row asks for one of them at most.
    config_.admob.interstitial.fill = config_.admob.rewarded.fill = row.admobFill;
    AdsManager* m = StartManager();
    m->SDK = SDKs::Both;
    // Unity does not start with an empty game ID, so rows that expect it ready depend on this
    // value.
    m->UnityID_Adroid = "1234567";
    m->EnableUnityBanner = row.unityBanner;
    Seconds(8);
    // A mismatch here points at the set-up and not at the placement decision. ASSERT_EQ returns
    // from the enclosing function, which therefore has to return void.
    ASSERT_EQ(m->AdmobInitialized, row.admobReady);
    ASSERT_EQ(m->UnityInitialized(), row.unityReady);
    // Both networks keep the state they reached above. In a NoSdk row, for example, both are up,
    // so the empty result comes from the selection alone.
    m->SDK = row.sdk;
    m->priority = row.priority;
  }
};

TEST_P(PlacementPolicy, ServesFromTheNetworkTheTablesName) {
  const Row& row = GetParam();
  StartAsRowSays(row);
  const size_t from = LogSize();
  switch (row.ask) {
    case Ask::Banner: manager_->ShowBannerAds(); break;
    case Ask::Interstitial: manager_->ShowInterAds(); break;
    case Ask::Rewarded: manager_->ShowRewardedAds([] {}); break;
  }
  // Long enough for the loading panel's wait, about two seconds for an interstitial and three for
  // a rewarded ad, and for a fallback after it.
  Seconds(5);
  // Compares the complete list, so an extra attempt or a swapped order fails just as a missing
  // line does.
  EXPECT_EQ(LinesStartingWith(from, kDecisionTexts), row.decisions);
}

// One-letter names keep the rows narrow. The four flags read admobReady, unityReady, unityBanner,
// admobFill.
constexpr bool Y = true;
constexpr bool N = false;

// With a single SDK the priority is neither used nor logged: AdmobAnyPriorityReady prefers Unity
// and still gets the AdMob banner. With both, the priority is logged first and the other network
// is the fallback. A disabled Unity banner counts as unavailable even when Unity is up, so
// BothAdmobFirstNeither ends after its priority line. With no priority nothing is served or
// logged. The last argument turns each row's name into the test's name, so names must be unique
// within a table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Banner, PlacementPolicy,
    ::testing::Values(Row{"AdmobAnyPriorityReady",
                          Ask::Banner,
                          SDKs::Admob,
                          Priority::Unity,
                          Y,
                          Y,
                          Y,
                          Y,
                          {" Admob: Rectangle Banner show"}},
                      Row{"AdmobNotReady", Ask::Banner, SDKs::Admob, Priority::Admob, N, Y, Y, Y, {}},
                      Row{"UnityBannerEnabled",
                          Ask::Banner,
                          SDKs::Unity,
                          Priority::Admob,
                          Y,
                          Y,
                          Y,
                          Y,
                          {" Unity banner show"}},
                      Row{"UnityBannerDisabled", Ask::Banner, SDKs::Unity, Priority::Admob, Y, Y, N, Y, {}},
                      Row{"UnityNotInitialised", Ask::Banner, SDKs::Unity, Priority::None, Y, N, Y, Y, {}},
                      Row{"BothAdmobFirstReady",
                          Ask::Banner,
                          SDKs::Both,
                          Priority::Admob,
                          Y,
                          Y,
                          Y,
                          Y,
                          {" Priority: Admob", " Admob: Rectangle Banner show"}},
                      Row{"BothAdmobFirstFallsBackToUnity",
                          Ask::Banner,
                          SDKs::Both,
                          Priority::Admob,
                          N,
                          Y,
                          Y,
                          Y,
                          {" Priority: Admob", " Unity banner show"}},
                      Row{"BothAdmobFirstNeither",
                          Ask::Banner,
                          SDKs::Both,
                          Priority::Admob,
                          N,
                          Y,
                          N,
                          Y,
                          {" Priority: Admob"}},
                      Row{"BothUnityFirstReady",
                          Ask::Banner,
                          SDKs::Both,
                          Priority::Unity,
                          Y,
                          Y,
                          Y,
                          Y,
                          {" Priority: Unity", " Unity banner show"}},
                      Row{"BothUnityFirstFallsBackToAdmob",
                          Ask::Banner,
                          SDKs::Both,
                          Priority::Unity,
                          Y,
                          Y,
                          N,
                          Y,
                          {" Priority: Unity", " Admob: Rectangle Banner show"}},
                      Row{"BothNoPriority", Ask::Banner, SDKs::Both, Priority::None, Y, Y, Y, Y, {}},
                      Row{"NoSdk", Ask::Banner, SDKs::None, Priority::Admob, Y, Y, Y, Y, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unity alone is asked even when it is not initialised, so UnityNotInitialised still expects its
// show line. Under both SDKs readiness does matter: Unity first without Unity goes to AdMob, and
// with neither ready only the priority line remains. AdMob first without a loaded ad logs the
// attempt, then that the ad is not ready, then Unity's show, four lines in all. The Unity banner
// flag stays off here, as it has no part in full-screen ads.
INSTANTIATE_TEST_SUITE_P(
    Interstitial, PlacementPolicy,
    ::testing::Values(
        Row{"AdmobAnyPriorityReady",
            Ask::Interstitial,
            SDKs::Admob,
            Priority::Unity,
            Y,
            Y,
            N,
            Y,
            {" Admob: Showing Admob Inter Ads"}},
        Row{"AdmobNotReady", Ask::Interstitial, SDKs::Admob, Priority::Admob, N, Y, N, Y, {}},
        Row{"Unity", Ask::Interstitial, SDKs::Unity, Priority::Admob, Y, Y, N, Y, {" Unity inter show"}},
        Row{"UnityNotInitialised",
            Ask::Interstitial,
            SDKs::Unity,
            Priority::Admob,
            Y,
            N,
            N,
            Y,
            {" Unity inter show"}},
        Row{"BothAdmobFirstReady",
            Ask::Interstitial,
            SDKs::Both,
            Priority::Admob,
            Y,
            Y,
            N,
            Y,
            {"Priority: Admob", " Admob: Showing Admob Inter Ads"}},
        Row{"BothAdmobFirstNoAdFallsBackToUnity",
            Ask::Interstitial,
            SDKs::Both,
            Priority::Admob,
            Y,
            Y,
            N,
            N,
            {"Priority: Admob", " Admob: Showing Admob Inter Ads", " Admob: Interstitial Ads not ready",
             " Unity inter show"}},
        Row{"BothAdmobFirstNotReady",
            Ask::Interstitial,
            SDKs::Both,
            Priority::Admob,
            N,
            Y,
            N,
            Y,
            {"Priority: Admob", " Unity inter show"}},
        Row{"BothUnityFirstReady",
            Ask::Interstitial,
            SDKs::Both,
            Priority::Unity,
            Y,
            Y,
            N,
            Y,
            {" Priority: Unity", " Unity inter show"}},
        Row{"BothUnityFirstFallsBackToAdmob",
            Ask::Interstitial,
            SDKs::Both,
            Priority::Unity,
            Y,
            N,
            N,
            Y,
            {" Priority: Unity", " Admob: Showing Admob Inter Ads"}},
        Row{"BothUnityFirstNeither",
            Ask::Interstitial,
            SDKs::Both,
            Priority::Unity,
            N,
            N,
            N,
            Y,
            {" Priority: Unity"}},
        Row{"BothNoPriority", Ask::Interstitial, SDKs::Both, Priority::None, Y, Y, N, Y, {}},
        Row{"NoSdk", Ask::Interstitial, SDKs::None, Priority::Admob, Y, Y, N, Y, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Differs from the interstitial table in two places. Unity alone logs nothing when it is not
// initialised. With Unity first and unavailable, AdMob is tried only if an ad is loaded, so
// BothUnityFirstNoLoadedAdmobAd stops after the priority line, whereas AdMob first without an ad
// still logs its attempt before falling back to Unity.
INSTANTIATE_TEST_SUITE_P(
    Rewarded, PlacementPolicy,
    ::testing::Values(
        Row{"AdmobAnyPriorityReady",
            Ask::Rewarded,
            SDKs::Admob,
            Priority::Unity,
            Y,
            Y,
            N,
            Y,
            {" Admob: Showing Admob Rewarded Video Ads"}},
        Row{"AdmobNotReady", Ask::Rewarded, SDKs::Admob, Priority::Admob, N, Y, N, Y, {}},
        Row{"Unity", Ask::Rewarded, SDKs::Unity, Priority::Admob, Y, Y, N, Y, {" Unity rewarded show"}},
        Row{"UnityNotInitialised", Ask::Rewarded, SDKs::Unity, Priority::Admob, Y, N, N, Y, {}},
        Row{"BothAdmobFirstReady",
            Ask::Rewarded,
            SDKs::Both,
            Priority::Admob,
            Y,
            Y,
            N,
            Y,
            {" Priority: Admob", " Admob: Showing Admob Rewarded Video Ads"}},
        Row{"BothAdmobFirstNoAdFallsBackToUnity",
            Ask::Rewarded,
            SDKs::Both,
            Priority::Admob,
            Y,
            Y,
            N,
            N,
            {" Priority: Admob", " Admob: Showing Admob Rewarded Video Ads",
             " Admob: Rewarded ad is not ready yet.", " Unity rewarded show"}},
        Row{"BothAdmobFirstNotReady",
            Ask::Rewarded,
            SDKs::Both,
            Priority::Admob,
            N,
            Y,
            N,
            Y,
            {" Priority: Admob", " Unity rewarded show"}},
        Row{"BothUnityFirstReady",
            Ask::Rewarded,
            SDKs::Both,
            Priority::Unity,
            Y,
            Y,
            N,
            Y,
            {" Priority: Unity", " Unity rewarded show"}},
        Row{"BothUnityFirstFallsBackToALoadedAdmobAd",
            Ask::Rewarded,
            SDKs::Both,
            Priority::Unity,
            Y,
            N,
            N,
            Y,
            {" Priority: Unity", " Admob: Showing Admob Rewarded Video Ads"}},
        Row{"BothUnityFirstNoLoadedAdmobAd",
            Ask::Rewarded,
            SDKs::Both,
            Priority::Unity,
            Y,
            N,
            N,
            N,
            {" Priority: Unity"}},
        Row{"BothNoPriority", Ask::Rewarded, SDKs::Both, Priority::None, Y, Y, N, Y, {}},
        Row{"NoSdk", Ask::Rewarded, SDKs::None, Priority::Admob, Y, Y, N, Y, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class BannerRemoval : public test::AdsManagerTest {};

TEST_F(BannerRemoval, HidesTheAdmobBannerFirstAndElseTheShowingUnityBanner) {
  config_.consent.formRequired = false;
  AdsManager* m = StartManager();
  m->SDK = SDKs::Both;
  m->UnityID_Adroid = "1234567";
  m->EnableUnityBanner = true;
  Seconds(8);
  // Shown directly and not through the placement choice. Switching the SDK to Unity afterwards
  // lets ShowBannerAds add the second banner, so both are on screen together.
  m->ShowAdmobBanner();
  m->SDK = SDKs::Unity;
  m->ShowBannerAds();
  Seconds(3);
  ASSERT_TRUE(m->isAdmobBannerLoaded);
  ASSERT_TRUE(m->isUnityBanner);
  EXPECT_EQ(services_->screen().State().banners.size(), 2u);
  // The selected SDK is Unity at this point, yet the AdMob banner goes first: removal follows
  // which banner is up, not the selection.
  m->DestroyBanner();
  Seconds(1);
  EXPECT_EQ(CountInfo(" Admob: Banner closing"), 1);
  EXPECT_FALSE(m->isAdmobBannerLoaded);
  EXPECT_TRUE(m->isUnityBanner);
  // With isAdmobBannerLoaded now false, the same call reaches the Unity banner. One call takes
  // down one banner, so clearing both takes two.
  m->DestroyBanner();
  Seconds(1);
  EXPECT_EQ(CountInfo(" Unity banner hiding"), 1);
  EXPECT_FALSE(m->isUnityBanner);
  EXPECT_TRUE(services_->screen().State().banners.empty());
}

}  // namespace
