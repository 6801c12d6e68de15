// The ad service clients in force, and the unreachable services that stand in until some are set.
#include "sdk/ads/AdServices.h"

namespace sdk {

namespace {

// Holds the one set of ad service clients for the process and makes sure that no member of it is
// null. Clients reads the set and Use replaces it, both through Slot, whose static starts out with
// the unreachable clients. Those drop the callbacks they are given and answer false or Unknown, so
// a caller waiting on one hears neither success nor failure.
class UnreachableBanner : public admob::BannerView {
 public:
  void SetPaidHandler(std::function<void(const admob::AdValue&)>) override {}
  void SetCallbacks(admob::BannerCallbacks) override {}
  void LoadAd(const admob::AdRequest&) override {}
  void Hide() override {}
  void Show() override {}
  void Destroy() override {}
};

class UnreachableAdmob : public admob::AdmobClient {
 public:
  void SetiOSAppPauseOnBackground(bool) override {}
  void Initialize(std::function<void(const admob::InitializationStatus&)>) override {}
  std::shared_ptr<admob::BannerView> CreateBanner(const std::string&, admob::AdSize,
                                                  admob::AdPosition) override {
    // A real object, not null, so the caller can set callbacks on the banner and load it as usual.
    return std::make_shared<UnreachableBanner>();
  }
  void LoadInterstitial(const std::string&, const admob::AdRequest&,
                        admob::LoadCallback<admob::InterstitialAd>) override {}
  void LoadRewarded(const std::string&, const admob::AdRequest&,
                    admob::LoadCallback<admob::RewardedAd>) override {}
  void LoadAppOpen(const std::string&, const admob::AdRequest&,
                   admob::LoadCallback<admob::AppOpenAd>) override {}
};

class UnreachableUnity : public unity::UnityAdsClient {
 public:
  void Initialize(const std::string&, bool, std::shared_ptr<unity::InitializationListener>) override {}
  bool isInitialized() const override { return false; }
  void Load(const std::string&, std::shared_ptr<unity::LoadListener>) override {}
  void Show(const std::string&, const unity::ShowOptions&, std::shared_ptr<unity::ShowListener>) override {}
  void SetBannerPosition(unity::BannerPosition) override {}
  void ShowBanner(const std::string&, unity::BannerOptions) override {}
  void HideBanner(bool) override {}
};

class UnreachableConsent : public consent::ConsentClient {
 public:
  void Update(const consent::ConsentRequestParameters&, consent::ErrorCallback) override {}
  bool CanRequestAds() const override { return false; }
  consent::ConsentStatus consentStatus() const override { return consent::ConsentStatus::Unknown; }
  void LoadAndShowConsentFormIfRequired(consent::ErrorCallback) override {}
};

AdServiceClients& Slot() {
  // Built on the first call, so the set exists however early in the program it is asked for.
  static AdServiceClients clients = UnreachableAdServices();
  return clients;
}

template <class T>
void Fill(std::shared_ptr<T>& slot, const std::shared_ptr<T>& fallback) {
  if (!slot) slot = fallback;
}

}  // namespace

AdServiceClients UnreachableAdServices() {
  return {std::make_shared<UnreachableAdmob>(), std::make_shared<UnreachableUnity>(),
          std::make_shared<UnreachableConsent>(), std::make_shared<NoAdDisplay>()};
}

// The reference is to the slot itself, so after Use it shows the new clients; copy a shared_ptr to
// keep hold of an old one.
const AdServiceClients& AdServices::Clients() { return Slot(); }

AdServiceClients AdServices::Use(AdServiceClients clients) {
  const AdServiceClients fallback = UnreachableAdServices();
  Fill(clients.admob, fallback.admob);
  Fill(clients.unity, fallback.unity);
  Fill(clients.consent, fallback.consent);
  Fill(clients.display, fallback.display);
  // Swapped only once the gaps are filled, so the slot never holds an empty member. The old set
  // ends up in clients and goes back to the caller, who can pass it to Use again to restore it.
  std::swap(clients, Slot());
  return clients;
}

}  // namespace sdk
