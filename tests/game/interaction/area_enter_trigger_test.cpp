/*
 * Moves a body in and out of an AreaEnterTrigger's radius and checks the counter, the enter and
 * exit events and the recorded colliders after each frame. The fixture's two listeners append to
 * one shared list, so the order of events is checked as well as their number. A move has to be
 * followed by a frame before anything is read, because the trigger only notices changes when a
 * frame runs. The parameterized suite then covers the filter on AI characters, where the order in
 * which colliders are found decides the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/AiCharHandler.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "InteractionFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::AreaEnterTrigger;

// Far beyond the detection radius of 2 that SetUp gives the trigger.
const Vec3 kOutside{50, 0, 0};

class AreaEnterTriggerTest : public test::InteractionTest {
 protected:
  void SetUp() override {
    auto* object = GameObject::Create("FrontDoor");
    trigger_ = object->AddComponent<AreaEnterTrigger>();
    trigger_->detectionRadius = 2;
    trigger_->layerToDetect =
        eng::LayerMask::Only(test::kPlayerLayer) | eng::LayerMask::Only(test::kCharacterLayer);
    trigger_->OnAreaEnter.AddListener([this] { events_.push_back("enter"); });
    trigger_->OnAreaExit.AddListener([this] { events_.push_back("exit"); });
    player_ = MakeBody("Player", kOutside);
  }

  // Puts the player at `where`, runs a frame and reads the counter.
  int StepAt(Vec3 where) {
    MoveTo(player_, where);
    Frames(1);
    return trigger_->triggerEnterCounter;
  }

  AreaEnterTrigger* trigger_ = nullptr;
  GameObject* player_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(AreaEnterTriggerTest, TheCounterGoesFromNeverEnteredToInsideToLeftAndBack) {
  // The counter has three states: -1 before any entry, 1 while something is inside and 0 after it
  // left. Only a change to 1 or from 1 to 0 raises an event, so the repeated steps below add
  // nothing to the list.
  EXPECT_EQ(StepAt(kOutside), -1);
  EXPECT_TRUE(events_.empty());  // an exit before any entry is not reported
  EXPECT_EQ(StepAt({1, 0, 0}), 1);
  EXPECT_EQ(StepAt({0, 0, 0}), 1);
  EXPECT_EQ(StepAt(kOutside), 0);
  EXPECT_EQ(StepAt(kOutside), 0);
  EXPECT_EQ(StepAt({0, 0, 1}), 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"enter", "exit", "enter"}));
  ASSERT_EQ(trigger_->hitColliders.size(), 1u);
  EXPECT_EQ(trigger_->hitColliders[0]->gameObject(), player_);
}

TEST_F(AreaEnterTriggerTest, WithoutCanExitTheEntryFiresOnceForTheComponentsLife) {
  trigger_->canExit = false;
  StepAt({0, 0, 0});
  StepAt(kOutside);
  // With canExit off the counter stays at 1 when the player leaves, so coming back is no new
  // transition and the list keeps its single entry.
  StepAt({0, 0, 0});
  EXPECT_EQ(trigger_->triggerEnterCounter, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"enter"}));
}

TEST_F(AreaEnterTriggerTest, DisableOnEnterDeactivatesInTheFrameOfTheEntryAndReportsTheExitWhenBack) {
  trigger_->disableOnEnter = true;
  StepAt({0, 0, 0});
  EXPECT_EQ(events_, (std::vector<std::string>{"enter"}));
  EXPECT_FALSE(trigger_->gameObject()->activeSelf());

  // The inactive trigger does not see this move. Its counter still says inside, and the first
  // frame after reactivation compares that with the empty area and reports the exit.
  StepAt(kOutside);
  trigger_->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(trigger_->triggerEnterCounter, 0);
}

TEST_F(AreaEnterTriggerTest, TheCounterSurvivesDeactivation) {
  StepAt({0, 0, 0});
  trigger_->gameObject()->SetActive(false);
  trigger_->gameObject()->SetActive(true);
  // The counter is still 1 after switching off and on, so finding the player inside again is not a
  // second entry.
  StepAt({0, 0, 0});
  EXPECT_EQ(events_, (std::vector<std::string>{"enter"}));
}

TEST_F(AreaEnterTriggerTest, LayersOutsideTheMaskAreNotDetected) {
  trigger_->layerToDetect = eng::LayerMask::Only(test::kCharacterLayer);
  StepAt({0, 0, 0});
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(trigger_->hitColliders.empty());
}

// One customer setup: whether the filter is on, whether the body has an AiCharHandler, its tag,
// and whether its entry should raise the event.
struct FilterCase {
  const char* name;
  bool filterOn;
  bool carriesHandler;
  const char* tag;
  bool fires;
};

class AiTagDetection : public AreaEnterTriggerTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(AiTagDetection, OnlyTheFirstColliderFoundDecides) {
  const FilterCase& c = GetParam();
  trigger_->applyAiTagDetection = c.filterOn;
  GameObject* customer = MakeBody("Customer", kOutside, test::kCharacterLayer);
  customer->SetTag(c.tag);
  if (c.carriesHandler) customer->AddComponent<game::AiCharHandler>();

  MoveTo(customer, {0, 0, 0});
  Frames(1);
  EXPECT_EQ(events_.size(), c.fires ? 1u : 0u);

  // The player, enabled before the customer, comes first in the overlap and always counts.
  MoveTo(player_, {1, 0, 0});
  Frames(1);
  // In the ignored case the list goes from 0 to 1 when the player arrives. In the other cases the
  // customer already made it 1, and the player joins an area that is already occupied, so no
  // second enter is added.
  EXPECT_EQ(events_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Customers, AiTagDetection,
    ::testing::Values(FilterCase{"IgnoredWithoutTheTag", true, true, "Untagged", false},
                      FilterCase{"LetThroughWithTheTag", true, true, "CanEnterArea", true},
                      FilterCase{"NoHandlerIsNoCharacter", true, false, "Untagged", true},
                      FilterCase{"FilterOff", false, true, "Untagged", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaEnterTriggerTest, AnIgnoredCustomerFoundFirstHidesAPlayerFoundAfterIt) {
  trigger_->applyAiTagDetection = true;
  // The fixture's player is destroyed and made again after the customer, which turns the order in
  // the overlap round. The untagged customer is then found first and its rejection ends the check,
  // although both colliders are recorded.
  world().DestroyImmediate(player_);
  GameObject* customer = MakeBody("Customer", {0, 0, 0}, test::kCharacterLayer);
  customer->AddComponent<game::AiCharHandler>();
  player_ = MakeBody("Player", {1, 0, 0});
  Frames(1);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(trigger_->hitColliders.size(), 2u);
}

}  // namespace
