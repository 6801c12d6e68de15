// Targeting by view ray and by touch: the global switch, the interaction button that follows the
// view ray, the screen dot, and detections held from a touch's start to its end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "InteractionFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::PlayerCamRayCaster;
using game::RayCastType;

// The only layer the caster detects; Interactable puts every object it makes on it.
constexpr int kInteractableLayer = 9;

class RayCaster : public test::InteractionTest {
 protected:
  void SetUp() override {
    // The switch is static, so its value would carry over from one test to the next. Tests here
    // start with it off and turn it on themselves.
    PlayerCamRayCaster::allowRayDetection = false;
    MakeInteractionButton();
    auto* eye = GameObject::Create("PlayerCamera");
    eye->transform().SetPosition({0, 1, 0});
    Built(eye, [&] {
      camera_ = eye->AddComponent<eng::Camera>();
      caster_ = eye->AddComponent<PlayerCamRayCaster>();
      caster_->detectableLayer = eng::LayerMask::Only(kInteractableLayer);
      dot_ = eye->AddComponent<game::ScreenDotHandler>();
      dot_->pcrc = caster_;
      // The same image goes to the handler and to the fixture, so the tests read the very dot that
      // the handler changes.
      dot_->dotImg = dotImage_ = GameObject::Create("Dot")->AddComponent<eng::Image>();
    });
    // The counter is level with the camera and straight ahead; the shelf is 3 units to the side,
    // so a turn of the camera chooses between them.
    counter_ = Interactable("Counter", {0, 1, 6});
    shelf_ = Interactable("Shelf", {3, 1, 6});
  }
  void TearDown() override {
    PlayerCamRayCaster::allowRayDetection = false;
    InteractionTest::TearDown();
  }

  // Without an action the object is only a collider on the detectable layer, and null is returned
  // because there is no interactable to hand out.
  game::GenericInteract* Interactable(const char* name, Vec3 at, bool withAction = true) {
    auto* g = GameObject::Create(name);
    g->SetLayer(kInteractableLayer);
    g->transform().SetPosition(at);
    g->AddComponent<eng::BoxCollider>();
    if (!withAction) return nullptr;
    auto* interact = g->AddComponent<game::GenericInteract>();
    // Each use is appended, so used_ tells which interactable was used, in what order and how
    // often.
    interact->SetOnActionPerfom([this, interact] { used_.push_back(interact); });
    return interact;
  }
  void LookAt(Vec3 point) { caster_->transform().LookAt(point); }
  game::GenericInteract* Current() const { return receiver_->currentlyInteractedWith.get(); }
  eng::ScriptedInput& Script(eng::ScriptedInput::Device device = eng::ScriptedInput::Device::Touch) {
    return world().Service<eng::Input>().AddSource<eng::ScriptedInput>(device);
  }
  eng::Vec2 OnScreen(Vec3 point) const {
    Vec3 p = camera_->WorldToScreenPoint(point);
    return {p.x, p.y};
  }

  eng::Camera* camera_ = nullptr;
  PlayerCamRayCaster* caster_ = nullptr;
  game::ScreenDotHandler* dot_ = nullptr;
  eng::Image* dotImage_ = nullptr;
  game::GenericInteract* counter_ = nullptr;
  game::GenericInteract* shelf_ = nullptr;
  std::vector<game::GenericInteract*> used_;
};

