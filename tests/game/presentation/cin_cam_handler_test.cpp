/*
 * Exercises the cinematic camera handler, which owns a full-screen cover and a blender that moves
 * the main camera between virtual cameras. Fades change the cover's opacity and its blocking
 * flags, and the tests sample both frame by frame. SetCinCam turns the recorded shot off, the new
 * one on, and passes the blend time to the blender. For a view that opens where the player stands,
 * PlaceCameraBrainTo runs first, then SetCamBrainState(true), then any SetCinCam.
 */
#include "game/presentation/CinCamHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/presentation/BillBoard_LookatCam.h"
#include "PresentationFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::CinCamHandler;
using test::FramesOf;

class CinCamHandlerTest : public test::PresentationTest {
 protected:
  void SetUp() override {
    auto* root = GameObject::Create("Presentation");
    Built(root, [&] {
      // Sorting order 100 puts the cover above canvases made with the default order 0, such as the
      // Hud with the pause button.
      auto* fadeCanvas = MakeCanvas("FadeCanvas", eng::RenderMode::ScreenSpace, 100);
      fadeCanvas->SetParent(root);
      auto* coverObject = GameObject::Create("ScreenCover", fadeCanvas);
      eng::RectTransform::Of(*coverObject).FillParent();
      cover_ = coverObject->AddComponent<eng::CanvasGroup>();
      // The cover is built clear and letting touches through, so the full, blocking cover that the
      // tests find at their start is the handler's doing on waking.
      cover_->alpha = 0;
      cover_->blocksRaycasts = false;

      auto* brain = GameObject::Create("CinematicCamera", root);
      brain->SetTag(std::string(eng::Camera::kMainCameraTag));
      camera_ = brain->AddComponent<eng::Camera>();
      blender_ = brain->AddComponent<eng::CameraBlender>();
      defaultCam_ = MakeShot("DefaultVirtualCam", {0, 1.6f, 0});

      handler_ = GameObject::Create("CinCamHandler", root)->AddComponent<CinCamHandler>();
      handler_->mainBrainCam = blender_;
      handler_->defaultVirtualCam = defaultCam_;
      handler_->screenFader = cover_;
    });
  }

  // An inactive virtual camera at `position`, as shots wait in the scene.
  GameObject* MakeShot(const char* name, Vec3 position) {
    auto* shot = GameObject::Create(name);
    shot->transform().SetPosition(position);
    shot->AddComponent<eng::VirtualCamera>();
    shot->SetActive(false);
    return shot;
  }
  Vec3 CameraAt() const { return camera_->transform().position(); }
  // Both flags have to be on. Waiting for !Blocking() therefore ends as soon as one of them goes
  // off.
  bool Blocking() const { return cover_->blocksRaycasts && cover_->interactable; }

  eng::CanvasGroup* cover_ = nullptr;
  eng::Camera* camera_ = nullptr;
  eng::CameraBlender* blender_ = nullptr;
  GameObject* defaultCam_ = nullptr;
  CinCamHandler* handler_ = nullptr;
};

TEST_F(CinCamHandlerTest, TheSceneOpensFullyCoveredAndBlocked) {
  EXPECT_FLOAT_EQ(cover_->alpha, 1);
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(CinCamHandler::Instance(), handler_);
  EXPECT_FLOAT_EQ(handler_->fadedela, 0.2f);
  EXPECT_FLOAT_EQ(handler_->FadeDuration(), 0.5f);
}

