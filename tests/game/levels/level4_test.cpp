// Level 4's script on its real template in the real gameplay scene: the scan button and the
// phone on the security camera's shot, the woman's shocked layer, and the template check that
// keeps a template the script cannot play through from being played.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/levels/Level4.h"
#include "game/presentation/CameraFeedOverlay.h"
#include "game/ui/LevelCompletePopup.h"
#include "game/presentation/CinCamHandler.h"
#include "StoryLevelTest.h"

namespace {

constexpr const char* kTemplate = "Level_03_Level4.json";
constexpr const char* kScanButton = "LevelManager/Level4/ScanCanvas/ScanBtn";

class Level4Test : public test::StoryLevelTest {
 protected:
  // Level 4 at its own index 3, behind three stand-ins, with its template text changed from
  // `from` to `to`.
  void Play(const std::string& from = "", const std::string& to = "") {
    PlayTemplate(kTemplate, from, to, 3);
    Frames(1);
  }

  game::Level4* Level() { return PlayingScript<game::Level4>(); }
  eng::GameObject* ScanButton() { return Find(kScanButton); }
  eng::GameObject* LiveShot() { return game::CinCamHandler::Instance()->previousCinCam.get(); }
  // Whether the view ray could find the phone: a ray straight down onto it on the Interactable layer.
  bool PhoneTargetable() {
    const eng::Vec3 phone = Level()->mobileOnFloor->transform().position();
    eng::RaycastHit hit;
    return world().Service<eng::PhysicsWorld>().Raycast({phone + eng::Vec3{0, 2, 0}, {0, -1, 0}}, 3,
                                                        eng::LayerMask::GetMask({"Interactable"}), hit);
  }
  bool ErrorLogged() {
    for (const auto& e : log_->Entries())
      if (e.level == eng::LogLevel::Error) return true;
    return false;
  }
};

TEST_F(Level4Test, TheScanButtonShowsOnlyOnThePhoneShotPressingItHidesItAndThenThePhoneCanBeTaken) {
  Play(R"("skip": false)", R"("skip": true)");  // the story waits at its end; the test runs the cameras
  game::Level4& level = *Level();
  ASSERT_FALSE(ScanButton()->activeSelf());
  const auto* feedCanvas = Find("LevelManager/Level4/SecurityFeed")->GetComponent<eng::Canvas>();
  EXPECT_FALSE(feedCanvas->enabled()) << "no camera feed before the cameras";
  level.StartCoroutine(level.WatchSecurityCameras());

  // Shots 3 and 4 pass with the button hidden and the phone unseen.
  const int untilShown = FramesUntil(
      [&] {
        EXPECT_FALSE(ScanButton()->activeSelf() && LiveShot() != level.levelsCinCams[5]->gameObject());
        EXPECT_FALSE(PhoneTargetable());
        return ScanButton()->activeSelf();
      },
      600);
  ASSERT_GT(untilShown, 0);
  EXPECT_EQ(LiveShot(), level.levelsCinCams[5]->gameObject());
  EXPECT_TRUE(level.mobileOnFloor->gameObject()->parent()->activeSelf()) << "the holder shows on the shot";
  const auto* feed = Find("LevelManager/Level4/SecurityFeed")->GetComponent<game::CameraFeedOverlay>();
  ASSERT_NE(feed->LiveFeed(), nullptr);
  EXPECT_EQ(feed->LiveFeed()->label, "CAM 3 - AISLE 2");
  EXPECT_TRUE(feedCanvas->enabled());
  EXPECT_EQ(Find("LevelManager/Level4/SecurityFeed/Label")->GetComponent<eng::Text>()->text, "CAM 3 - AISLE 2");

  Seconds(0.6);
  Tap(kScanButton);
  EXPECT_FALSE(ScanButton()->activeSelf()) << "its click hides it";
  EXPECT_FALSE(PhoneTargetable());
  const int untilPhone = FramesUntil([&] { return level.mobileOnFloor->gameObject()->activeSelf(); }, 200);
  EXPECT_NEAR(untilPhone, 60, 3) << "the phone shows 1 s after the press";
  Frames(1);
  EXPECT_TRUE(PhoneTargetable());
  EXPECT_FALSE(ErrorLogged());
}

// A player who walks up beside her without looking at her is offered the talk by her area alone;
// once the talk starts nothing is left to use, so the button is gone until the level ends.
TEST_F(Level4Test, TheButtonHerAreaOffersIsGoneThroughTheClosingTalk) {
  Play(R"("skip": false)", R"("skip": true)");  // straight to the closing talk
  game::Level4& level = *Level();
  Seconds(1);
  ASSERT_TRUE(level.customer_Female->ai_InteractionArea->gameObject()->activeSelf()) << "she asks for help";
  const eng::Transform& avatar = Find(kAvatar)->transform();
  const eng::Vec3 side = eng::Vec3::Cross(eng::Vec3::Up(), avatar.forward());  // the avatar's left
  PlaceAvatar(level.customer_Female->ai_InteractionArea->transform().position() - side * 1.5f -
              eng::Vec3{0, 1, 0});
  Frames(kLookFrames);
  const auto* caster = Find("Player/Rig/PlayerCamera")->GetComponent<game::PlayerCamRayCaster>();
  ASSERT_TRUE(Shown(kInteract)) << "her area offers the button";
  ASSERT_FALSE(caster->rayDetectedObj) << "the view is not on her";

  Tap(kInteract);
  int shownInTalk = 0;
  everyFrame_ = [&] {
    if (Shown(kInteract)) ++shownInTalk;
  };
  ASSERT_TRUE(PlayUntil([] { return game::GameManager::Instance()->levelCompletePopup->myRender->enabled(); }));
  EXPECT_EQ(shownInTalk, 0);
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(Level4Test, TheWomanHasTheShockedLayerTheScriptRaises) {
  Play();
  game::AiCharHandler& woman = *Level()->customer_Female;
  ASSERT_GT(woman.charAnimator->layerCount(), game::Level4::kShockedLayer);
  woman.SetLayerWaight(game::Level4::kShockedLayer, 1);
  EXPECT_EQ(woman.charAnimator->GetLayerWeight(game::Level4::kShockedLayer), 1.0f);
  EXPECT_FALSE(ErrorLogged());
}

TEST_F(Level4Test, ATemplateTheScriptCannotPlayThroughIsNamedAndNotPlayed) {
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
  };
  const Case cases[] = {
      {R"("layers": ["Base", "Trolley", "Basket", "Shocked"])", R"("layers": ["Base", "Trolley", "Basket"])",
       "customer_Female's animator controller 'LostPhoneCustomer' has 3 layer(s); the script raises layer 3"},
      {R"("argument": false}])", R"("argument": true}])", "scanBtn's click does not hide it"},
      {R"(,
        "Level4/Shots/Cam3Aisle2")", "", "levelsCinCams holds 5 entries; the script uses 6"},
      {R"("destinationIndicators": ["Level4/StorageIndicator"])", R"("destinationIndicators": [])",
       "destinationIndicators holds 0 entries; the script uses 1"},
      {R"("OnAreaEnter": [{"target": "Level4", "method": "Level4.ReachedInArea"}])", R"("OnAreaEnter": [])",
       "destinationIndicators[0] has no area trigger whose OnAreaEnter calls ReachedInArea on the level"},
      {R"("name": "Phone",
          "active": false,)", R"("name": "Phone",)", "mobileOnFloor is active on the template"},
      {R"("path": "Level4/Paths/Woman", )", "", "customer_Female's path follower has no path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    log_->Clear();
    Play(c.from, c.to);
    EXPECT_NE(LogText().find(std::string("Level 'Level4': ") + c.problem), std::string::npos)
        << LogText();
    Seconds(3);
    EXPECT_FALSE(Level()->customer_Female->gameObject()->activeSelf()) << "the story does not start";
  }
}

}  // namespace
