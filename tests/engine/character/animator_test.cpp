/*
 * Checks Animator as a record of what a character is told to play: its current state, the time in
 * that state, a history of Play calls, layer weights and the right-hand bone. Character builds an
 * object with a controller in place, and the tests then call Play or SetController and run frames
 * to let time pass. Entering a controller's first state is not a Play call and leaves no history.
 * The last test needs no world; it goes through the component registry that reads scene data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/character/Animator.h"
#include "engine/character/AnimatorTypes.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using eng::Animator;
using eng::AnimatorController;
using eng::GameObject;
using eng::HumanBone;

// Name, states and layers, in that order. The first state is the one a character enters by itself.
const AnimatorController kCustomer{
    "Customer", {"Idle", "Walking_Fast", "CashGiving"}, {"Base", "Trolley", "Basket"}};

class AnimatorTest : public test::WorldTest {
 protected:
  Animator* Character(const AnimatorController& controller = kCustomer) {
    auto* g = GameObject::Create("Customer");
    // Kept inactive until the controller is assigned, so that the Animator already has its states
    // when it wakes and can enter the first one.
    g->SetActive(false);
    auto* a = g->AddComponent<Animator>();
    a->controller = controller;
    g->SetActive(true);
    return a;
  }
  // Reduces the history to its state names, for tests that do not care about frames.
  static std::vector<std::string> States(const Animator* a) {
    std::vector<std::string> out;
    for (auto& p : a->history()) out.push_back(p.state);
    return out;
  }
};

TEST_F(AnimatorTest, StartsInTheEntryStateWithoutPlayingIt) {
  Animator* a = Character();
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(a->history().empty());
}

TEST_F(AnimatorTest, PlayRecordsTheStateAndFrameAndRestartsItsTime) {
  Animator* a = Character();
  Frames(3);
  a->Play("Walking_Fast");
  Frames(30);
  // 30 frames of 1/60 s. Play then sets the time back to zero at once, without waiting for a
  // frame.
  EXPECT_NEAR(a->stateTime(), 0.5f, 1e-4f);
  a->Play("Idle");
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(a->stateTime(), 0.0f);
  ASSERT_EQ(a->history().size(), 2u);
  EXPECT_EQ(a->history()[0].state, "Walking_Fast");
  // Frames are counted from the start of the world: 3 ran before the first Play and 30 more before
  // the second, which makes 33.
  EXPECT_EQ(a->history()[0].frame, 3);
  EXPECT_EQ(a->history()[1].frame, 33);
}

TEST_F(AnimatorTest, UnknownStateIsAnErrorAndChangesNothing) {
  Animator* a = Character();
  a->Play("CashGiving");
  a->Play("Dancing");
  EXPECT_EQ(a->currentState(), "CashGiving");
  // The refused call leaves no entry either, so the history holds just what was really played.
  EXPECT_EQ(States(a), (std::vector<std::string>{"CashGiving"}));
  EXPECT_TRUE(log_->Contains("Animator on 'Customer': no state 'Dancing' in controller 'Customer'"));
}

TEST_F(AnimatorTest, ControllerWithoutStatesPlaysAnyName) {
  // An empty controller has no list to check a name against, so any name is taken and nothing is
  // logged.
  Animator* a = Character({});
  a->Play("BoxOpen");
  EXPECT_EQ(a->currentState(), "BoxOpen");
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(AnimatorTest, ReplacingTheControllerKeepsAStateItHasAndElseEnters) {
  Animator* a = Character();
  a->Play("Walking_Fast");
  Frames(10);
  // Walking_Fast is not the first state here, so staying in it shows that the state was kept and
  // not entered anew; its 10 frames of time carry on too.
  a->SetController({"CarryingBox", {"Idle_Box", "Walking_Fast"}, {}});
  EXPECT_EQ(a->currentState(), "Walking_Fast");
  EXPECT_NEAR(a->stateTime(), 10 / 60.0f, 1e-4f);
  a->SetController({"Sitting", {"Siting&Type"}, {}});
  EXPECT_EQ(a->currentState(), "Siting&Type");
  EXPECT_EQ(a->stateTime(), 0.0f);
  // Falling back to the new controller's first state reset the time, but it added nothing to the
  // history.
  EXPECT_EQ(States(a), (std::vector<std::string>{"Walking_Fast"}));
}

TEST_F(AnimatorTest, LayerWeightsStartBaseFullOthersEmptyAndStayInRange) {
  Animator* a = Character();
  EXPECT_EQ(a->layerCount(), 3);
  EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
  EXPECT_EQ(a->GetLayerWeight(2), 0.0f);
  a->SetLayerWeight(1, 0.75f);
  // Weights are held between 0 and 1, so 3 becomes 1.
  a->SetLayerWeight(2, 3);
  EXPECT_EQ(a->GetLayerWeight(1), 0.75f);
  EXPECT_EQ(a->GetLayerWeight(2), 1.0f);
  EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
  // Three layers have the indices 0 to 2. Writing to index 3 is logged and changes nothing, and
  // reading it gives 0.
  a->SetLayerWeight(3, 1);
  EXPECT_TRUE(log_->Contains("Animator on 'Customer': no layer 3 in controller 'Customer'"));
  EXPECT_EQ(a->GetLayerWeight(3), 0.0f);
}

TEST_F(AnimatorTest, RightHandBoneIsFoundByNameOrMadeOnce) {
  Animator* a = Character();
  eng::Transform* made = a->GetBoneTransform(HumanBone::RightHand);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "RightHand");
  EXPECT_EQ(made->parent(), &a->transform());
  EXPECT_GT(made->localPosition.x, 0);
  EXPECT_GT(made->localPosition.y, 0.5f);
  // A second request returns the same transform instead of making another bone.
  EXPECT_EQ(a->GetBoneTransform(HumanBone::RightHand), made);

  Animator* rigged = Character();
  // The hand hangs below an arm, so the search has to go deeper than direct children. A child
  // count of 1 then shows that no extra bone was added beside the arm.
  auto* arm = GameObject::Create("Arm", rigged->gameObject());
  auto* hand = GameObject::Create("RightHand", arm);
  EXPECT_EQ(rigged->GetBoneTransform(HumanBone::RightHand), &hand->transform());
  EXPECT_EQ(rigged->gameObject()->childCount(), 1);
}

TEST(AnimatorTypesTest, SceneDataSetsTheControllerAndCanCallPlay) {
  eng::data::ComponentRegistry registry;
  eng::RegisterAnimatorTypes(registry);
  const eng::data::TypeInfo* info = registry.Find("Animator");
  ASSERT_NE(info, nullptr);
  auto made = info->create();
  eng::data::ReadContext ctx("character.json");
  eng::data::Json controller = {
      {"name", "Customer"}, {"states", {"Idle", "Surprised"}}, {"layers", {"Base", "Shock"}}};
  // Fields are set through the registry's table of setters, the way scene data reaches a
  // component, without naming the concrete type.
  ASSERT_TRUE(info->fields.at("controller")(*made, controller, ctx));
  // The cast holds because this object came from the create function registered for Animator.
  auto& a = static_cast<Animator&>(*made);
  EXPECT_EQ(a.controller.name, "Customer");
  EXPECT_EQ(a.controller.states, (std::vector<std::string>{"Idle", "Surprised"}));
  EXPECT_EQ(a.controller.layerCount(), 2);
  // Stops the test here if the method is missing, since at() below would throw.
  ASSERT_TRUE(info->methods.count("Play"));
  EXPECT_EQ(info->methods.at("Play").argument, eng::data::ArgumentKind::String);
}

}  // namespace