// The same tap is sent twice at a button in the middle of the screen: under the cover it must not
// count, and after the reveal it must count once.
TEST_F(CinCamHandlerTest, TheCoverSwallowsTouchesUntilTheOpeningRevealEnds) {
  world().Service<eng::EventSystem>();
  auto& script = world().Service<eng::Input>().AddSource<eng::ScriptedInput>();
  GameObject* hud = MakeCanvas("Hud");
  auto* pause = GameObject::Create("PauseButton", hud);
  eng::RectTransform::Of(*pause).sizeDelta = {300, 300};
  pause->AddComponent<eng::Image>();
  int clicks = 0;
  pause->AddComponent<eng::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  const eng::Vec2 centre{960, 540};

  script.Tap(centre);
  Frames(3);
  EXPECT_EQ(clicks, 0);

  handler_->ShowScreenShift();
  // 0.2 s of delay and 0.5 s of fade are 42 frames; one more lets the last step of the fade take
  // effect.
  Frames(FramesOf(0.2 + 0.5) + 1);
  script.Tap(centre);
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

struct FadeCase {
  float hold;
  float fadedela;
  float fadeDuration;
};

class FadeTimings : public CinCamHandlerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTimings, AFadeBlocksFromItsFirstFrameToItsLastAndEndsTransparent) {
  const FadeCase& c = GetParam();
  handler_->fadedela = c.fadedela;
  handler_->fadeDuration = c.fadeDuration;
  // Waking left the cover opaque and blocking. Both are undone here, or the blocking expected
  // right after FadeScreen would prove nothing.
  handler_->ScreenFadeBlock(false);
  cover_->alpha = 0;

  handler_->FadeScreen(c.hold);
  EXPECT_TRUE(Blocking());
  EXPECT_FLOAT_EQ(cover_->alpha, 0);

  // With hold 0.5, delay 0.2 and fade 0.5 the cover is full from frame 30, starts to clear at
  // frame 72 and is gone at frame 102.
  const int fadeIn = FramesOf(c.fadeDuration);
  const int covered = FramesOf(c.fadeDuration + c.hold + c.fadedela);
  const int total = FramesOf(2 * c.fadeDuration + c.hold + c.fadedela);
  std::vector<float> alphas;
  int passingFrom = FramesUntil(
      [&] {
        // The condition is checked before each frame is stepped, so alphas[f] is the opacity after
        // f frames and alphas[0] the one before the first.
        alphas.push_back(cover_->alpha);
        return !Blocking();
      },
      total + 10);
  EXPECT_NEAR(passingFrom, total, 1);
  EXPECT_FLOAT_EQ(cover_->alpha, 0);

  // Stops the test if the fade ended early, since the checks below index into the samples. In the
  // first case this ensures at least 101 of them, and the highest index read is 87.
  ASSERT_GT(alphas.size(), static_cast<size_t>(total - 2));
  EXPECT_GT(alphas[fadeIn / 2], 0.1f);  // fading in, visibly
  EXPECT_LT(alphas[fadeIn / 2], 0.95f);
  // One frame of slack is left at each end of the covered stretch: in the first case frames 31 to
  // 70 must be fully opaque.
  for (int f = fadeIn + 1; f < covered - 1; ++f) EXPECT_FLOAT_EQ(alphas[f], 1) << "frame " << f;
  EXPECT_LT(alphas[covered + (total - covered) / 2], 0.95f);  // fading out
}

INSTANTIATE_TEST_SUITE_P(Holds, FadeTimings,
                         ::testing::Values(FadeCase{0.5f, 0.2f, 0.5f}, FadeCase{0, 0.2f, 0.5f},
                                           FadeCase{2, 0.2f, 0.5f}, FadeCase{1, 0.5f, 1}),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in these names, so
                           // the times are written as whole frames: the first case becomes
                           // Hold30Delay12Fade30Frames.
                           const FadeCase& c = info.param;
                           return "Hold" + std::to_string(FramesOf(c.hold)) + "Delay" +
                                  std::to_string(FramesOf(c.fadedela)) + "Fade" +
                                  std::to_string(FramesOf(c.fadeDuration)) + "Frames";
                         });

// The total is 0.5 s in, 0.5 s held, 0.2 s of delay and 0.5 s out, or 102 frames. The cover must
// still block after 100 of them and let touches through after 103.
TEST_F(CinCamHandlerTest, AFullFadeWithDefaultsBlocksForOnePointSevenSeconds) {
  handler_->ScreenFadeBlock(false);
  handler_->FadeScreen(0.5f);
  Frames(FramesOf(1.7) - 2);
  EXPECT_TRUE(Blocking());
  EXPECT_GT(cover_->alpha, 0);
  Frames(3);
  EXPECT_FALSE(Blocking());
  EXPECT_FLOAT_EQ(cover_->alpha, 0);
}

