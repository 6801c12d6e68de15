// The menu as a player meets it: the first-run privacy popup, Play behind the loading screen,
// the settings, rate and privacy popups and the outbound links.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/AdOverlay.h"
#include "game/ui/AudioController.h"
#include "sdk/ads/AdmobClient.h"
#include "game/ui/LoadingScript.h"
#include "GameFlowTest.h"

namespace {

using eng::Canvas;

// Opens the menu scene and taps its buttons as a player would, then checks the popups, the saved
// switches, the analytics events, the ad requests and the opened links. On a first run the privacy
// popup comes up with the menu, so tests that go on to other buttons close it through OkBtn first.
// Taps go by object path, or by screen point where one character of a text has to be hit.
class MenuFlow : public test::GameFlowTest {
 protected:
  void OpenMenu() {
    LoadScene(kMenu);
    Frames(1);
  }
  bool Shown(const char* popup) { return Get<Canvas>(popup)->enabled(); }

  // The screen point of the middle of character `index` of a text label.
  eng::Vec2 CharacterCentre(eng::Text& label, int index) {
    for (const eng::GlyphBox& glyph : label.Layout().glyphs) {
      // Matches the character index stored in the glyph, not the glyph's position in the list.
      if (glyph.index != index) continue;
      auto& rect = eng::RectTransform::Of(*label.gameObject());
      eng::RectPlacement placement = rect.placement();
      // The glyph box is measured from the corner of the label's rectangle, so the rectangle's min
      // is added before the point goes from local to canvas and then to screen coordinates.
      eng::Vec2 canvasPoint = placement.LocalToCanvas(glyph.box.center() + placement.localRect().min);
      return rect.canvas()->CanvasToScreen(canvasPoint);
    }
    // ADD_FAILURE rather than a fatal assertion, which gtest allows only in functions that return
    // void.
    ADD_FAILURE() << "no character " << index;
    return {};
  }

