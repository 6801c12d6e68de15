#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/WorldFixture.h"

namespace {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Collider;
using eng::GameObject;
using eng::LayerMask;
using eng::Quat;
using eng::SphereCollider;
using eng::Vec3;

class OverlapSphere : public test::WorldTest {
 protected:
  eng::PhysicsWorld& physics() { return world().Service<eng::PhysicsWorld>(); }

  template <class T>
  T* Add(Vec3 position) {
    auto* g = GameObject::Create("c");
    g->transform().localPosition = position;
    return g->AddComponent<T>();
  }

  std::vector<Collider*> Around(Vec3 center, float radius, LayerMask mask = LayerMask::Everything(),
                                eng::TriggerHits triggers = eng::TriggerHits::Include) {
    std::vector<Collider*> out;
    physics().OverlapSphere(center, radius, mask, out, triggers);
    return out;
  }
};

TEST_F(OverlapSphere, FindsExactlyTheCollidersItTouches) {
  // A sphere of radius 1 at the origin among shapes just inside and just outside its reach.
  auto* boxIn = Add<BoxCollider>({1.4f, 0, 0});  // near face at 0.9
  Add<BoxCollider>({1.6f, 0, 0});                // near face at 1.1
  // With the default radius of 0.5 this one starts at 1.4 - 0.5 = 0.9, and the next at 1.1.
  auto* sphereIn = Add<SphereCollider>({0, 1.4f, 0});
  Add<SphereCollider>({0, 1.6f, 0});
  auto* capsuleIn = Add<CapsuleCollider>({0, 0, 1.3f});  // lying along X, radius 0.4
  capsuleIn->direction = eng::Axis::X;
  capsuleIn->radius = 0.4f;
  // Its axis passes 1.3 from the origin, so its surface starts at 1.3 - 0.2 = 1.1; the capsule
  // above starts at 0.9.
  auto* capsuleOut = Add<CapsuleCollider>({0, 0, -1.3f});
  capsuleOut->direction = eng::Axis::X;
  capsuleOut->radius = 0.2f;
  // A box turned 45 degrees whose bounding box reaches the sphere but whose corner does not.
  auto* turned = Add<BoxCollider>({-1.2f, 1.2f, 0});
  // The centre is 1.70 from the origin, so the turned box starts at about 1.20. Its bounding box
  // reaches in to (-0.49, 0.49), only 0.70 away, so a test of bounds alone would wrongly report
  // it.
  turned->transform().localRotation = Quat::Euler(0, 0, 45);
  auto* container = Add<BoxCollider>({0, 0, 0});  // the sphere lies wholly inside it
  container->size = {10, 10, 10};
  EXPECT_EQ(Around({0, 0, 0}, 1), (std::vector<Collider*>{boxIn, sphereIn, capsuleIn, container}));
}

TEST_F(OverlapSphere, FiltersByMaskTriggersAndActivity) {
  auto* a = Add<SphereCollider>({0, 0, 0});
  auto* b = Add<SphereCollider>({0.5f, 0, 0});
  auto* c = Add<SphereCollider>({0, 0.5f, 0});
  b->gameObject()->SetLayer(8);
  c->isTrigger = true;
  EXPECT_EQ(Around({0, 0, 0}, 1, LayerMask::Only(8)), (std::vector<Collider*>{b}));
  // Both a and c are on layer 0, so it is the trigger choice, not the mask, that drops c.
  EXPECT_EQ(Around({0, 0, 0}, 1, LayerMask::Only(0), eng::TriggerHits::Ignore), (std::vector<Collider*>{a}));
  a->SetEnabled(false);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(Around({0, 0, 0}, 1), (std::vector<Collider*>{b}));
}

TEST_F(OverlapSphere, ResultsComeInEnableOrder) {
  auto* first = Add<SphereCollider>({0, 0, 0});
  auto* second = Add<SphereCollider>({0.1f, 0, 0});
  auto* third = Add<SphereCollider>({0.2f, 0, 0});
  EXPECT_EQ(Around({0, 0, 0}, 1), (std::vector<Collider*>{first, second, third}));
  // Enabling again puts the collider at the end, so the order follows the latest enabling and not
  // creation.
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(Around({0, 0, 0}, 1), (std::vector<Collider*>{second, third, first}));
}

TEST_F(OverlapSphere, BufferKeepsTheFirstOnesThatFit) {
  std::vector<Collider*> all;
  for (int i = 0; i < 5; ++i) all.push_back(Add<SphereCollider>({0.1f * static_cast<float>(i), 0, 0}));
  std::array<Collider*, 3> buffer{};
  // All five spheres touch the query but the array has three slots; the result is the number
  // written, not the number found.
  EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 1, LayerMask::Everything(), buffer), 3);
  EXPECT_EQ(buffer[0], all[0]);
  EXPECT_EQ(buffer[2], all[2]);
  EXPECT_EQ(physics().OverlapSphere({10, 0, 0}, 1, LayerMask::Everything(), buffer), 0);
}