TEST_F(CinCamHandlerTest, ShowScreenShiftAloneStartsFromAFullCover) {
  // The cover is cleared first, so the full opacity right after the call must come from
  // ShowScreenShift itself.
  cover_->alpha = 0;
  handler_->ShowScreenShift();
  EXPECT_FLOAT_EQ(cover_->alpha, 1);
  // 11 of the 12 delay frames pass, so the fade must not have begun; about 31 remain until the
  // cover lets touches through.
  Frames(FramesOf(0.2) - 1);
  EXPECT_FLOAT_EQ(cover_->alpha, 1);
  EXPECT_TRUE(Blocking());
  EXPECT_NEAR(FramesUntil([&] { return !Blocking(); }), FramesOf(0.5) + 1, 2);
  EXPECT_FLOAT_EQ(cover_->alpha, 0);
}

TEST_F(CinCamHandlerTest, ScreenFadeBlockLeavesTheOpacityAlone) {
  handler_->ScreenFadeBlock(false);
  EXPECT_FALSE(cover_->blocksRaycasts);
  EXPECT_FALSE(cover_->interactable);
  EXPECT_FLOAT_EQ(cover_->alpha, 1);
}

TEST_F(CinCamHandlerTest, AZeroTransitionCutsInOneFrame) {
  GameObject* counter = MakeShot("CounterCam", {10, 2, 24});
  handler_->SetCinCam(counter, 0);
  Frames(1);
  EXPECT_EQ(CameraAt(), Vec3(10, 2, 24));
  // The transition time given to SetCinCam ends up as the blender's default blend time, so it
  // stays in force until the next call changes it.
  EXPECT_FLOAT_EQ(blender_->defaultBlendTime, 0);
}

TEST_F(CinCamHandlerTest, ATwoSecondTransitionBlendsForTwoSeconds) {
  GameObject* street = MakeShot("StreetCam", {0, 5, 40});
  GameObject* entrance = MakeShot("EntranceCam", {0, 3, 20});
  handler_->SetCinCam(street, 0);
  Frames(2);

  handler_->SetCinCam(entrance, 2);
  EXPECT_FALSE(street->activeSelf());
  // Despite its name, previousCinCam holds the shot chosen last, which is the one that the next
  // change has to turn off.
  EXPECT_EQ(handler_->previousCinCam, entrance);
  Frames(FramesOf(1));
  EXPECT_TRUE(blender_->IsBlending());
  // Halfway through the blend from z = 40 to z = 20 the camera must have left both ends; the shape
  // of the curve is left open.
  EXPECT_GT(CameraAt().z, 20.5f);
  EXPECT_LT(CameraAt().z, 39.5f);
  Frames(FramesOf(1));
  EXPECT_EQ(CameraAt(), Vec3(0, 3, 20));
}

// Here the recorded shot and the new one are the same object. If the handler turned the old shot
// off after turning the new one on, the shot would end up dark.
TEST_F(CinCamHandlerTest, TheSameShotTwiceStaysLive) {
  GameObject* aisle = MakeShot("AisleCam", {-5, 2, 10});
  handler_->SetCinCam(aisle, 0);
  handler_->SetCinCam(aisle, 1);
  EXPECT_TRUE(aisle->activeSelf());
  Frames(1);
  EXPECT_EQ(CameraAt(), Vec3(-5, 2, 10));
}