TEST_F(RayCaster, TheViewRayTargetsOnlyWhileTheSwitchIsOn) {
  LookAt({0, 1, 6});
  Frames(2);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(caster_->rayDetectedObj);
  EXPECT_FALSE(dotImage_->enabled());

  // The switch is read as frames run: the change shows in the next frame without any call on the
  // caster.
  PlayerCamRayCaster::allowRayDetection = true;
  Frames(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Current(), counter_);
  EXPECT_TRUE(dotImage_->enabled());
  EXPECT_EQ(dotImage_->color, dot_->interactableColor);
  PressButton();
  EXPECT_EQ(used_, std::vector<game::GenericInteract*>{counter_});

  // Switching off in the middle of a detection has to undo it. The next frame clears the target,
  // hides the button and turns off the dot.
  PlayerCamRayCaster::allowRayDetection = false;
  Frames(1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(caster_->rayDetectedObj);
  EXPECT_FALSE(dotImage_->enabled());
  EXPECT_EQ(dotImage_->color, dot_->interactableColor);  // kept while off
}

TEST_F(RayCaster, MovingFromOneInteractableToAnotherKeepsTheButtonUp) {
  PlayerCamRayCaster::allowRayDetection = true;
  LookAt({0, 1, 6});
  Frames(1);
  // No frame falls between the two targets. Leaving the counter must not hide the button after the
  // shelf has claimed it, or the player would look at a shelf without a button. The way back is
  // checked too.
  LookAt({3, 1, 6});  // straight across in one frame
  Frames(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Current(), shelf_);

  LookAt({0, 1, 6});
  Frames(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Current(), counter_);

  LookAt({0, 5, 6});
  Frames(1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(dotImage_->color, dot_->idleColor);
}

TEST_F(RayCaster, AHitWithoutAnInteractableShowsAButtonThatDoesNothing) {
  // The wall is on the detectable layer but has no GenericInteract. The button follows the hit and
  // the target follows the component, so the button is up with nothing to use.
  Interactable("Wall", {-3, 1, 6}, false);
  PlayerCamRayCaster::allowRayDetection = true;
  LookAt({-3, 1, 6});
  Frames(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Current(), nullptr);
  PressButton();
  EXPECT_TRUE(used_.empty());
}

TEST_F(RayCaster, AViewRayLeavingHidesAButtonAnAreaShowed) {
  PlayerCamRayCaster::allowRayDetection = true;
  LookAt({0, 5, 6});
  Frames(1);
  receiver_->ShowInterectIcon(shelf_);  // as an area interactable does
  Frames(1);
  EXPECT_TRUE(ButtonShown());  // nothing detected: the exit step leaves it alone
  // The ray picks up the counter and then loses it. That loss is the transition that hides the
  // button, whereas merely seeing nothing, as in the frames before, is not.
  LookAt({0, 1, 6});
  Frames(1);
  LookAt({0, 5, 6});
  Frames(1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Current(), nullptr);
}

TEST_F(RayCaster, ATouchHoldsWhatItBeganOnUntilItEnds) {
  caster_->rayCastType = RayCastType::ToMousePointer;
  PlayerCamRayCaster::allowRayDetection = true;
  LookAt({0, 1, 6});
  Frames(1);
  // The touch begins on the counter in the first frame, moves to the shelf in the second, waits
  // three and lifts in the sixth. The detection stays the counter through all six and is gone in
  // the seventh. In this mode the button does not come up.
  Script().TouchBegin(0, OnScreen({0, 1, 6})).TouchMove(0, OnScreen({3, 1, 6})).Wait(3).TouchEnd(0);
  Frames(1);
  EXPECT_EQ(caster_->rayDetectedObj.get(), counter_->GetComponent<eng::Collider>());
  EXPECT_FALSE(ButtonShown());
  Frames(5);  // through the frame of the lift, which still lists the ending touch
  EXPECT_EQ(caster_->rayDetectedObj.get(), counter_->GetComponent<eng::Collider>());
  Frames(1);
  EXPECT_FALSE(caster_->rayDetectedObj);
}

TEST_F(RayCaster, ATouchBeganOnEmptySpaceFindsNothingForTheWholeDrag) {
  caster_->rayCastType = RayCastType::ToMousePointer;
  PlayerCamRayCaster::allowRayDetection = true;
  LookAt({0, 1, 6});
  Frames(1);
  // The touch starts up and to the left, where nothing stands, then moves onto the counter. What
  // it found at its start holds, so each of the six frames must show no detection.
  Script().TouchBegin(0, OnScreen({-1.5f, 3, 6})).TouchMove(0, OnScreen({0, 1, 6})).Wait(3).TouchEnd(0);
  for (int frame = 0; frame < 6; ++frame) {
    Frames(1);
    EXPECT_FALSE(caster_->rayDetectedObj) << frame;
  }
}

TEST_F(RayCaster, AMouseClickHoldsItsDetectionWhileTheButtonIsHeld) {
  caster_->rayCastType = RayCastType::ToMousePointer;
  PlayerCamRayCaster::allowRayDetection = true;
  LookAt({0, 1, 6});
  Frames(1);
  // The camera looks at the counter while the click is on the shelf, so detecting the shelf shows
  // that the pointer and not the view direction is used. The detection is there after three frames
  // and gone after five.
  Script(eng::ScriptedInput::Device::Mouse).Press(OnScreen({3, 1, 6})).Wait(3).Release();
  Frames(3);
  EXPECT_EQ(caster_->rayDetectedObj.get(), shelf_->GetComponent<eng::Collider>());
  Frames(2);
  EXPECT_FALSE(caster_->rayDetectedObj);
}

}  // namespace

namespace {

TEST_F(RayCaster, ASwitchedOffInteractableIsNeitherTargetedNorUsed) {
  counter_->SetEnabled(false);
  PlayerCamRayCaster::allowRayDetection = true;
  LookAt({0, 1, 6});
  Frames(1);
  // The collider is still in the ray's path, but unlike a wall without an interactable, a disabled
  // one gives neither a detection nor a button.
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(caster_->rayDetectedObj);

  counter_->SetEnabled(true);
  Frames(1);
  ASSERT_TRUE(ButtonShown());
  counter_->SetEnabled(false);  // switched off while the button is up
  PressButton();
  // Called directly, past the button, so the interactable itself has to refuse while it is
  // disabled.
  counter_->PerformAction();
  EXPECT_TRUE(used_.empty());
  Frames(1);
  EXPECT_FALSE(ButtonShown());
}

}  // namespace
