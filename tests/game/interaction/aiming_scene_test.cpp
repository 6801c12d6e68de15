// Aiming in the real store as a first-time player aims: walking up to a thing and facing it
// offers it on the interaction button at once and tints it, the screen-centre dot is not hidden
// behind the avatar, and a dot just beside a thing still counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "game/characters/PlayerInStoreFixture.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/interaction/TargetHighlight.h"

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kHalfBodyWidth = 0.25f;  // metres each side of her middle line
constexpr float kDotRadius = 9;          // pixels

// Pixels from `p` to the segment from `a` to `b`.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = std::clamp(Vec2::Dot(p - a, ab) / std::max(Vec2::Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  const Vec2 d = p - (a + ab * t);
  return std::sqrt(Vec2::Dot(d, d));
}

class AimingInStore : public test::PlayerInStoreTest {
 protected:
  void SetUp() override {
    PlayerInStoreTest::SetUp();
    camera_ = pm_->tp_cameraControl->GetComponent<eng::Camera>();
    Find("CashCounters/CashCounter0/InteractionArea")->SetActive(true);
    game::PlayerCamRayCaster::allowRayDetection = true;
  }
  void TearDown() override {
    game::PlayerCamRayCaster::allowRayDetection = false;
    GameFlowTest::TearDown();
  }

  // Stands the avatar at `feet` facing `toward` on the ground, the view behind her.
  void StandFacing(Vec3 feet, Vec3 toward) {
    Place(feet, std::atan2(toward.x - feet.x, toward.z - feet.z) * eng::kRad2Deg);
    Frames(1);
  }

  const game::GenericInteract* Offered() {
    auto* button = game::ActionRecieverInteract::Instance();
    return button->interectBtn->gameObject()->activeSelf() ? button->currentlyInteractedWith.get() : nullptr;
  }

  // Pixels between the screen centre and her body's outline, as drawn.
  float DotClearOfHer() {
    const eng::Transform& avatar = pm_->Player()->transform();
    const Vec3 feet = avatar.position();
    const Vec3 head = feet + Vec3{0, 1.6f, 0};
    const Vec3 a = camera_->WorldToScreenPoint(feet), b = camera_->WorldToScreenPoint(head);
    const Vec3 side = camera_->WorldToScreenPoint(head + camera_->transform().right() * kHalfBodyWidth);
    const float halfWidth = std::hypot(side.x - b.x, side.y - b.y);
    const Vec2 centre{0.5f * static_cast<float>(eng::Screen::width()), 0.5f * static_cast<float>(eng::Screen::height())};
    return ToSegment(centre, {a.x, a.y}, {b.x, b.y}) - halfWidth;
  }

  eng::Camera* camera_ = nullptr;
};

// Where the bot stops for each (its plan's stop distance from the marker) and a little nearer.
TEST_F(AimingInStore, FacingAThingFromWhereAPlayerStopsOffersItTintedWithTheDotInSight) {
  struct Case {
    const char* name;
    const char* target;
    Vec3 feet;
  };
  const Case cases[] = {
      {"storage door from its marker", "World/Store/StorageRoomDoor/Leaf", {-10, 0, 2.2f}},
      {"storage door up close", "World/Store/StorageRoomDoor/Leaf", {-9.6f, 0, 1.0f}},
      {"opening tag", "World/Store/OpeningTag", {-5.6f, 0, 28.2f}},
      {"counter's till", "CashCounters/CashCounter0/InteractionArea/Till", {10.5f, 0, 22.2f}},
  };
  for (const Case& c : cases) {
    auto* target = Get<game::GenericInteract>(c.target);
    ASSERT_NE(target, nullptr) << c.name;
    StandFacing(c.feet, target->transform().position());
    EXPECT_EQ(Offered(), target) << c.name;
    EXPECT_GT(DotClearOfHer(), kDotRadius) << c.name << ": the dot is on her";
    auto* highlight = Get<game::TargetHighlight>("Presentation/HudCanvas/Interaction");
    EXPECT_EQ(highlight->highlighted(), target) << c.name;
  }
}

TEST_F(AimingInStore, TheTintComesOffWhenTheDotLeavesTheThing) {
  auto* leaf = Get<game::GenericInteract>("World/Store/StorageRoomDoor/Leaf");
  auto* shape = leaf->GetComponent<eng::ShapeRenderer>();
  const eng::Color own = shape->color;
  StandFacing({-10, 0, 2.2f}, leaf->transform().position());
  ASSERT_EQ(Offered(), leaf);
  EXPECT_FALSE(shape->color == own);
  script().Drag({1300, 600}, {1300 + 540, 600}, 10);  // a quarter turn away
  Frames(13);
  EXPECT_EQ(Offered(), nullptr);
  EXPECT_TRUE(shape->color == own);
}

// The view line beside the shut storage door's east edge (x = -9.2), by how much: a near miss
// counts, a clear miss does not.
TEST_F(AimingInStore, ADotJustBesideTheThingStillCounts) {
  struct Case {
    float besideEdge;  // metres east of the edge, where the view line crosses the door's plane
    bool offered;
  };
  const Case cases[] = {{-0.3f, true}, {0.12f, true}, {0.6f, false}};
  auto* leaf = Get<game::GenericInteract>("World/Store/StorageRoomDoor/Leaf");
  const float shoulder = pm_->tp_cameraControl->shoulderOffset;
  for (const Case& c : cases) {
    // She faces south; her right, where the view line runs, is west.
    const Vec3 feet{-9.2f + c.besideEdge + shoulder, 0, 2.2f};
    StandFacing(feet, feet + Vec3{0, 0, -1});
    EXPECT_EQ(Offered() == leaf, c.offered) << c.besideEdge;
  }
}

}  // namespace