TEST_F(CinCamHandlerTest, TurningTheCinematicViewOffLeavesNoShotOfTheHandlerOn) {
  std::vector<GameObject*> shots = {MakeShot("A", {1, 0, 0}), MakeShot("B", {2, 0, 0}),
                                    MakeShot("C", {3, 0, 0})};
  handler_->SetCamBrainState(true);
  for (GameObject* shot : shots) handler_->SetCinCam(shot, 0.5f);
  Frames(5);

  handler_->SetCamBrainState(false);
  for (GameObject* shot : shots) EXPECT_FALSE(shot->activeSelf()) << shot->name();
  EXPECT_FALSE(defaultCam_->activeSelf());
  EXPECT_FALSE(blender_->gameObject()->activeSelf());
  // The record is cleared along with the shots, so that a later change does not act on a shot from
  // a view already closed.
  EXPECT_FALSE(handler_->previousCinCam);
  handler_->DisableLastCam();  // nothing recorded: nothing to do
}

TEST_F(CinCamHandlerTest, TheCinematicViewOpensOnThePlayersViewpoint) {
  handler_->SetCamBrainState(false);
  auto* playerCam = GameObject::Create("PlayerCamera");
  playerCam->transform().SetPosition({3, 1.7f, 12});
  playerCam->transform().SetEulerAngles({10, 90, 0});

  handler_->PlaceCameraBrainTo(playerCam->transform());
  handler_->SetCamBrainState(true);
  EXPECT_TRUE(defaultCam_->activeSelf());
  EXPECT_EQ(handler_->previousCinCam, defaultCam_);
  EXPECT_TRUE(blender_->gameObject()->activeSelf());
  Frames(1);
  // The default shot was made at (0, 1.6, 0), so finding the camera at the player's position after
  // a frame shows that the view does not jump back there.
  EXPECT_EQ(CameraAt(), Vec3(3, 1.7f, 12));
  EXPECT_LT(eng::Quat::Angle(camera_->transform().rotation(), playerCam->transform().rotation()), 0.01f);
}

// Runs once with the view off beforehand and once with it already on. No frame passes between
// opening the view and choosing the shot, yet the blend must still start at the player and not at
// an older camera position.
TEST_F(CinCamHandlerTest, AShotChosenAsTheViewOpensIsBlendedToFromThePlayersViewpoint) {
  for (bool wasOff : {true, false}) {
    SCOPED_TRACE(wasOff);
    handler_->SetCamBrainState(!wasOff);
    Frames(1);
    auto* playerCam = GameObject::Create("PlayerCamera");
    playerCam->transform().SetPosition({3, 1.7f, 12});
    GameObject* counter = MakeShot("CounterCam", {10, 2, 24});

    handler_->PlaceCameraBrainTo(playerCam->transform());
    handler_->SetCamBrainState(true);
    handler_->SetCinCam(counter, 2);
    Frames(1);
    // The whole path to the counter is about 13.9 units, so a distance under 0.05 means the blend
    // has barely left the player's viewpoint.
    EXPECT_LT(Vec3::Distance(CameraAt(), {3, 1.7f, 12}), 0.05f);
    EXPECT_TRUE(blender_->IsBlending());
    Frames(FramesOf(2) - 1);
    EXPECT_EQ(CameraAt(), Vec3(10, 2, 24));
    handler_->SetCamBrainState(false);
  }
}

// No frame runs between SetCamBrainState(true) and the check, so the billboards must be refreshed
// inside that call. The player's camera goes off beforehand, which makes the refresh visible as a
// change of camera.
TEST_F(CinCamHandlerTest, OpeningTheCinematicViewRefreshesEveryActiveBillboard) {
  handler_->SetCamBrainState(false);
  eng::Camera* playerCam = MakeMainCamera("PlayerCamera", {0, 2, 0});
  std::vector<game::BillBoard_LookatCam*> signs;
  for (const char* name : {"SaleSign", "TrashIcon"})
    signs.push_back(GameObject::Create(name)->AddComponent<game::BillBoard_LookatCam>());
  Frames(1);
  ASSERT_EQ(signs[0]->mainCamera, playerCam);

  playerCam->gameObject()->SetActive(false);
  eng::Camera* other = MakeMainCamera("SecurityCamera", {5, 2, 5});
  handler_->SetCamBrainState(true);
  for (auto* sign : signs) EXPECT_EQ(sign->mainCamera, other);
}

}  // namespace