  // Builds the text of an analytics design event as Count expects it, with the id in quotes.
  const std::string design(const char* id) { return std::string("design \"") + id + "\""; }
};

TEST_F(MenuFlow, FirstRunShowsThePrivacyPopupAndStoresTheFlagAtOnce) {
  OpenMenu();
  EXPECT_TRUE(Shown("PrivacyPolicyPopup"));
  // Read from storage while the popup is still open: the flag is saved on showing, not on pressing
  // OK, so quitting at this point does not bring the popup back.
  EXPECT_EQ(prefs_.Reload().GetString("PrivacyPolicyShown", "false"), "true");

  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  EXPECT_FALSE(Shown("PrivacyPolicyPopup"));
}

TEST_F(MenuFlow, LaterRunsShowThePrivacyPopupOnlyFromItsButton) {
  OpenMenu();
  // Relies on the first OpenMenu having stored the flag; the relaunch then counts as a later run.
  Relaunch(kMenu);
  Frames(1);
  EXPECT_FALSE(Shown("PrivacyPolicyPopup"));

  Tap("MenuCanvas/PrivacyPolicyBtn");
  EXPECT_TRUE(Shown("PrivacyPolicyPopup"));
  EXPECT_EQ(Count(design("Privacy Clicked")), 1);
}

TEST_F(MenuFlow, PlayAsksForOneInterstitialAndReachesGameplayWhenTheBarIsFull) {
  OpenMenu();
  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  Tap("MenuCanvas/PlayBtn");
  EXPECT_EQ(ads_->interstitials, 1);
  EXPECT_EQ(Count(design("Play Button Clicked")), 1);
  EXPECT_TRUE(Find("LoadingScreen")->activeSelf());
  EXPECT_TRUE(log_->Contains("now lets wait"));

  // The bar takes 3 s; the scene is parsed long before and waits for it.
  Seconds(2.9);
  EXPECT_EQ(ActiveScene(), kMenu);
  EXPECT_GT(Get<eng::Image>("LoadingScreen/Bar/Fill")->fillAmount, 0.9f);
  Seconds(0.1);
  // The bar's 3 s are now over, and the switch must come on the very next frame.
  EXPECT_EQ(FramesUntil([this] { return ActiveScene() == kGameplay; }, 3), 1);
  EXPECT_TRUE(log_->Contains("ao finished with loading filler"));
  EXPECT_TRUE(log_->Contains("Loading Scene"));
  // The count covers the whole way from the menu into gameplay, so arriving there adds no second
  // interstitial.
  EXPECT_EQ(ads_->interstitials, 1);
}

TEST_F(MenuFlow, ASlowLoadKeepsTheFullBarUpUntilTheSceneIsReady) {
  // Makes the scene take 5 s, longer than the bar's 3 s, so here the load and not the bar decides
  // when the switch happens.
  world().scenes().SetExtraLoadSeconds(5);
  OpenMenu();
  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  Tap("MenuCanvas/PlayBtn");
  // At 4.9 s the bar has been full for almost two seconds and the scene is still not ready.
  Seconds(4.9);
  EXPECT_EQ(ActiveScene(), kMenu);
  EXPECT_FLOAT_EQ(Get<eng::Image>("LoadingScreen/Bar/Fill")->fillAmount, 1.0f);
  // At least one more frame must pass, and the switch must follow within 12 frames, about 0.2 s.
  EXPECT_GE(FramesUntil([this] { return ActiveScene() == kGameplay; }, 12), 1);
}

TEST_F(MenuFlow, TheMusicStartsOnTheFirstFrameAndGoesOnIntoGameplay) {
  OpenMenu();
  auto* audio = game::AudioController::Instance();
  ASSERT_TRUE(audio->bgAudioSource);
  // This reference is used again after the scene change. It stays valid because the controller
  // survives the change, which the pointer comparison below confirms.
  eng::AudioSource& music = *audio->bgAudioSource;
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip->name(), "mainMenu");
  EXPECT_FLOAT_EQ(music.volume, 1.0f);

  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  Tap("MenuCanvas/PlayBtn");
  FramesUntil([this] { return ActiveScene() == kGameplay; }, 400);
  Frames(2);
  EXPECT_EQ(game::AudioController::Instance(), audio) << "the controller survives the scene change";
  EXPECT_EQ(music.clip->name(), "gamePlay");
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(MenuFlow, SettingsSwitchesAreSavedAtOnceAndClosingAsksForAnInterstitial) {
  OpenMenu();
  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  Tap("MenuCanvas/SettingBtn");
  ASSERT_TRUE(Shown("SettingPopup"));
  EXPECT_EQ(Count(design("Setting Clicked")), 1);
  auto* sound = Get<eng::Toggle>("SettingPopup/Panel/Sound/Toggle");
  auto* music = Get<eng::Toggle>("SettingPopup/Panel/Music/Toggle");
  EXPECT_TRUE(sound->isOn);
  EXPECT_TRUE(music->isOn);

  Tap("SettingPopup/Panel/Sound/Toggle");
  Tap("SettingPopup/Panel/Music/Toggle");
  // The fallback is 1, so a switch that was never written reads as on and fails the check.
  EXPECT_EQ(prefs_.Reload().GetInt("SoundOn", 1), 0);
  EXPECT_EQ(prefs_.Reload().GetInt("MusicOn", 1), 0);
  auto* audio = game::AudioController::Instance();
  EXPECT_FALSE(audio->soundOn);
  // Music off means volume 0 on a source that keeps playing, so turning it on again needs no
  // restart.
  EXPECT_TRUE(audio->bgAudioSource->isPlaying()) << "the music goes on silently";
  EXPECT_FLOAT_EQ(audio->bgAudioSource->volume, 0.0f);

  Tap("SettingPopup/Panel/CloseBtn");
  EXPECT_FALSE(Shown("SettingPopup"));
  // The first request of this test: opening the settings asked for none, closing them asks for
  // one.
  EXPECT_EQ(ads_->interstitials, 1);
}

TEST_F(MenuFlow, StoredSwitchesAreReadBeforeTheMenuShowsThemOrStartsTheMusic) {
  // Written before the menu opens, because the controller and the toggles take their first state
  // from storage.
  eng::Prefs::SetInt("SoundOn", 0);
  eng::Prefs::SetInt("MusicOn", 0);
  OpenMenu();
  EXPECT_FALSE(Get<eng::Toggle>("SettingPopup/Panel/Sound/Toggle")->isOn);
  EXPECT_FALSE(Get<eng::Toggle>("SettingPopup/Panel/Music/Toggle")->isOn);
  auto& music = *game::AudioController::Instance()->bgAudioSource;
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.volume, 0.0f);
}

TEST_F(MenuFlow, TheRatePopupOpensBothStorePages) {
  OpenMenu();
  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  Tap("MenuCanvas/RateBtn");
  ASSERT_TRUE(Shown("RatePopup"));
  EXPECT_EQ(Count(design("Rate Button Clicked")), 1);

  Tap("RatePopup/Panel/RateBtn");
  Tap("RatePopup/Panel/MoreGamesBtn");
  // Both links must be there before they are read by index. They are recorded in the order of the
  // taps.
  ASSERT_EQ(OpenedLinks().size(), 2u);
  EXPECT_EQ(OpenedLinks()[0], game::SharedPref::RateUsUrl);
  EXPECT_EQ(OpenedLinks()[1], game::SharedPref::MoreGamesUrl);
  EXPECT_EQ(Count(design("Rate Us Btn Clicked")), 1);
  EXPECT_EQ(Count(design("More Games Clicked")), 1);

  Tap("RatePopup/Panel/CloseBtn");
  EXPECT_FALSE(Shown("RatePopup"));
  Tap("MenuCanvas/RateBtn");
  EXPECT_TRUE(Shown("RatePopup")) << "a closed popup opens again";
}

