// The supply box in Stella's hands in the real store: held close, kept out of the walls and
// shelves she walks into, shut with its lid until it opens on its products.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "PlayerInStoreFixture.h"

namespace {

using eng::Vec3;

constexpr const char* kBox = "Player/Rig/Avatar/RightHand/HandItems/Box";
constexpr float kHalfWidth = 0.24f, kHalfDepth = 0.2f;  // the carton's, across and along her facing

class CarriedBox : public test::PlayerInStoreTest {
 protected:
  void SetUp() override {
    PlayerInStoreTest::SetUp();
    pm_->SetBoxInPlayerHand(true);
  }
};

TEST_F(CarriedBox, WalkingIntoWallsAndShelvesKeepsTheBoxOutOfThem) {
  struct Case {
    const char* name;
    Vec3 feet;
    float yaw;      // she faces the obstacle
    Vec3 inward;    // the obstacle's face normal, toward her
    float face;     // where the face lies along that normal
  };
  const Case cases[] = {
      {"back wall", {15, 0, 2}, 180, {0, 0, 1}, 0.15f},
      {"west wall", {-18, 0, 24}, -90, {1, 0, 0}, -19.85f},
      {"front wall", {14, 0, 28}, 0, {0, 0, -1}, -29.85f},
      {"end of shelf row 2", {2, 0, 22.5f}, 180, {0, 0, 1}, 20.0f},
  };
  for (const Case& c : cases) {
    Place(c.feet, c.yaw);
    const eng::Transform& avatar = pm_->Player()->transform();
    script().Stick({0, 1});
    float deepest = 1e9f;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      const eng::Transform& box = Find(kBox)->transform();
      const Vec3 front = box.position() + avatar.forward() * kHalfDepth;
      for (float side : {-kHalfWidth, kHalfWidth})
        deepest = std::min(deepest, Vec3::Dot(front + avatar.right() * side, c.inward) - c.face);
    }
    script().Stick({});
    Frames(2);
    EXPECT_GE(deepest, 0.0f) << c.name << ": the box goes " << -deepest << " m into it";
    EXPECT_LT(deepest, 0.3f) << c.name << ": she did not reach it";
  }
}

TEST_F(CarriedBox, ItIsHeldCloseBetweenHerHandsAndOpensOnItsProducts) {
  Frames(2);
  const Vec3 feet = pm_->Player()->transform().position();
  const eng::Transform& box = Find(kBox)->transform();
  const Vec3 ahead = box.position() - feet;
  const Vec3 forward = pm_->Player()->transform().forward();
  EXPECT_GT(Vec3::Dot(ahead, forward), 0.2f);
  EXPECT_LT(Vec3::Dot(ahead, forward), 0.45f) << "held out, not close";
  EXPECT_GT(ahead.y, 0.8f);
  EXPECT_LT(ahead.y, 1.3f) << "not at the waist";
  EXPECT_TRUE(Find(std::string(kBox) + "/Lid")->activeInHierarchy());
  pm_->SetBoxViaAnimation(true, 3);
  Frames(1);
  EXPECT_FALSE(Find(std::string(kBox) + "/Lid")->activeInHierarchy()) << "the products show";
  pm_->SetBoxViaAnimation(false, 3);
  Frames(1);
  EXPECT_TRUE(Find(std::string(kBox) + "/Lid")->activeInHierarchy());
}

}  // namespace
