// The ad overlay drawn over the game, the game's audio pause under it, and the game's own
// advertisement button.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdOverlay.h"
#include "game/services/CustomeAdBtn.h"

namespace {

using game::AdOverlay;
using game::AdsManager;

// An overlay over a started manager, with the viewer set to Player so that a full-screen ad stays
// up until a test closes it.
class Overlay : public test::AdsManagerTest {
 protected:
  void SetUp() override {
    config_.consent.formRequired = false;
    config_.admob.interstitial.viewer = sdk::Viewer::Player;
    StartManager();
    // Gives the start-up time to finish and the first interstitial time to load before a test
    // shows it.
    Seconds(5);
    overlay_ = manager_->gameObject()->GetComponentInChildren<AdOverlay>(true);
    ASSERT_NE(overlay_, nullptr);
  }
  bool AudioPaused() { return world().Service<eng::AudioMixer>().paused(); }

  AdOverlay* overlay_ = nullptr;
};

TEST_F(Overlay, AFullScreenAdCoversTheGameWithACountdownAndThenACloseButton) {
  manager_->ShowAdmobInterAds(nullptr);
  Seconds(1);
  ASSERT_TRUE(overlay_->fullScreenAd()->activeSelf());
  EXPECT_TRUE(AudioPaused());
  EXPECT_FALSE(overlay_->closeButton()->gameObject()->activeSelf());
  ASSERT_TRUE(overlay_->state().fullScreen);
  EXPECT_EQ(overlay_->state().fullScreen->network, "Admob");
  // One second in, about 4.2 s of countdown are left, so the 30 s that follow run well past its
  // end and only the missing click keeps the ad up.
  EXPECT_NEAR(overlay_->state().fullScreen->secondsLeft, 4.2, 0.05);
  Seconds(30);
  EXPECT_TRUE(overlay_->fullScreenAd()->activeSelf()) << "the player has not closed it";
  ASSERT_TRUE(overlay_->closeButton()->gameObject()->activeSelf());
  overlay_->closeButton()->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(overlay_->fullScreenAd()->activeSelf());
  EXPECT_FALSE(AudioPaused());
  EXPECT_EQ(CountInfo(" Admob: Interstitial ad closed."), 1);
}

TEST_F(Overlay, TheCloseButtonShowsACloseMark) {
  manager_->ShowAdmobInterAds(nullptr);
  Seconds(30);
  // Looked up after the countdown, because the button's object stays inactive until then.
  eng::GameObject* close = overlay_->closeButton()->gameObject();
  ASSERT_TRUE(close->activeInHierarchy());
  const auto* mark = close->GetComponentInChildren<eng::Text>();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->gameObject()->activeInHierarchy());
  EXPECT_TRUE(test::ReadableOn(*mark, *close->GetComponent<eng::Image>()));
}

TEST_F(Overlay, TheCloseButtonDoesNothingBeforeTheCountdownEnds) {
  manager_->ShowAdmobInterAds(nullptr);
  Seconds(1);
  services_->screen().PressClose();
  Seconds(1);
  EXPECT_TRUE(overlay_->fullScreenAd()->activeSelf());
  EXPECT_EQ(CountInfo(" Admob: Interstitial ad closed."), 0);
}

TEST_F(Overlay, ABannerIsAStripAtItsSizeAndPosition) {
  manager_->ShowAdmobBanner();
  Seconds(2);
  ASSERT_EQ(overlay_->bannerStrips().size(), 1u);
  // The raw pointer is used again after the banner closes, which relies on the strip being kept
  // and switched off instead of removed.
  eng::GameObject* strip = overlay_->bannerStrips()[0].get();
  EXPECT_TRUE(strip->activeSelf());
  auto& rect = eng::RectTransform::Of(*strip);
  EXPECT_EQ(rect.anchorMin, (eng::Vec2{0.5f, 1}));
  EXPECT_EQ(rect.pivot, (eng::Vec2{0.5f, 1}));
  // The 320 by 50 banner size is in dp and is scaled to canvas units before the comparison.
  EXPECT_EQ(rect.sizeDelta, (eng::Vec2{320, 50} * AdOverlay::kCanvasUnitsPerDp));
  manager_->AdmobBannerCloseAction();
  Frames(2);
  EXPECT_FALSE(strip->activeSelf());
}

class AdButton : public test::AdServicesTest {
 protected:
  // The object stays inactive until the link is set, because the component decides on activation
  // whether to hide itself. Setting the link after activation would come too late for that
  // decision.
  game::CustomeAdBtn* Place(const std::string& url) {
    auto* object = eng::GameObject::Create("AdButton");
    object->SetActive(false);
    object->AddComponent<eng::Button>();
    auto* button = object->AddComponent<game::CustomeAdBtn>();
    button->adUrlAndroid = url;
    object->SetActive(true);
    return button;
  }
  // The cast is unchecked and holds only while the test world's URL service uses the recording
  // opener.
  eng::RecordingUrlOpener& opener() {
    return static_cast<eng::RecordingUrlOpener&>(world().Service<eng::UrlService>().opener());
  }
};

TEST_F(AdButton, WithoutALinkHidesItselfOnActivation) {
  game::CustomeAdBtn* button = Place("");
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_FALSE(button->CanShow());
}

TEST_F(AdButton, AClickOpensTheAdvertisedAppsLink) {
  game::CustomeAdBtn* button = Place("https://play.google.com/store/apps/details?id=com.example.other");
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_TRUE(button->CanShow());
  button->clickableBtnComponent->onClick.Invoke();
  // Compares the whole list, so a click that opened the link twice would fail too.
  EXPECT_EQ(opener().opened(), std::vector<std::string>{button->adUrlAndroid});
}

}  // namespace