TEST_F(MenuFlow, EveryButtonClickAlsoPlaysTheClickSound) {
  OpenMenu();
  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  Tap("MenuCanvas/SettingBtn");
  int clicks = 0;
  // A click's sound appears as a root object named buttonClick in the active scene. Each match
  // adds 1, and the two taps above make 2.
  for (const auto& root : world().activeScene()->roots()) clicks += root->name() == "buttonClick";
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(Shown("SettingPopup")) << "and the button does its own work";
}

TEST_F(MenuFlow, MoreGamesOpensTheDevelopersPage) {
  OpenMenu();
  Tap("PrivacyPolicyPopup/Panel/OkBtn");
  Tap("MenuCanvas/MoreGamesBtn");
  ASSERT_EQ(OpenedLinks().size(), 1u);
  EXPECT_TRUE(OpenedLinks()[0].starts_with("https://play.google.com/store/apps/dev?id="));
  EXPECT_EQ(Count(design("More Games Clicked")), 1);
}

TEST_F(MenuFlow, OnlyATapOnTheLinkOfThePrivacyTextOpensThePolicy) {
  OpenMenu();
  auto* body = Get<eng::Text>("PrivacyPolicyPopup/Panel/Body");
  ASSERT_EQ(body->links.size(), 1u);
  const eng::TextLink link = body->links[0];
  // Confirms that the link's range covers exactly these 14 characters, so the character positions
  // used below really lie outside and inside it.
  EXPECT_EQ(body->text.substr(static_cast<size_t>(link.start), static_cast<size_t>(link.length)), "Privacy Policy");

  TapAt(CharacterCentre(*body, 0));
  EXPECT_TRUE(OpenedLinks().empty());
  // The third character of the link, clear of its edge.
  TapAt(CharacterCentre(*body, link.start + 2));
  ASSERT_EQ(OpenedLinks().size(), 1u);
  EXPECT_EQ(OpenedLinks()[0], game::SharedPref::PrivacyPolicyUrl);
  EXPECT_TRUE(OpenedLinks()[0].starts_with("https://"));
}

// Repeats the layout check for several screen sizes. The size is global, so the constructor
// remembers the current one and the destructor restores it even after a failed check; otherwise
// later tests would run on the wrong screen.
class MenuUnderABanner : public MenuFlow, public ::testing::WithParamInterface<eng::Vec2> {
 protected:
  MenuUnderABanner() : previous_{eng::Screen::width(), eng::Screen::height()} {}
  ~MenuUnderABanner() override { eng::Screen::SetSize(previous_[0], previous_[1]); }
  int previous_[2];
};

// The banner the game shows (AdMob's standard banner, and Unity's of the same size) sits at the
// top centre of the screen; the title and the five buttons stay clear of it.
TEST_P(MenuUnderABanner, NeitherTheTitleNorAButtonIsCovered) {
  // Set before the menu opens, so the canvas is laid out for this size.
  eng::Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
  OpenMenu();
  const float scale = Get<Canvas>("MenuCanvas")->scaleFactor();
  const sdk::admob::AdSize size = sdk::admob::AdSize::Banner();
  // Converts the banner from dp to canvas units and then, through the canvas scale, to screen
  // pixels, the unit of the button rectangles below.
  const eng::Vec2 banner = eng::Vec2{static_cast<float>(size.width), static_cast<float>(size.height)} *
                           game::AdOverlay::kCanvasUnitsPerDp * scale;
  const eng::Vec2 screen = GetParam();
  // Screen y grows upwards, so the strip runs from screen.y - banner.y to screen.y. On a 1280 wide
  // screen it is centred on x = 640.
  const eng::Rect strip{{screen.x / 2 - banner.x / 2, screen.y - banner.y}, {screen.x / 2 + banner.x / 2, screen.y}};
  for (const char* path : {"MenuCanvas/TitleBox", "MenuCanvas/PlayBtn", "MenuCanvas/SettingBtn", "MenuCanvas/RateBtn",
                           "MenuCanvas/MoreGamesBtn", "MenuCanvas/PrivacyPolicyBtn"}) {
    const eng::Rect r = eng::RectTransform::Of(*Find(path)).screenRect();
    // Two rectangles overlap only if their ranges cross on both axes. The strict comparisons let a
    // button touch the banner's edge without counting as covered.
    const bool overlaps =
        r.min.x < strip.max.x && strip.min.x < r.max.x && r.min.y < strip.max.y && strip.min.y < r.max.y;
    EXPECT_FALSE(overlaps) << path << " lies under the banner";
    // Guards the other side: a button must not avoid the banner by being pushed off the bottom.
    EXPECT_GE(r.min.y, 0) << path << " is on screen";
  }
}

// The sizes range from a wide phone through 16:9 and 4:3 to a square, since the room beside and
// below the banner changes with the shape.
INSTANTIATE_TEST_SUITE_P(Screens, MenuUnderABanner,
                         ::testing::Values(eng::Vec2{1280, 720}, eng::Vec2{2340, 1080}, eng::Vec2{1024, 768},
                                           eng::Vec2{1080, 1080}));

}  // namespace
