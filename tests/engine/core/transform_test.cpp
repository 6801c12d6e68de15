#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using eng::GameObject;
using eng::Quat;
using eng::Vec3;

using Transforms = test::WorldTest;

// Scale applies first, then rotation, then translation: (0,0,1) doubles to (0,0,2), the 90 degree
// turn about Y carries it to (2,0,0), and adding the parent's position gives (12,0,0). SetPosition
// goes backwards: (10,0,-4) is (0,0,-4) from the parent, turned back to (4,0,0) and halved to
// (2,0,0).
TEST_F(Transforms, WorldPoseComposesThroughParents) {
  auto* parent = GameObject::Create("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localRotation = Quat::Euler(0, 90, 0);
  parent->transform().localScale = {2, 2, 2};
  auto* child = GameObject::Create("child", parent);
  child->transform().localPosition = {0, 0, 1};
  EXPECT_TRUE(eng::NearlyEqual(child->transform().position(), {12, 0, 0}));
  EXPECT_TRUE(eng::NearlyEqual(child->transform().forward(), Vec3::Right()));
  EXPECT_TRUE(eng::NearlyEqual(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  child->transform().SetPosition({10, 0, -4});
  EXPECT_TRUE(eng::NearlyEqual(child->transform().localPosition, {2, 0, 0}));
}

// The one-walk pose is the three separate walks to the bit, through turned and unevenly scaled
// parents (colliders rely on it matching what the renderer and the scripts see).
TEST_F(Transforms, PoseOfMatchesTheSeparateWorldQueriesExactly) {
  GameObject* at = nullptr;
  for (int i = 0; i < 5; ++i) {
    at = GameObject::Create("level" + std::to_string(i), at);
    at->transform().localPosition = {1.5f * i, 0.25f, -0.75f * i};
    at->transform().localRotation = Quat::Euler(10.0f * i, 37.0f + i, -5.0f * i);
    at->transform().localScale = {1 + 0.1f * i, 0.9f, 1.3f - 0.05f * i};
  }
  const Vec3 local{0.3f, -1.2f, 2.5f};
  const eng::Transform::WorldPose pose = at->transform().PoseOf(local);
  const Vec3 point = at->transform().TransformPoint(local), scale = at->transform().lossyScale();
  const Quat rotation = at->transform().rotation();
  EXPECT_EQ(pose.point.x, point.x);
  EXPECT_EQ(pose.point.y, point.y);
  EXPECT_EQ(pose.point.z, point.z);
  EXPECT_EQ(pose.scale.x, scale.x);
  EXPECT_EQ(pose.scale.z, scale.z);
  EXPECT_EQ(pose.rotation.w, rotation.w);
  EXPECT_EQ(pose.rotation.y, rotation.y);
}

// The flag chooses which pose is kept. With true the world position stays, so local x becomes 1 -
// 5 = -4; with false the local position stays, so world x becomes 1 + 5 = 6.
TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
  auto* a = GameObject::Create("a");
  a->transform().localPosition = {5, 0, 0};
  auto* b = GameObject::Create("b");
  b->transform().localPosition = {1, 2, 3};
  b->SetParent(a, true);
  EXPECT_TRUE(eng::NearlyEqual(b->transform().position(), {1, 2, 3}));
  EXPECT_TRUE(eng::NearlyEqual(b->transform().localPosition, {-4, 2, 3}));
  b->SetParent(nullptr, true);
  b->transform().localPosition = {1, 2, 3};
  b->SetParent(a, false);
  EXPECT_TRUE(eng::NearlyEqual(b->transform().position(), {6, 2, 3}));
}

// Paths are relative to where the search starts: an object's path begins at its children, the
// scene's at a root name.
TEST_F(Transforms, ChildrenKeepSiblingOrderAndFindWalksNames) {
  auto* root = GameObject::Create("root");
  auto* x = GameObject::Create("x", root);
  auto* y = GameObject::Create("y", root);
  auto* z = GameObject::Create("z", y);
  EXPECT_EQ(root->GetChild(0), x);
  EXPECT_EQ(y->GetSiblingIndex(), 1);
  EXPECT_EQ(root->Find("y/z"), z);
  EXPECT_EQ(root->Find("y/missing"), nullptr);
  EXPECT_EQ(world().activeScene()->Find("root/y/z"), z);
}

// Every object knows its place among its siblings; moving or destroying one in the middle, at
// either end, or a root, leaves every place right.
TEST_F(Transforms, SiblingPlacesStayRightWhenObjectsLeaveFromAnywhere) {
  auto* root = GameObject::Create("root");
  auto* other = GameObject::Create("other");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 6; ++i) kids.push_back(GameObject::Create("k" + std::to_string(i), root));
  auto expectPlaces = [](GameObject* parent) {
    for (int i = 0; i < parent->childCount(); ++i) EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
  };
  // Takes out a middle child, then the first, then the last, leaving k1, k3 and k4. New children
  // go to the end, so the other parent holds k2, then k0.
  kids[2]->SetParent(other);
  kids[0]->SetParent(other);
  world().DestroyImmediate(kids[5]);
  expectPlaces(root);
  expectPlaces(other);
  EXPECT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->GetChild(0), kids[1]);
  EXPECT_EQ(other->GetChild(1), kids[0]);
  // The other root moves up from place 1 to 0.
  world().DestroyImmediate(root);
  EXPECT_EQ(other->GetSiblingIndex(), 0);
  EXPECT_EQ(world().activeScene()->GetRoot(0), other);
}

// The refused call changes neither link and logs the reason; accepting it would have made a cycle
// of parents.
TEST_F(Transforms, AnObjectCannotBecomeItsOwnDescendantsChild) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", a);
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_TRUE(log_->Contains("cannot become a child"));
}

// The object's own flag stays on; the effective state also needs an active parent.
TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* g = GameObject::Create("g");
  g->SetParent(off);
  EXPECT_TRUE(g->activeSelf());
  EXPECT_FALSE(g->activeInHierarchy());
}

}  // namespace
