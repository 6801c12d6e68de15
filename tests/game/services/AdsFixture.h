// The ads manager in a world with the ad-service stand-ins, for the ad layer's tests.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsPublisherConfig.h"
#include "support/AdServicesFixture.h"

namespace test {

class AdsManagerTest : public AdServicesTest {
 protected:
  ~AdsManagerTest() override { game::AdsPublisherConfig::Clear(); }

  // Starts the stand-ins and places a manager (test identifiers unless the test changes it);
  // its start-up begins on the next frame.
  game::AdsManager* StartManager() {
    StartServices();
    return PlaceManager();
  }
  // A manager taking the clients in force now.
  game::AdsManager* PlaceManager() {
    manager_ = eng::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    manager_->IsTesting = true;
    return manager_;
  }

  // Log lines from index `from` on whose text starts with one of `prefixes`.
  std::vector<std::string> LinesStartingWith(size_t from, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    const auto lines = log_->Entries();
    for (size_t i = from; i < lines.size(); ++i)
      for (const auto& prefix : prefixes)
        if (lines[i].message.rfind(prefix, 0) == 0) {
          out.push_back(lines[i].message);
          break;
        }
    return out;
  }
  size_t LogSize() { return log_->Entries().size(); }

  game::AdsManager* manager_ = nullptr;
};

// Whether `text` can be read where it is drawn: it says something, lies inside the opaque
// `background`, and its colour stands out from the background's.
inline ::testing::AssertionResult ReadableOn(const eng::Text& text, const eng::Image& background) {
  auto luminance = [](eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  const eng::Rect inner = text.rectTransform().screenRect();
  const eng::Rect outer = background.rectTransform().screenRect();
  if (text.text.empty()) return ::testing::AssertionFailure() << "the text is empty";
  if (background.color.a < 1) return ::testing::AssertionFailure() << "the background is see-through";
  if (inner.min.x < outer.min.x - 0.5f || inner.min.y < outer.min.y - 0.5f || inner.max.x > outer.max.x + 0.5f ||
      inner.max.y > outer.max.y + 0.5f)
    return ::testing::AssertionFailure() << "the text reaches beyond its background";
  if (std::abs(luminance(text.color) - luminance(background.color)) < 0.5f)
    return ::testing::AssertionFailure() << "the text hardly stands out from its background";
  return ::testing::AssertionSuccess();
}

// AdMob that passes every call on to another client; tests override the calls they watch.
class ForwardingAdmob : public sdk::admob::AdmobClient {
 public:
  explicit ForwardingAdmob(std::shared_ptr<sdk::admob::AdmobClient> inner) : inner_(std::move(inner)) {}
  void SetiOSAppPauseOnBackground(bool pause) override { inner_->SetiOSAppPauseOnBackground(pause); }
  void Initialize(std::function<void(const sdk::admob::InitializationStatus&)> done) override {
    inner_->Initialize(std::move(done));
  }
  std::shared_ptr<sdk::admob::BannerView> CreateBanner(const std::string& unit, sdk::admob::AdSize size,
                                                       sdk::admob::AdPosition position) override {
    return inner_->CreateBanner(unit, size, position);
  }
  void LoadInterstitial(const std::string& unit, const sdk::admob::AdRequest& request,
                        sdk::admob::LoadCallback<sdk::admob::InterstitialAd> done) override {
    inner_->LoadInterstitial(unit, request, std::move(done));
  }
  void LoadRewarded(const std::string& unit, const sdk::admob::AdRequest& request,
                    sdk::admob::LoadCallback<sdk::admob::RewardedAd> done) override {
    inner_->LoadRewarded(unit, request, std::move(done));
  }
  void LoadAppOpen(const std::string& unit, const sdk::admob::AdRequest& request,
                   sdk::admob::LoadCallback<sdk::admob::AppOpenAd> done) override {
    inner_->LoadAppOpen(unit, request, std::move(done));
  }

 protected:
  std::shared_ptr<sdk::admob::AdmobClient> inner_;
};

}  // namespace test
