// Registers the ad layer's scene-settable components.
#include "game/services/AdsTypes.h"

#include "engine/data/Registry.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentScript.h"
#include "game/services/CustomeAdBtn.h"
#include "game/services/InternetConnectionChecker.h"

namespace game {

namespace {

// Describes the ad components to the component registry, so that scene data can name their types,
// set their fields and call some of their methods. RegisterAdsTypes is the entry point. It
// registers the ads manager's enumerations and records first, then the manager whose fields use
// them, then the three smaller components. Each entry pairs a text name with a C++ value or member
// pointer, so renaming a member in C++ leaves the name used by the data as it was, while changing
// the text breaks data that uses it.
void RegisterAdsEnums(eng::data::ComponentRegistry& r) {
  using A = AdsManager;
  r.Enum<A::SDKs>({{A::SDKs::None, "None"},
                   {A::SDKs::Unity, "Unity"},
                   {A::SDKs::Admob, "Admob"},
                   {A::SDKs::Both, "Both"}});
  r.Enum<A::Priority>(
      {{A::Priority::None, "None"}, {A::Priority::Admob, "Admob"}, {A::Priority::Unity, "Unity"}});
  r.Enum<A::Platform>({{A::Platform::Android, "Android"}, {A::Platform::IOS, "IOS"}});
  using P = sdk::unity::BannerPosition;
  r.Enum<P>({{P::TOP_LEFT, "TOP_LEFT"},
             {P::TOP_CENTER, "TOP_CENTER"},
             {P::TOP_RIGHT, "TOP_RIGHT"},
             {P::BOTTOM_LEFT, "BOTTOM_LEFT"},
             {P::BOTTOM_CENTER, "BOTTOM_CENTER"},
             {P::BOTTOM_RIGHT, "BOTTOM_RIGHT"},
             {P::CENTER, "CENTER"}});
  // The same record describes the Android and the iOS set of identifiers, since both testing
  // fields of the manager have this type.
  r.Record<A::AdmobIds>("AdsManager.AdmobIds")
      .Field("BannerID", &A::AdmobIds::BannerID)
      .Field("InterID", &A::AdmobIds::InterID)
      .Field("RewardedID", &A::AdmobIds::RewardedID)
      .Field("AppOpenID", &A::AdmobIds::AppOpenID)
      .Field("NativeID", &A::AdmobIds::NativeID);
  r.Record<A::PlacementIDs>("AdsManager.PlacementIDs")
      .Field("BannerPlacementID", &A::PlacementIDs::BannerPlacementID)
      .Field("InterPlacementID", &A::PlacementIDs::InterPlacementID)
      .Field("RewardedPlacementID", &A::PlacementIDs::RewardedPlacementID);
}

void RegisterAdsManager(eng::data::ComponentRegistry& r) {
  using A = AdsManager;
  // Only the AdMob testing identifiers are listed here. The live ones are filled in by
  // AdsPublisherConfig::ApplyTo, so scene data has no entry for them.
  r.Register<A>("AdsManager")
      .Field("IsTesting", &A::IsTesting)
      .Field("m_Platform", &A::m_Platform)
      .Field("SDK", &A::SDK)
      .Field("priority", &A::priority)
      .Field("RequestAppOpenAd", &A::RequestAppOpenAd)
      .Field("showappopenOnLoad", &A::showappopenOnLoad)
      .Field("AdmobAndroidTestingID", &A::AdmobAndroidTestingID)
      .Field("AdmobIOSTestingID", &A::AdmobIOSTestingID)
      .Field("EnableUnityBanner", &A::EnableUnityBanner)
      .Field("bannerPositionUnity", &A::bannerPositionUnity)
      .Field("UnityAndroidPlacemenntIDs", &A::UnityAndroidPlacemenntIDs)
      .Field("UnityIOSPlacemenntIDs", &A::UnityIOSPlacemenntIDs)
      .Field("loadingpanel", &A::loadingpanel)
      .Field("_consentController", &A::_consentController)
      .Method("ShowBannerAds", &A::ShowBannerAds)
      .Method("ShowInterAds", &A::ShowInterAds)
      .Method("DestroyBanner", &A::DestroyBanner)
      .Method("ShowAdmobMedBanner", &A::ShowAdmobMedBanner)
      .Method("ShowAppOpenAd", &A::ShowAppOpenAd)
      .Method("DestroyAppOpenAd", &A::DestroyAppOpenAd);
}

}  // namespace

void RegisterAdsTypes(eng::data::ComponentRegistry& registry) {
  RegisterAdsEnums(registry);
  RegisterAdsManager(registry);
  registry.Register<ConsentScript>("ConsentScript");
  // The interval fields start at 10 and 5 seconds in the class, and those values stand where the
  // scene sets none. The last reachability result is left out because each check overwrites it.
  registry.Register<InternetConnectionChecker>("InternetConnectionChecker")
      .Field("connectionStatusText", &InternetConnectionChecker::connectionStatusText)
      .Field("checkInterval", &InternetConnectionChecker::checkInterval)
      .Field("shortCheckInterval", &InternetConnectionChecker::shortCheckInterval);
  // The button reference is not listed because Awake looks it up on the same object. Awake also
  // attaches AdBtnClicked to that button, so hooking the same click up a second time would open
  // the link twice.
  registry.Register<CustomeAdBtn>("CustomeAdBtn")
      .Field("adUrlAndroid", &CustomeAdBtn::adUrlAndroid)
      .Field("adUrlIos", &CustomeAdBtn::adUrlIos)
      .Method("AdBtnClicked", &CustomeAdBtn::AdBtnClicked);
}

}  // namespace game
