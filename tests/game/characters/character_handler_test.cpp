// The character handler as level scripts use it: walking paths and to points, following,
// hand items, trolley and basket, cash, asking for help and speaking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CharacterFixture.h"
#include "game/characters/AiAnimationNames.h"

namespace {

using eng::GameObject;
using eng::NavMeshPathStatus;
using eng::Vec3;
using game::AiAnimationNames;
using game::AiCharHandler;
using game::ItemName;

// Lays the floor before each test body runs, so agents created there already have a walkable
// surface. The base fixture's members, such as handler_ and animator_, point at the character made
// last.
class CharacterHandler : public test::CharacterTest {
 protected:
  void SetUp() override { Floor(); }

  // Steps until `done` holds; the frames taken, or -1 after `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit) {
    // Steps before it checks, so the smallest success is 1 even when the condition already held.
    // Callers therefore test for a result of at least 0.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }
  const std::string& State() const { return animator_->currentState(); }
  // Measures on the ground plane only; a difference in height doesn't count.
  float Distance(Vec3 a, Vec3 b) const { return std::hypot(a.x - b.x, a.z - b.z); }
  // A bare object to point transforms at.
  GameObject* Marker(Vec3 at, float yaw = 0) {
    auto* g = GameObject::Create("Marker");
    g->transform().SetPosition(at);
    g->transform().SetEulerAngles({0, yaw, 0});
    return g;
  }
};

TEST_F(CharacterHandler, AWalkerFollowsItsPathAndItsEventsDriveTheAnimation) {
  Character({0, 0, 0}, true);
  EXPECT_TRUE(animator_->history().empty());  // no starting animation with a follower
  int ends = 0;
  // The listener is added before the path is set, so an end reported early would be counted too.
  // The counter also shows that the event fires once rather than on each frame after arrival.
  follower_->onMovementEnd.AddListener([&] { ++ends; });
  follower_->SetPath(Path({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}));
  Frames(2);
  EXPECT_EQ(State(), AiAnimationNames::Walking_Fast);

  // The path is 4 m along x and then 4 m along z, 8 m in all, and gets at most 600 frames.
  ASSERT_GE(FramesUntil([&] { return ends > 0; }, 60 * 10), 0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(State(), AiAnimationNames::Idle);
  EXPECT_LT(Distance(handler_->transform().position(), {4, 0, 4}), 0.1f);
}

struct StartCase {
  const char* name;
  const char* startingAnimation;
  const char* played;
};

class StartingAnimation : public CharacterHandler, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartingAnimation, IsPlayedOnEveryActivationWithoutAFollower) {
  auto* root = GameObject::Create("Customer");
  // The starting name must be set inside Built, because the first activation already reads it.
  // Only the animator is wired up here, so activation also has to cope with the agent, follower,
  // hand items and bubble being unset.
  Built(root, [&] {
    handler_ = root->AddComponent<AiCharHandler>();
    animator_ = root->AddComponent<eng::Animator>();
    handler_->charAnimator = animator_;
    handler_->startingAniamtionName = GetParam().startingAnimation;
  });
  EXPECT_EQ(State(), GetParam().played);
  // Moves the animator to another state first; otherwise the last check would pass on what the
  // first activation left behind.
  handler_->PlayAnimation(AiAnimationNames::Surprised);
  handler_->SetActive(false);
  handler_->SetActive(true);
  EXPECT_EQ(State(), GetParam().played);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Characters, StartingAnimation,
                         ::testing::Values(StartCase{"EmptyMeansIdle", "", "Idle"},
                                           StartCase{"SceneSet", "Dancing", "Dancing"},
                                           StartCase{"Sitting", "SadlySitting", "SadlySitting"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArrivalCase {
  float remaining;
  float stopping;
  NavMeshPathStatus status;
  bool arrived;
};

// IsArrival is static and works on plain values, so this needs neither a world nor a character.
TEST(CharacterArrival, CountsWithinTheStoppingDistanceAndASmallTolerance) {
  const float inf = std::numeric_limits<float>::infinity();
  // The overshoot allowed beyond the stopping distance is bracketed: 0.04 with a stop of 0 and
  // 0.03 with a stop of 1 count as arrived, while 0.3 and 0.5 don't. An infinite distance fails
  // even with a complete path, and a partial path fails even with nothing left to walk.
  const ArrivalCase cases[] = {
      {0, 0, NavMeshPathStatus::PathComplete, true},
      {0.04f, 0, NavMeshPathStatus::PathComplete, true},  // a hair short of the point
      {0.3f, 0, NavMeshPathStatus::PathComplete, false},
      {1.03f, 1, NavMeshPathStatus::PathComplete, true},
      {1.5f, 1, NavMeshPathStatus::PathComplete, false},
      {inf, 0, NavMeshPathStatus::PathComplete, false},
      {0, 0, NavMeshPathStatus::PathPartial, false},  // an unreachable point is never reached
  };
  for (const ArrivalCase& c : cases)
    EXPECT_EQ(AiCharHandler::IsArrival(c.remaining, c.stopping, c.status), c.arrived)
        << c.remaining << " left, stopping at " << c.stopping;
}

TEST_F(CharacterHandler, EveryDestinationEndsStandingAtTheFixedYaw) {
  // The marker's yaw of 270 differs from the 35 expected below, which shows that the final turn
  // ignores the destination's own rotation.
  GameObject* counter = Marker({0, 0, 0}, 270);
  // Starting from four sides gives each walk a different heading on arrival, so the same final yaw
  // can't come from the direction of travel.
  for (Vec3 from : {Vec3{6, 0, 0}, Vec3{-6, 0, 0}, Vec3{0, 0, 6}, Vec3{-4, 0, -5}}) {
    Character(from);
    Frames(1);
    handler_->SetDestination(counter->transform());
    EXPECT_EQ(State(), AiAnimationNames::Walking_Fast);
    ASSERT_GE(FramesUntil([&] { return State() == AiAnimationNames::Idle; }, 60 * 8), 0) << from.x << "," << from.z;
    Frames(12);  // the 0.1 s turn
    EXPECT_LT(Distance(handler_->transform().position(), {0, 0, 0}), 0.1f);
    EXPECT_NEAR(handler_->transform().localEulerAngles().y, 35, 0.5f);
    // Clears the point before the next character is sent to it. Character then replaces handler_
    // and animator_, which still refer to the destroyed one until that call.
    world().DestroyImmediate(handler_->gameObject());
  }
}

TEST_F(CharacterHandler, AFollowerWalksFromTheOffsetAndStandsInsideIt) {
  Character({0, 0, 0});
  // The target stands exactly at the 10 m stopping distance checked below, and the character still
  // sets off. At 9.9 m it stands, so the limit itself counts as outside.
  GameObject* target = Marker({10.0f, 0, 0});
  handler_->followTarget = target;
  Frames(1);
  EXPECT_TRUE(handler_->ismoving);
  EXPECT_EQ(State(), AiAnimationNames::Walking_Fast);
  EXPECT_FLOAT_EQ(agent_->stoppingDistance, 10);

  // Placed relative to the character's present position, since it may already have moved during
  // the frame before.
  target->transform().SetPosition(handler_->transform().position() + Vec3{9.9f, 0, 0});
  Frames(1);
  EXPECT_FALSE(handler_->ismoving);
  EXPECT_EQ(State(), AiAnimationNames::Idle);
}

TEST_F(CharacterHandler, HandItemsAreHiddenOnActivationAndTheLastAskedIsCurrent) {
  Character({0, 0, 0});
  for (const char* item : {"Trolley", "Basket", "Cash", "Box"}) EXPECT_FALSE(Item(item)->activeSelf()) << item;

  hands_->SetItemInHand(ItemName::Cash, true);
  EXPECT_TRUE(Item("Cash")->activeSelf());
  hands_->SetItemInHand(ItemName::CreditCard, true);  // no such entry: nothing changes
  EXPECT_EQ(hands_->currentlyEnableItem.itemName, ItemName::Cash);
  // Asking to hide an item also makes it the current one, so currentlyEnableItem means the last
  // entry asked for and not necessarily a visible one.
  hands_->SetItemInHand(ItemName::Box, false);
  EXPECT_EQ(hands_->currentlyEnableItem.itemName, ItemName::Box);
  EXPECT_EQ(hands_->currentlyEnableItem.ItemObj.get(), Item("Box"));

  handler_->SetActive(false);
  handler_->SetActive(true);
  EXPECT_FALSE(Item("Cash")->activeSelf());
}

TEST_F(CharacterHandler, ATrolleyIsPushedInByTweenAndLeftStandingWhereItWasLetGo) {
  // Gives the character a parent, because a released trolley is expected to move up to that parent
  // instead of staying below the character.
  GameObject* street = GameObject::Create("Street");
  Character({0, 0, 0});
  handler_->gameObject()->SetParent(street);
  GameObject* end = Marker({0, 0, 5}, 90);
  // Walks by a timed move of 2 seconds; the 2.1 seconds stepped below leave a small margin. Unlike
  // SetDestination, this move ends at the marker's own yaw, here 90.
  handler_->MoveToPositionWithTrolly(end->transform(), 2);
  EXPECT_EQ(State(), AiAnimationNames::Walking_InStyle);
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(AiCharHandler::kTrollyLayer), 0.75f);
  EXPECT_EQ(handler_->currentTrolly.get(), Item("Trolley"));
  EXPECT_TRUE(Item("Trolley")->activeSelf());
  Seconds(2.1);
  EXPECT_LT(Distance(handler_->transform().position(), {0, 0, 5}), 0.01f);
  EXPECT_NEAR(handler_->transform().eulerAngles().y, 90, 0.5f);
  EXPECT_EQ(State(), AiAnimationNames::Walking_InStyle);  // nothing is played on arrival

  // Remembered before the release. Moving the character 3 m afterwards would drag along a trolley
  // that was still its child, and the last check would fail.
  Vec3 trolleyAt = Item("Trolley")->transform().position();
  handler_->RemoveTray();
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(AiCharHandler::kTrollyLayer), 0);
  EXPECT_EQ(handler_->currentTrolly->parent(), street);
  handler_->transform().SetPosition({3, 0, 0});
  EXPECT_LT(Distance(handler_->currentTrolly->transform().position(), trolleyAt), 1e-4f);
}

TEST_F(CharacterHandler, ABasketIsCarriedFullOrEmptyAndPutAway) {
  Character({0, 0, 0});
  // The fixture adds "Contents" as the basket's first child, and that child alone tells a full
  // basket from an empty one.
  GameObject* contents = Item("Basket")->GetChild(0);
  handler_->SetBasketInHand(true);
  EXPECT_TRUE(contents->activeSelf());
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(AiCharHandler::kBasketLayer), 1);
  EXPECT_EQ(handler_->currentTrolly.get(), Item("Basket"));
  handler_->SetBasketInHand(false);
  EXPECT_FALSE(contents->activeSelf());
  handler_->DisableBasket();
  EXPECT_FALSE(Item("Basket")->activeSelf());
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(AiCharHandler::kBasketLayer), 0);
}

