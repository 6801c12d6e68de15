/*
 * Checks how an interactable, the button receiver and the view ray work together. Showing an
 * interactable makes it the receiver's target, hiding clears the target, and a press runs whatever
 * the target is at that moment. The remaining tests cast a ray straight ahead to see which object
 * is hit once an interactable is disabled or its object is hidden.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "game/interaction/GenericInteract.h"
#include "InteractionFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::GenericInteract;

class InteractTest : public test::InteractionTest {
 protected:
  GenericInteract* MakeInteractable(const char* name, Vec3 position) {
    auto* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<eng::BoxCollider>();
    return object->AddComponent<GenericInteract>();
  }

  // What the view ray along +Z from the origin hits first, if anything.
  GameObject* RayHit() {
    // The ray reaches 20 units on all layers, so the boxes placed at z 3, 5 and 8 are within range
    // and the nearest one wins.
    eng::RaycastHit hit;
    if (!world().Service<eng::PhysicsWorld>().Raycast({Vec3::Zero(), Vec3::Forward()}, 20,
                                                      eng::LayerMask::Everything(), hit))
      return nullptr;
    return hit.gameObject();
  }
};

TEST_F(InteractTest, ACallbackAddedTwiceRunsTwicePerPress) {
  MakeInteractionButton();
  GenericInteract* counter = MakeInteractable("Counter", {0, 0, 5});
  int uses = 0;
  auto use = [&uses] { ++uses; };
  counter->SetOnActionPerfom(use);
  // Callbacks are appended without a check for duplicates, so code that registers again on each
  // setup would run its action several times per press.
  counter->SetOnActionPerfom(use);

  receiver_->ShowInterectIcon(counter);
  PressButton();
  EXPECT_EQ(uses, 2);
}

TEST_F(InteractTest, APressUsesTheInteractableShownLastThroughVirtualDispatch) {
  struct Door : GenericInteract {
    // The override counts the call itself, so the count only rises if the receiver calls
    // PerformAction virtually through its GenericInteract reference.
    void PerformAction() override { ++opened; }
    int opened = 0;
  };
  MakeInteractionButton();
  auto* door = GameObject::Create("Door")->AddComponent<Door>();
  receiver_->ShowInterectIcon(door);
  PressButton();
  EXPECT_EQ(door->opened, 1);
}

TEST_F(InteractTest, APressWithNothingTargetedDoesNothing) {
  MakeInteractionButton();
  GenericInteract* box = MakeInteractable("Box", {0, 0, 5});
  int uses = 0;
  box->SetOnActionPerfom([&uses] { ++uses; });
  receiver_->ShowInterectIcon(box);
  // Hiding drops the target along with the button; otherwise the press below would still reach the
  // box.
  receiver_->HideInterectIcon();

  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(receiver_->currentlyInteractedWith);
  PressButton();
  EXPECT_EQ(uses, 0);
}

TEST_F(InteractTest, APressAfterTheInteractableWasDestroyedDoesNothing) {
  MakeInteractionButton();
  GenericInteract* phone = MakeInteractable("Phone", {0, 0, 5});
  receiver_->ShowInterectIcon(phone);
  // The receiver still refers to the phone here. Its reference has to test false once the
  // component is destroyed, which is what keeps the press from using it.
  world().DestroyImmediate(phone->gameObject());
  PressButton();  // must not reach the destroyed component
  EXPECT_FALSE(receiver_->currentlyInteractedWith);
}

TEST_F(InteractTest, DisabledForInteractionStaysVisibleButTheRayPassesThrough) {
  GenericInteract* near = MakeInteractable("Near", {0, 0, 3});
  GenericInteract* far = MakeInteractable("Far", {0, 0, 8});
  Frames(1);
  ASSERT_EQ(RayHit(), near->gameObject());

  near->EnableForInteraction(false);
  EXPECT_TRUE(near->gameObject()->activeInHierarchy());
  // Near at z 3 stands in front of Far at z 8, so hitting Far shows that the ray no longer stops
  // at Near although its object is still active.
  EXPECT_EQ(RayHit(), far->gameObject());

  near->EnableForInteraction(true);
  EXPECT_EQ(RayHit(), near->gameObject());
}

TEST_F(InteractTest, SetActiveFalseHidesTheWholeObject) {
  GenericInteract* basket = MakeInteractable("Basket", {0, 0, 3});
  basket->SetActive(false);
  EXPECT_FALSE(basket->gameObject()->activeSelf());
  EXPECT_EQ(RayHit(), nullptr);
  basket->SetActive(true);
  EXPECT_EQ(RayHit(), basket->gameObject());
}

}  // namespace