TEST_F(OverlapSphere, FollowsAMovingColliderFromFrameToFrame) {
  auto* walker = Add<CapsuleCollider>({5, 0, 0});
  EXPECT_TRUE(Around({0, 0, 0}, 2).empty());
  for (int i = 0; i < 4; ++i) {
    // Four steps of 1 bring it from x = 5 to x = 1, and a frame runs after each so that the world
    // takes in the move.
    walker->transform().localPosition.x -= 1;
    Frames(1);
  }
  EXPECT_EQ(Around({0, 0, 0}, 2), (std::vector<Collider*>{walker}));
}

// A shape is made again only when something it is made of changes: each case changes one thing
// between two frames that brings the box from x = 5 to the origin, and the overlap must see it.
TEST_F(OverlapSphere, SeesEveryChangeToWhatAShapeIsMadeOf) {
  struct Case {
    const char* name;
    void (*change)(GameObject& shelf, BoxCollider& box, GameObject& otherParent);
  };
  const Case cases[] = {
      {"the parent moves",
       [](GameObject& shelf, BoxCollider&, GameObject&) { shelf.transform().localPosition = {-2.5f, 0, 0}; }},
      {"the parent turns",
       [](GameObject& shelf, BoxCollider&, GameObject&) {
         shelf.transform().localRotation = Quat::AngleAxis(180, Vec3::Up());
       }},
      {"the parent mirrors",
       [](GameObject& shelf, BoxCollider&, GameObject&) { shelf.transform().localScale = {-1, 1, 1}; }},
      {"the box's object grows",
       [](GameObject&, BoxCollider& box, GameObject&) { box.transform().localScale = {12, 1, 1}; }},
      {"the box grows", [](GameObject&, BoxCollider& box, GameObject&) { box.size = {12, 1, 1}; }},
      {"the box's centre moves", [](GameObject&, BoxCollider& box, GameObject&) { box.center = {-5, 0, 0}; }},
      {"the box changes parent",
       [](GameObject&, BoxCollider& box, GameObject& otherParent) {
         box.gameObject()->SetParent(&otherParent, false);
       }},
  };
  for (const Case& c : cases) {
    auto* shelf = GameObject::Create("shelf");
    shelf->transform().localPosition = {2.5f, 0, 0};
    auto* otherParent = GameObject::Create("other");
    otherParent->transform().localPosition = {-2.5f, 0, 0};
    auto* boxObject = GameObject::Create("box", shelf);
    boxObject->transform().localPosition = {2.5f, 0, 0};
    auto* box = boxObject->AddComponent<BoxCollider>();
    Frames(1);
    EXPECT_TRUE(Around({0, 0, 0}, 1).empty()) << c.name;
    c.change(*shelf, *box, *otherParent);
    Frames(1);
    EXPECT_EQ(Around({0, 0, 0}, 1), (std::vector<Collider*>{box})) << c.name;
    world().DestroyImmediate(shelf);
    world().DestroyImmediate(otherParent);
  }
}

}  // namespace
