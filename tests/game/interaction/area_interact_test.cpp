#include <gtest/gtest.h>

#include "game/interaction/Interact_AreaTrigger.h"
#include "InteractionFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::Interact_AreaTrigger;

const Vec3 kFarAway{100, 0, 0};

class AreaInteractTest : public test::InteractionTest {
 protected:
  void SetUp() override {
    MakeInteractionButton();
    player_ = MakeBody("Player", kFarAway);
  }

  Interact_AreaTrigger* MakeArea(const char* name, Vec3 position, float radius = 2) {
    auto* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    auto* area = object->AddComponent<Interact_AreaTrigger>();
    area->detectionRadius = radius;
    area->playerLayer = eng::LayerMask::Only(test::kPlayerLayer);
    return area;
  }

  // Counts the frames in which the button was shown again after being hidden.
  int ShowsDuring(int frames) {
    int shows = 0;
    bool wasShown = ButtonShown();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (ButtonShown() && !wasShown) ++shows;
      wasShown = ButtonShown();
    }
    return shows;
  }

  GameObject* player_ = nullptr;
};

TEST_F(AreaInteractTest, StandingInsideShowsTheButtonOnceLeavingHidesItReturningShowsItAgain) {
  Interact_AreaTrigger* counter = MakeArea("Counter", {0, 0, 0});
  Frames(2);
  EXPECT_FALSE(ButtonShown());

  MoveTo(player_, {1, 0, 0});
  EXPECT_EQ(ShowsDuring(30), 1);
  EXPECT_TRUE(counter->playerInside);
  EXPECT_EQ(receiver_->currentlyInteractedWith, counter);

  MoveTo(player_, kFarAway);
  Frames(1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(receiver_->currentlyInteractedWith);

  MoveTo(player_, {0, 0, 1});
  Frames(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(receiver_->currentlyInteractedWith, counter);
}

TEST_F(AreaInteractTest, TheButtonIsNotReassertedWhileThePlayerStaysInside) {
  MakeArea("Counter", {0, 0, 0});
  MoveTo(player_, {0, 0, 0});
  Frames(1);
  receiver_->HideInterectIcon();  // something else took the button over
  Frames(10);
  EXPECT_FALSE(ButtonShown());
}

TEST_F(AreaInteractTest, OfTwoOverlappingAreasTheLastTransitionOwnsTheButton) {
  Interact_AreaTrigger* first = MakeArea("First", {0, 0, 0});
  Interact_AreaTrigger* second = MakeArea("Second", {3, 0, 0});
  MoveTo(player_, {-1, 0, 0});  // inside the first only
  Frames(1);
  EXPECT_EQ(receiver_->currentlyInteractedWith, first);

  MoveTo(player_, {1.5f, 0, 0});  // inside both: the second's entry is the latest transition
  Frames(1);
  EXPECT_EQ(receiver_->currentlyInteractedWith, second);

  MoveTo(player_, {4, 0, 0});  // leaves the first, still inside the second
  Frames(1);
  EXPECT_TRUE(second->playerInside);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(receiver_->currentlyInteractedWith);
}

// The view ray (a camera-ray detector) shows and hides the button the same way; whichever of it
// and an area interactable acted last decides what a press uses.
TEST_F(AreaInteractTest, TheViewRayAndAnAreaShareTheButtonAndTheLastToActWins) {
  Interact_AreaTrigger* area = MakeArea("Counter", {0, 0, 0});
  auto* shelf = GameObject::Create("Shelf")->AddComponent<game::GenericInteract>();
  int areaUses = 0;
  int shelfUses = 0;
  area->SetOnActionPerfom([&areaUses] { ++areaUses; });
  shelf->SetOnActionPerfom([&shelfUses] { ++shelfUses; });

  MoveTo(player_, {0, 0, 0});
  Frames(1);
  receiver_->ShowInterectIcon(shelf);  // the ray rests on the shelf after the player walked in
  Frames(5);
  PressButton();
  EXPECT_EQ(shelfUses, 1);
  EXPECT_EQ(areaUses, 0);

  receiver_->HideInterectIcon();  // the ray leaves the shelf: the area does not take it back
  Frames(5);
  EXPECT_FALSE(ButtonShown());

  MoveTo(player_, kFarAway);
  Frames(1);
  MoveTo(player_, {0, 0, 0});  // re-entering is a new transition
  Frames(1);
  PressButton();
  EXPECT_EQ(areaUses, 1);
}

// Switched off, an area takes back the button it offers: nothing is left there to use.
TEST_F(AreaInteractTest, ALeaveWhileInactiveIsNoticedOnTheFirstFrameBack) {
  Interact_AreaTrigger* area = MakeArea("Counter", {0, 0, 0});
  MoveTo(player_, {0, 0, 0});
  Frames(1);
  ASSERT_TRUE(ButtonShown());

  area->gameObject()->SetActive(false);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(receiver_->currentlyInteractedWith);
  MoveTo(player_, kFarAway);
  Frames(5);
  EXPECT_FALSE(area->playerInside);

  area->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(area->playerInside);
  EXPECT_FALSE(ButtonShown());
}

TEST_F(AreaInteractTest, SwitchedOnAgainWithThePlayerInsideItOffersItselfAgain) {
  Interact_AreaTrigger* area = MakeArea("Counter", {0, 0, 0});
  MoveTo(player_, {0, 0, 0});
  Frames(1);
  area->gameObject()->SetActive(false);
  Frames(5);
  EXPECT_FALSE(ButtonShown());

  area->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(receiver_->currentlyInteractedWith, area);
}

TEST_F(AreaInteractTest, SwitchedOffItLeavesAButtonAnotherOffersAlone) {
  Interact_AreaTrigger* area = MakeArea("Counter", {0, 0, 0});
  auto* shelf = GameObject::Create("Shelf")->AddComponent<game::GenericInteract>();
  MoveTo(player_, {0, 0, 0});
  Frames(1);
  receiver_->ShowInterectIcon(shelf);  // the view ray rests on the shelf
  area->gameObject()->SetActive(false);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(receiver_->currentlyInteractedWith, shelf);
}

TEST_F(AreaInteractTest, CollidersOffThePlayerLayerAreNotThePlayer) {
  MakeArea("Counter", {0, 0, 0});
  MakeBody("Customer", {0, 0, 0}, test::kCharacterLayer);
  Frames(3);
  EXPECT_FALSE(ButtonShown());
}

}  // namespace