TEST_F(CharacterHandler, ADelayedBasketComesAfterTwentyFiveSeconds) {
  Character({0, 0, 0});
  handler_->StartCoroutine(handler_->SetBasketInHandWithDelay());
  // The two waits bracket the delay: nothing at 24.9 seconds, the basket at 25.1.
  Seconds(24.9);
  EXPECT_FALSE(Item("Basket")->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(Item("Basket")->activeSelf());
}

TEST_F(CharacterHandler, CashIsHeldOutWithItsAnimation) {
  Character({0, 0, 0});
  handler_->GiveCash(true);
  EXPECT_TRUE(Item("Cash")->activeSelf());
  EXPECT_EQ(State(), AiAnimationNames::CashGiving);
  handler_->GiveCash(false);
  EXPECT_FALSE(Item("Cash")->activeSelf());
  EXPECT_EQ(State(), AiAnimationNames::Idle);
}

TEST_F(CharacterHandler, AskingForHelpEndsWhenThePlayerUsesTheCharacter) {
  Character({0, 0, 0});
  // Using the area sets i_AmPocked even before help was asked for, so SetForHelp has to clear the
  // flag when a new request starts.
  area_->PerformAction();
  EXPECT_TRUE(handler_->i_AmPocked);

  // The second round shows that the request can be repeated: the area must still report its use
  // after having been hidden and shown again.
  for (int round = 0; round < 2; ++round) {
    handler_->SetForHelp(true);
    EXPECT_FALSE(handler_->i_AmPocked);
    for (GameObject* shown : {indicator_, icon_, area_->gameObject()}) EXPECT_TRUE(shown->activeSelf());
    area_->PerformAction();
    EXPECT_TRUE(handler_->i_AmPocked);
    for (GameObject* hidden : {indicator_, icon_, area_->gameObject()}) EXPECT_FALSE(hidden->activeSelf());
  }
}

TEST_F(CharacterHandler, ALineIsPrintedOnceTheBubbleHasTypedAndHeldIt) {
  Character({0, 0, 0});
  const std::string line = "Where are the baskets?";
  handler_->ShowDialogue(line);
  EXPECT_FALSE(handler_->IsDialoguePrinted());
  // Pop-in, one character a frame, then the hold.
  const int typed = 30 + static_cast<int>(line.size()) + 18;
  // The line has 22 characters, so typed is 30 + 22 + 18 = 70 frames. The checks fall at frame 66
  // and frame 74, four frames either side, which tolerates small shifts in the timing.
  Frames(typed - 4);
  EXPECT_FALSE(handler_->IsDialoguePrinted());
  Frames(8);
  EXPECT_TRUE(handler_->IsDialoguePrinted());
  EXPECT_EQ(bubble_->msgTxt->text, line);
  handler_->SetDialogueLookatCam(true);
  EXPECT_TRUE(handler_->DialogueLookatCam());
}

}  // namespace
